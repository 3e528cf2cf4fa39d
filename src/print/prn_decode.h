// Reading back what a printer port wrote: a byte stream in one of the printer
// families' command sets, decoded into one bitmap of printer dots per page.
//
// The decoder works on a buffer and never touches files. The stream is read
// command by command by the family's decoder; graphics bands (8 or 24 pins) or
// raster rows land on the page under construction, one bit per dot, leftmost
// dot in bit 7. Bands are placed one below the other by the line feeds between
// them, so a page comes out as the printer would lay it down from its first
// band. A page ends at a form feed or the raster family's eject, or when the
// commands that open a page follow graphics (a page printed without eject);
// each finished page goes to the caller's sink, also the unfinished page in
// front of an error.
#pragma once
#include <cstddef>
#include <cstdint>

// A finished page: bits holds height rows of rowBytes bytes.
struct PrnPage {
  const uint8_t* bits = nullptr;
  uint32_t width = 0, height = 0, rowBytes = 0;
  uint16_t hDpi = 0, vDpi = 0;   // across and down
  int number = 0;                // 1 for the first page of the stream
};

inline bool prnDot(const PrnPage& page, uint32_t x, uint32_t y) {
  return x < page.width && y < page.height && (page.bits[y * page.rowBytes + x / 8] >> (7 - x % 8) & 1);
}

// Receives each page as it is finished; returning false stops the decoding.
using PrnPageSink = bool (*)(const PrnPage& page, void* context);

enum class PrnStatus : uint8_t {
  Ok,
  UnknownCommand,   // a command the family does not have, at offset
  Truncated,        // the stream ends inside the command at offset
  PageTooLarge,     // the page would pass 65535 dots or 64 MB; offset of the command
  Ambiguous,        // several families read the stream with different resolutions
  Stopped,          // the sink asked to stop
};

constexpr int PrnFamilyCount = 6;

struct PrnCandidate {
  int family = 0;
  uint16_t hDpi = 0, vDpi = 0;
};

struct PrnResult {
  PrnStatus status = PrnStatus::Ok;
  size_t offset = 0;
  uint8_t command[8] = {};      // the first bytes of the command at offset
  uint8_t commandLength = 0;
  int pages = 0;                // pages given to the sink
  int family = -1;              // the family that read the stream
  PrnCandidate candidates[PrnFamilyCount] = {};   // Ambiguous: the families that fit
  int candidateCount = 0;
  uint32_t commandsSeen = 0;    // PrnSeen... bits: commands that tell printers of a family apart
};

// Nine-pin commands only some printer codes send: the top feed in lines of
// n/72 inch (ESC A), in n/216 inch (ESC J), a left margin (ESC l), a tab stop (ESC D).
enum : uint32_t { PrnSeenLineFeeds72 = 1, PrnSeenFeed216 = 2, PrnSeenLeftMargin = 4, PrnSeenTabStop = 8 };

// model: an index into PrinterModels, or -1 to tell the family from the stream.
PrnResult prnDecode(const uint8_t* data, size_t size, int model, PrnPageSink sink, void* context);

const char* prnFamilyName(int family);
// The family that prints a model, -1 for none.
int prnFamilyOfModel(int model);
// Whether the stream read into result can be the model's at the given
// resolution: same family and dpi, and no command the model never sends.
bool prnModelFits(const PrnResult& result, int model, uint16_t hDpi, uint16_t vDpi);
// One line saying what went wrong (empty for Ok).
void prnDescribe(const PrnResult& result, char* text, size_t size);
