// Internal state of the emulated display adapter, shared by its register, palette and BIOS files.
#pragma once
#include <cstdint>
#include "platform/video/adapter.h"

// Graphics controller registers (port 3CEh index):
//   0 set/reset   1 enable set/reset   2 colour compare   3 rotate (bits 0-2) / function (bits 3-4)
//   4 read map select   5 mode (bits 0-1 write mode, bit 3 read mode)   7 colour don't care   8 bit mask
// Sequencer (port 3C4h index): 2 map mask.
struct VideoState {
  AdapterConfig config{};
  uint8_t mode = HwText80;
  uint8_t cga[16384] = {};
  uint8_t planes[4][65536] = {};
  uint8_t linear[65536] = {};
  uint8_t seqIndex = 0;
  uint8_t seq[8] = {};
  uint8_t gcIndex = 0;
  uint8_t gc[16] = {};
  uint8_t latch[4] = {};
  uint8_t cgaSelect = 0;
  uint8_t palette[17] = {};
  uint8_t dac[768] = {};
  uint8_t dacReadIndex = 0;
  uint8_t dacWriteIndex = 0;
  uint8_t dacReadPhase = 0;
  uint8_t dacWritePhase = 0;
  uint8_t dacWriteLatch[3] = {};
  uint64_t changes = 0;
};

extern VideoState video;

// Puts the sequencer and graphics controller into the state a mode set leaves them in.
void resetVideoRegisters();
// The DAC contents of a freshly powered VGA, and the 64-colour table a 16-colour mode set loads.
void loadPowerOnDac();
void loadEgaColoursIntoDac();
void loadDefault256Dac();
