// Fuzz target: arbitrary sequences of page opens, dots, bitmaps and prints in
// every family and storage; nothing may crash or touch memory outside the page.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/ems/ems.h"
#include "platform/machine/machine.h"
#include "platform/memory/heap.h"
#include "platform/ports/ports.h"
#include "print/printer_graphics.h"

namespace {

// Reads the input as a small program for the printer page: one byte picks an operation and the
// next ones give its arguments. Operations come in any order, so dots, bitmaps and prints also
// arrive before a page is open or after an open that failed. Heap, ports and expanded memory are
// started once, and the page is closed after each input so that the next begins without one.
struct Reader {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  // Past the end this gives 0, so an operation cut short still gets all its arguments.
  uint8_t byte() { return at < size ? data[at++] : 0; }
  uint16_t word() { return static_cast<uint16_t>(byte() | byte() << 8); }
  bool more() const { return at < size; }
};

int calls = 0;
// Stops a print at every fifth check; the count runs on from one input to the next.
bool abortSometimes() { return (++calls % 5) == 0; }

const uint16_t Printers[][2] = {{0, 11}, {1, 1}, {3, 3}, {5, 18}, {6, 17}, {9, 21}, {9, 2},
                                {8, 19}, {10, 21}, {10, 16}, {11, 25}, {11, 22}, {100, 20}, {100, 4}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool started = false;
  if (!started) {
    MachineConfig config;
    config.emsPages = 256;
    heapInit(4u << 20);
    portsStart(config);
    emsStart(config);
    initPrinterGraphics();
    started = true;
  }
  setPrinterPort(DeviceNone);   // the streams are built in full but go nowhere
  setAbortCheck(abortSometimes);
  Reader in{data, size};
  std::vector<uint8_t> bitmap;
  while (in.more()) {
    switch (in.byte() % 6) {
      case 0: {
        const uint16_t* p = Printers[in.byte() % (sizeof Printers / sizeof Printers[0])];
        uint16_t orientation = in.byte() % 3, memory = in.byte() % 3;
        double width = in.byte() / 40.0, height = in.byte() / 40.0;   // up to 6.4 inches
        openPage(p[0], p[1], orientation, memory, width, height);
        break;
      }
      case 1: putDot(static_cast<int16_t>(in.word()), static_cast<int16_t>(in.word()), in.byte() & 1); break;
      case 2: {
        uint16_t w = in.byte() % 40, h = in.byte() % 10;
        uint8_t planes = 1 + in.byte() % 4;
        // One bit for each plane: three planes give 7.
        setSourcePlanes(static_cast<uint16_t>((1u << planes) - 1));
        // The width is stored less one, so w = 10 means 11 pixels: 18 / 8 = 2 bytes a plane, or 6
        // bytes a row with three planes.
        size_t rowBytes = static_cast<size_t>(planes) * ((w + 1u + 7) / 8);
        bitmap.assign(4 + rowBytes * (h + 1u), 0);
        // Width and height stay below 256, so the high bytes at 1 and 3 remain 0.
        bitmap[0] = static_cast<uint8_t>(w);
        bitmap[2] = static_cast<uint8_t>(h);
        for (size_t i = 4; i < bitmap.size(); ++i) bitmap[i] = in.byte();
        putBitmap(static_cast<int16_t>(in.word()), static_cast<int16_t>(in.word()), bitmap.data(), in.byte() % 6);
        break;
      }
      case 3: readPageByte(in.word(), in.word()); break;
      case 4: printPage(in.byte() & 1); break;
      default: printerGraphicsResult(); pageImageSize(); clearPage(); break;
    }
  }
  closePage();
  return 0;
}
