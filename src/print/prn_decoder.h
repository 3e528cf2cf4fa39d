// Inside the stream decoder: the state one decoding run works on, the table of
// family decoders, and the page and band helpers the family decoders share.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "print/page_printers.h"
#include "print/prn_decode.h"

constexpr uint8_t PrnEsc = 0x1B;

// The page being built; grows as bands arrive.
struct PrnPageBits {
  std::vector<uint8_t> bits;
  uint32_t width = 0, height = 0, rowBytes = 0;
  uint16_t hDpi = 0, vDpi = 0;
  bool hasGraphics = false;
};

enum class PrnStep : uint8_t { Ok, Unknown, Truncated, TooLarge };

struct PrnState {
  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t start = 0;                // the command being decoded
  size_t pos = 0;                  // the next byte to read
  uint16_t printerCode = 0;
  uint32_t commandsSeen = 0;       // PrnSeen... bits
  uint16_t pitchResolution = 0;    // resolution fixed by a character pitch (8-pin reversed family)
  int32_t lineRow = -1;            // top dot row of the next band; -1 before the page's first band
  uint8_t linePins = 8;            // rows a line feed moves after a band
  uint32_t rasterRow = 0;          // the next raster row
  uint16_t rasterResolution = 0;
  PrnPageBits page;
  int pages = 0;
  PrnPageSink sink = nullptr;
  void* context = nullptr;
  bool probe = false;              // stop after the first band: telling families apart
  bool stopped = false;            // the sink asked to stop
};

struct PrnFamilyDecoder {
  const char* name;
  uint16_t probePrinter;           // the printer code used when the model is not given
  // Decodes the command at s.start and leaves s.pos after it.
  PrnStep (*command)(PrnState& s);
};

extern const PrnFamilyDecoder PrnFamilies[PrnFamilyCount];
extern const PrnFamilyDecoder PrnNinePin, PrnEscStar, PrnQuietWriter, PrnToshiba, PrnCItoh, PrnPcl;

inline bool prnHave(const PrnState& s, size_t bytes) { return s.size - s.start >= bytes; }
inline uint8_t prnAt(const PrnState& s, size_t i) { return s.data[s.start + i]; }

// A command of a fixed length; `opening` for those sent once at the start of a page.
PrnStep prnFixed(PrnState& s, size_t length, bool opening);
// Decimal digits at s.start + at, count of them; false when one is not a digit.
bool prnDigits(const PrnState& s, size_t at, int count, uint32_t& value);

// A command that opens a page: after graphics it begins the next page.
void prnOpening(PrnState& s);
// A form feed or an eject: the page ends.
void prnPageEnd(PrnState& s);
void prnLineFeed(PrnState& s);
// Raster rows left blank.
void prnSkipRows(PrnState& s, uint32_t rows);

// A graphics band whose header is `header` bytes long: columns of pins/8 bytes
// (four for the six-bit code) at the resolution code given.
PrnStep prnBand(PrnState& s, size_t header, uint32_t columns, int pins, ColumnCode code, uint16_t resolution);
// A raster row of `bytes` bytes after a header of `header` bytes.
PrnStep prnRasterRow(PrnState& s, size_t header, uint32_t bytes);
