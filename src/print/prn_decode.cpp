// Decoding a printer stream: the run over the commands, telling the family
// from the stream when the model is not given, and the error lines.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "print/graphics_modes.h"
#include "print/prn_decoder.h"
#include "print/prn_models.h"

// Turns a printer stream into pages for a sink, or finds the command where reading fails.
// prnDecode takes the family from the model, or lets detectFamily probe the stream with each
// family in turn; runFamily then reads from the start with the chosen one, and the outcome goes
// into a PrnResult. prnModelFits and prnDescribe work on that result afterwards. A family number
// is an index into this table, and among families that fit equally well the lowest index wins, so
// the order matters.
const PrnFamilyDecoder PrnFamilies[PrnFamilyCount] = {PrnNinePin, PrnEscStar, PrnQuietWriter,
                                                      PrnToshiba, PrnCItoh,   PrnPcl};

namespace {

// What one pass leaves behind once its PrnState is gone. The offset means something only when step
// is not Ok, and the two dpi values only when sawGraphics is set.
struct Run {
  PrnStep step = PrnStep::Ok;
  size_t offset = 0;
  bool sawGraphics = false;
  uint16_t hDpi = 0, vDpi = 0;
  int pages = 0;
  bool stopped = false;
  uint32_t commandsSeen = 0;
};

Run runFamily(const uint8_t* data, size_t size, int family, uint16_t printerCode, bool probe,
              PrnPageSink sink, void* context) {
  PrnState s;
  s.data = data;
  s.size = size;
  s.printerCode = printerCode;
  s.probe = probe;
  s.sink = sink;
  s.context = context;
  Run run;
  while (s.pos < s.size && !s.stopped) {
    // Remembers the first byte of the command, so that an error points there and not into its
    // middle. The loop relies on each Ok step having moved pos past its command.
    s.start = s.pos;
    run.step = PrnFamilies[family].command(s);
    if (run.step != PrnStep::Ok) {
      run.offset = s.start;
      break;
    }
    // The first graphics of the run fix the resolution, and later bands leave it alone. A probe
    // needs no more and stops here, so an unknown command further on shows up only in the full
    // run.
    if (s.page.hasGraphics && !run.sawGraphics) {
      run.sawGraphics = true;
      run.hDpi = s.page.hDpi;
      run.vDpi = s.page.vDpi;
      if (probe) break;
    }
  }
  // A band cut short still shows the resolution the stream is read with.
  if (!run.sawGraphics && s.page.hasGraphics) {
    run.sawGraphics = true;
    run.hDpi = s.page.hDpi;
    run.vDpi = s.page.vDpi;
  }
  // The page so far, also in front of an error.
  if (!s.stopped) prnPageEnd(s);
  // Copied only now, so that whatever the closing prnPageEnd changed in the state is included.
  run.pages = s.pages;
  run.stopped = s.stopped;
  run.commandsSeen = s.commandsSeen;
  return run;
}

PrnStatus statusOf(PrnStep step) {
  switch (step) {
    case PrnStep::Unknown: return PrnStatus::UnknownCommand;
    case PrnStep::Truncated: return PrnStatus::Truncated;
    case PrnStep::TooLarge: return PrnStatus::PageTooLarge;
    default: return PrnStatus::Ok;
  }
}

// The family whose commands read the stream, or -1 with the result saying why not.
// Families that read it with the same resolution give the same dots, so only
// a difference in resolution needs the model named.
int detectFamily(const uint8_t* data, size_t size, PrnResult& result) {
  // When no family fits, the one that read furthest before failing is used, which puts the
  // reported error as late in the stream as possible; on equal offsets the earlier family stays.
  // Each family either fits or is weighed for furthest, so -1 comes back only for differing
  // resolutions.
  int furthest = -1, fitting = -1, fittingWithGraphics = -1;
  size_t furthestOffset = 0;
  for (int f = 0; f < PrnFamilyCount; ++f) {
    Run probe = runFamily(data, size, f, PrnFamilies[f].probePrinter, true, nullptr, nullptr);
    // A stream that ends inside a band still fits, because its graphics header was understood. One
    // cut before any graphics counts as a failure.
    if (probe.step != PrnStep::Ok && !(probe.step == PrnStep::Truncated && probe.sawGraphics)) {
      if (furthest < 0 || probe.offset > furthestOffset) {
        furthest = f;
        furthestOffset = probe.offset;
      }
      continue;
    }
    // This covers streams without graphics, even an empty one, which the first family reads
    // without error.
    if (fitting < 0) fitting = f;
    if (!probe.sawGraphics) continue;
    if (fittingWithGraphics < 0) fittingWithGraphics = f;
    result.candidates[result.candidateCount++] = {f, probe.hDpi, probe.vDpi};
  }
  // Comparing with the first candidate is enough. Two families at 180 x 180 pass, while 180 x 180
  // beside 120 x 72 is Ambiguous.
  for (int i = 1; i < result.candidateCount; ++i) {
    if (result.candidates[i].hDpi != result.candidates[0].hDpi ||
        result.candidates[i].vDpi != result.candidates[0].vDpi) {
      result.status = PrnStatus::Ambiguous;
      return -1;
    }
  }
  if (fittingWithGraphics >= 0) return fittingWithGraphics;
  return fitting >= 0 ? fitting : furthest;
}

void appendText(char* text, size_t size, size_t& used, const char* format, ...) __attribute__((format(printf, 4, 5)));
void appendText(char* text, size_t size, size_t& used, const char* format, ...) {
  if (used >= size) return;
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(text + used, size - used, format, args);
  va_end(args);
  // vsnprintf returns the length the whole text would have had, so a cut text must be clamped.
  // With size 10, used 6 and n 8, used becomes 9, the place of the closing zero, and later calls
  // add nothing visible.
  if (n > 0) used = used + static_cast<size_t>(n) < size ? used + static_cast<size_t>(n) : size - 1;
}

}  // namespace

