// The decoders of the five dot-matrix families: their opening commands, line
// indents and graphics headers, read back exactly as the page printers send them.
#include "print/graphics_modes.h"
#include "print/prn_decoder.h"

namespace {

// Reads a printer stream one command at a time from the position held in PrnState. A family
// function looks at the first byte, hands what is not ESC to controlByte, measures fixed commands
// through prnFixed, and passes graphics letters to binaryBand or decimalBand, which work out the
// column count for prnBand. What later commands or the caller need stays in the state, as
// commandsSeen and pitchResolution do. Bytes that match no branch answer Unknown, and a command
// cut off by the end of the data answers Truncated.
constexpr uint8_t CarriageReturn = 0x0D, LineFeed = 0x0A, FormFeed = 0x0C, Tab = 0x09, Condensed = 0x0F;

// Carriage return, line feed and form feed, common to every band family.
PrnStep controlByte(PrnState& s) {
  // Byte 0 needs no length check, because the command loop calls a family only while pos is before
  // the end of the data.
  switch (prnAt(s, 0)) {
    case CarriageReturn: return prnFixed(s, 1, false);
    case LineFeed: prnLineFeed(s); return prnFixed(s, 1, false);
    case FormFeed: prnPageEnd(s); return prnFixed(s, 1, false);
    default: return PrnStep::Unknown;
  }
}

// Rows a band of this resolution covers: 24 pins where the printer has 180 dots down.
int pinsOf(uint16_t printer, uint16_t resolution) {
  // A resolution that printerDpi refuses counts as 8 pins, like one with another vertical density.
  uint16_t h = 0, v = 0;
  return printerDpi(printer, resolution, h, v) == 0 && v == 180 ? 24 : 8;
}

// ESC, a mode letter (and its second byte), then the column count as two binary bytes.
PrnStep binaryBand(PrnState& s, const GraphicsMode* modes, int count, bool pinsByResolution) {
  const uint8_t letter = prnAt(s, 1);
  for (int i = 0; i < count; ++i) {
    const GraphicsMode& m = modes[i];
    if (static_cast<uint8_t>(m.letter) != letter) continue;
    if (m.extra) {
      if (!prnHave(s, 3)) return PrnStep::Truncated;
      // Entries may share a letter and differ only in this byte, so a mismatch tries the next
      // entry instead of failing.
      if (prnAt(s, 2) != m.extra) continue;
    }
    const size_t header = m.extra ? 5 : 4;
    if (!prnHave(s, header)) return PrnStep::Truncated;
    // The count is the last two header bytes, low byte first: 2C 01 gives 44 + 256 = 300 columns.
    const uint32_t columns = prnAt(s, header - 2) + 256u * prnAt(s, header - 1);
    // Only escStar asks for pins by resolution, so the printer code given to the run decides how
    // many rows its bands cover.
    const int pins = pinsByResolution ? pinsOf(s.printerCode, m.resolution) : 8;
    return prnBand(s, header, columns, pins, ColumnCode::TopInBit7, m.resolution);
  }
  return PrnStep::Unknown;
}

// ESC, the mode byte, then the column count in four decimal digits.
PrnStep decimalBand(PrnState& s, uint16_t resolution, int pins, ColumnCode code) {
  // Six bytes are ESC, the mode byte and the digits, so 0960 after the mode byte means 960
  // columns.
  if (!prnHave(s, 6)) return PrnStep::Truncated;
  uint32_t columns = 0;
  if (!prnDigits(s, 2, 4, columns)) return PrnStep::Unknown;
  return prnBand(s, 6, columns, pins, code, resolution);
}

// Horizontal tab stops: ESC D, up to 32 stops, closed by a zero byte.
PrnStep tabStops(PrnState& s) {
  // Index 2 is the first stop, and 33 places hold 32 stops and the closing zero. ESC D 08 00 finds
  // the zero at index 3 and is 4 bytes long.
  for (size_t i = 2; i < 2 + 33; ++i) {
    if (!prnHave(s, i + 1)) return PrnStep::Truncated;
    if (prnAt(s, i) == 0) return prnFixed(s, i + 1, true);
  }
  return PrnStep::Unknown;
}

PrnStep ninePin(PrnState& s) {
  switch (prnAt(s, 0)) {
    case Tab: return prnFixed(s, 1, false);
    case Condensed: return prnFixed(s, 1, true);
    case PrnEsc: break;
    default: return controlByte(s);
  }
  if (!prnHave(s, 2)) return PrnStep::Truncated;
  switch (prnAt(s, 1)) {
    // The flags set here end up in PrnResult, where prnModelFits uses them to rule out models.
    case 'A': s.commandsSeen |= PrnSeenLineFeeds72; return prnFixed(s, 3, true);
    case 'J': s.commandsSeen |= PrnSeenFeed216; return prnFixed(s, 3, true);
    case 'l': s.commandsSeen |= PrnSeenLeftMargin; return prnFixed(s, 3, true);
    case '3': case 'U': return prnFixed(s, 3, true);
    case '2': return prnFixed(s, 2, true);
    case 'D': s.commandsSeen |= PrnSeenTabStop; return tabStops(s);
    default: return binaryBand(s, NinePinModes, 5, false);
  }
}

PrnStep escStar(PrnState& s) {
  if (prnAt(s, 0) != PrnEsc) return controlByte(s);
  if (!prnHave(s, 2)) return PrnStep::Truncated;
  switch (prnAt(s, 1)) {
    case 'J': case '3': case 'U': return prnFixed(s, 3, true);
    case '$': return prnFixed(s, 4, false);
    default: return binaryBand(s, EscStarModes, 11, true);
  }
}

PrnStep quietWriter(PrnState& s) {
  if (prnAt(s, 0) != PrnEsc) return controlByte(s);
  if (!prnHave(s, 2)) return PrnStep::Truncated;
  switch (prnAt(s, 1)) {
    case '[': {
      // ESC [ \ with a two-byte count and that many parameter bytes (the vertical unit).
      if (!prnHave(s, 3)) return PrnStep::Truncated;
      if (prnAt(s, 2) != '\\') return PrnStep::Unknown;
      if (!prnHave(s, 5)) return PrnStep::Truncated;
      // Bytes 3 and 4 give the parameter count, low byte first: 04 00 makes a command of 5 + 4 = 9
      // bytes.
      return prnFixed(s, 5 + prnAt(s, 3) + 256u * prnAt(s, 4), true);
    }
    case 'J': case '3': case 'n': return prnFixed(s, 3, true);
    case Condensed: return prnFixed(s, 2, true);
    case 'X': return prnFixed(s, 4, true);
    default: return binaryBand(s, QuietWriterModes, 3, false);
  }
}

PrnStep toshiba(PrnState& s) {
  if (prnAt(s, 0) != PrnEsc) return controlByte(s);
  if (!prnHave(s, 2)) return PrnStep::Truncated;
  const uint8_t letter = prnAt(s, 1);
  switch (letter) {
    case 'V': return prnFixed(s, 5, true);
    case 'H': return prnFixed(s, 5, false);
    case 'L': return prnFixed(s, 4, true);
    case 'K': return prnFixed(s, 3, true);
    case '>': return prnFixed(s, 2, true);
    default: break;
  }
  for (const GraphicsMode& m : ToshibaModes)
    if (static_cast<uint8_t>(m.letter) == letter) return decimalBand(s, m.resolution, 24, ColumnCode::SixBit);
  return PrnStep::Unknown;
}

PrnStep cItoh(PrnState& s) {
  if (prnAt(s, 0) != PrnEsc) return controlByte(s);
  if (!prnHave(s, 2)) return PrnStep::Truncated;
  const uint8_t letter = prnAt(s, 1);
  uint32_t value = 0;
  switch (letter) {
    case 'T':
      // The length is checked before the digits, so a stream cut here answers Truncated and not
      // Unknown.
      if (!prnHave(s, 4)) return PrnStep::Truncated;
      return prnDigits(s, 2, 2, value) ? prnFixed(s, 4, true) : PrnStep::Unknown;
    case 'F':
      if (!prnHave(s, 6)) return PrnStep::Truncated;
      return prnDigits(s, 2, 4, value) ? prnFixed(s, 6, false) : PrnStep::Unknown;
    case '!': case '>': return prnFixed(s, 2, true);
    // ESC S names no resolution itself: it takes that of the last pitch command, or code 25 when
    // none came before.
    case 'S': return decimalBand(s, s.pitchResolution ? s.pitchResolution : 25, 8, ColumnCode::TopInBit0);
    default: break;
  }
  for (const GraphicsMode& m : CItohPitches) {
    if (static_cast<uint8_t>(m.letter) != letter) continue;
    PrnStep step = prnFixed(s, 2, true);
    // Kept in the state for the ESC S bands that follow, until another pitch letter replaces it.
    s.pitchResolution = m.resolution;
    return step;
  }
  return PrnStep::Unknown;
}

}  // namespace

// The name must equal the family string of the page printers, since prnFamilyOfModel compares the
// two. The number is the printer code the stream is read with when no model is given.
const PrnFamilyDecoder PrnNinePin = {"NinePinFamily", 0, ninePin};
const PrnFamilyDecoder PrnEscStar = {"EscStarFamily", 9, escStar};
const PrnFamilyDecoder PrnQuietWriter = {"QuietWriterFamily", 8, quietWriter};
const PrnFamilyDecoder PrnToshiba = {"ToshibaFamily", 10, toshiba};
const PrnFamilyDecoder PrnCItoh = {"CItohFamily", 11, cItoh};
