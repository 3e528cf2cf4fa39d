// The video BIOS of the emulated adapter: power-on reset, the modes each adapter kind
// offers, mode set with the mode's default palette, and the information services.
#include <cstring>
#include "platform/video/video_state.h"

void videoReset(const AdapterConfig& config) {
  const uint64_t changes = video.changes;
  std::memset(video.palette, 0, sizeof video.palette);
  std::memset(video.dacWriteLatch, 0, sizeof video.dacWriteLatch);
  video.dacReadIndex = video.dacWriteIndex = 0;
  video.cgaSelect = 0;
  video.config = config;
  video.changes = changes + 1;
  loadPowerOnDac();
  video.mode = 0xFF;
  biosSetMode(HwText80);
}

const AdapterConfig& videoConfig() { return video.config; }
AdapterKind adapterKind() { return video.config.kind; }

bool adapterSupportsMode(AdapterKind kind, uint8_t mode) {
  switch (mode) {
    case HwText80: return true;  // a machine without graphics still shows text
    case HwCga320x4:
    case HwCga640x2: return kind != AdapterKind::None;
    case HwEga320x16:
    case HwEga640x200: return kind == AdapterKind::Ega || kind == AdapterKind::Ega64 || kind == AdapterKind::Vga;
    case HwEga640x350: return kind == AdapterKind::Ega || kind == AdapterKind::Vga;
    case HwMono640x480:
    case HwMcga256: return kind == AdapterKind::Mcga || kind == AdapterKind::Vga;
    case HwVga640x480: return kind == AdapterKind::Vga;
    default: return false;
  }
}

// Every 16-colour mode starts with the same rgbRGB set, so the sixteen colours are the
// standard ones whether the program later loads the standard set or keeps the defaults.
static void loadDefaultPaletteRegisters(uint8_t mode) {
  static const uint8_t rgbDefaults[16] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                                          0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
  for (int i = 0; i < 16; ++i) video.palette[i] = rgbDefaults[i];
  if (mode == HwMcga256)
    for (int i = 0; i < 16; ++i) video.palette[i] = static_cast<uint8_t>(i);
  video.palette[16] = 0;
}

void biosSetMode(uint8_t requested) {
  const bool keepMemory = (requested & 0x80) != 0;
  const uint8_t mode = requested & 0x7F;
  if (!adapterSupportsMode(video.config.kind, mode)) return;
  video.mode = mode;
  if (!keepMemory) {
    std::memset(video.cga, 0, sizeof video.cga);
    std::memset(video.planes, 0, sizeof video.planes);
    std::memset(video.linear, 0, sizeof video.linear);
  }
  resetVideoRegisters();
  std::memset(video.latch, 0, sizeof video.latch);
  loadDefaultPaletteRegisters(mode);
  if (video.config.kind == AdapterKind::Vga || video.config.kind == AdapterKind::Mcga) {
    if (mode == HwMcga256) loadDefault256Dac();
    else loadEgaColoursIntoDac();
  }
  video.cgaSelect = mode == HwCga640x2 ? 0x3F : 0x30;
  video.dacReadPhase = video.dacWritePhase = 0;
  ++video.changes;
}

uint8_t biosGetMode() { return video.mode; }

bool biosReadDisplayCombination(uint8_t& activeCode) {
  if (video.config.displayCombination < 0) return false;
  activeCode = static_cast<uint8_t>(video.config.displayCombination);
  return true;
}

void biosEgaInformation(uint8_t& bl, uint8_t& cl) {
  const AdapterKind k = video.config.kind;
  if (bl != 0x10) return;
  if (k != AdapterKind::Ega && k != AdapterKind::Ega64 && k != AdapterKind::Vga) return;
  bl = k == AdapterKind::Ega64 ? 0 : 3;  // installed memory: 64 KB or 256 KB
  cl = static_cast<uint8_t>(video.config.egaSwitch);
}