const char* prnFamilyName(int family) {
  return family >= 0 && family < PrnFamilyCount ? PrnFamilies[family].name : "";
}

int prnFamilyOfModel(int model) {
  if (model < 0 || model >= PrinterModelCount) return -1;
  const PagePrinter* printer = pagePrinterFor(PrinterModels[model].printerCode);
  // The families are matched by name, so the strings must agree on both sides. A model without a
  // page printer, or with a name not in the table, gives -1.
  for (int f = 0; f < PrnFamilyCount; ++f)
    if (printer && std::strcmp(printer->family, PrnFamilies[f].name) == 0) return f;
  return -1;
}

namespace {

// The nine-pin commands each printer code never sends (the top feed and the left
// edge of the page printers differ from printer to printer).
uint32_t commandsNeverSent(uint16_t printerCode) {
  switch (printerCode) {
    case 0: case 1: return PrnSeenFeed216 | PrnSeenLeftMargin;
    case 2: case 3: return PrnSeenLineFeeds72 | PrnSeenTabStop;
    case 4: case 5: case 7: return PrnSeenLineFeeds72 | PrnSeenLeftMargin;
    // Other printer codes rule nothing out, which leaves family and resolution to decide.
    default: return 0;
  }
}

}  // namespace

bool prnModelFits(const PrnResult& result, int model, uint16_t hDpi, uint16_t vDpi) {
  if (model < 0 || model >= PrinterModelCount || prnFamilyOfModel(model) != result.family) return false;
  uint16_t h = 0, v = 0;
  const PrinterModel& m = PrinterModels[model];
  // Sharing the family is not enough: the model's own resolution code must give exactly the dpi
  // passed in.
  if (printerDpi(m.printerCode, m.resolutionCode, h, v) != 0 || h != hDpi || v != vDpi) return false;
  // One command the model never sends is enough to exclude it. A stream with ESC l has
  // PrnSeenLeftMargin set, which excludes printer codes 0, 1, 4, 5 and 7 but not 2 or 3.
  return (result.commandsSeen & commandsNeverSent(m.printerCode)) == 0;
}

PrnResult prnDecode(const uint8_t* data, size_t size, int model, PrnPageSink sink, void* context) {
  PrnResult result;
  int family = -1;
  uint16_t printerCode = 0;
  // A negative model means that none was given. A number past the table gets family -1 and ends
  // below as UnknownCommand.
  if (model >= 0) {
    family = prnFamilyOfModel(model);
    printerCode = model < PrinterModelCount ? PrinterModels[model].printerCode : 0;
  } else {
    family = detectFamily(data, size, result);
    if (family >= 0) printerCode = PrnFamilies[family].probePrinter;
  }
  if (family < 0) {
    // Ambiguous from detectFamily must survive here; a status still Ok means that the model led to
    // no family.
    if (result.status == PrnStatus::Ok) result.status = PrnStatus::UnknownCommand;
    return result;
  }
  result.family = family;
  Run run = runFamily(data, size, family, printerCode, false, sink, context);
  result.pages = run.pages;
  result.commandsSeen = run.commandsSeen;
  // Tested first, so a stopped run is reported as stopped whatever its last step answered.
  if (run.stopped) {
    result.status = PrnStatus::Stopped;
  } else if (run.step != PrnStep::Ok) {
    result.status = statusOf(run.step);
    result.offset = run.offset;
    // The offset is the start of a command and so lies below size, which leaves at least one byte
    // to show. Offset 97 of 100 gives 3 bytes, and a longer rest is cut to 6.
    const size_t left = size - run.offset;
    result.commandLength = static_cast<uint8_t>(left < 6 ? left : 6);
    std::memcpy(result.command, data + run.offset, result.commandLength);
  }
  return result;
}

void prnDescribe(const PrnResult& result, char* text, size_t size) {
  // With no room, not even the closing zero may be written. Otherwise the text is ended at once,
  // so an Ok result gives an empty string.
  if (!size) return;
  text[0] = 0;
  size_t used = 0;
  switch (result.status) {
    case PrnStatus::Ok: return;
    case PrnStatus::Stopped: appendText(text, size, used, "stopped after page %d", result.pages); return;
    case PrnStatus::Ambiguous:
      appendText(text, size, used, "the stream fits printers of different resolutions (");
      for (int i = 0; i < result.candidateCount; ++i)
        appendText(text, size, used, "%s%s %u x %u dpi", i ? ", " : "", prnFamilyName(result.candidates[i].family),
                   result.candidates[i].hDpi, result.candidates[i].vDpi);
      appendText(text, size, used, "); name the printer with --printer");
      return;
    case PrnStatus::UnknownCommand: appendText(text, size, used, "unknown command"); break;
    case PrnStatus::Truncated: appendText(text, size, used, "the stream ends inside the command"); break;
    case PrnStatus::PageTooLarge: appendText(text, size, used, "the page grows past 65535 dots or 64 MB with the command"); break;
  }
  // The three statuses that break out of the switch share this ending, as in: unknown command at
  // offset 12: 1B 7A.
  appendText(text, size, used, " at offset %zu:", result.offset);
  for (int i = 0; i < result.commandLength; ++i) appendText(text, size, used, " %02X", result.command[i]);
}
