// Palettes, colour maps and layout items of a newly loaded picture, per mode family.
#include "pcx/load_palettes.h"

#include <algorithm>
#include <cstring>

#include "image/palette.h"
#include "pcx/colour_map.h"
#include "pcx/disk_check.h"
#include "platform/dos/dos.h"
#include "platform/graphics/graphics.h"
#include "screen/video_modes.h"

int currentModeFamily() {
  switch (currentDriver) {
    case CgaDriver:
    case McgaDriver:
      return currentMode < 4 ? FamilyCga4 : FamilyMono2;
    case Vga256Driver:
      return FamilyByte256;
    default:
      return FamilyPlanar16;
  }
}

namespace {
constexpr uint32_t PaletteBlockBytes = 769;   // the marker byte and 256 triples
}  // namespace

bool readFilePalette(int handle, const PcxHeader& header, int bits, FilePalette& palette) {
  palette = FilePalette{};
  if (bits <= 4) return true;
  palette.needed = true;
  if (header.Version < 5) {
    // No palette block is promised: the header's 16 colours stand for 0-15 and
    // the rest are black, rather than whatever an earlier picture left.
    std::memcpy(palette.rgb, header.Colormap, 48);
    return true;
  }
  uint32_t size = 0, here = 0, moved = 0;
  if (!withDiskRetry([&] { dosSeek(handle, 0, SeekCur, here); })) return false;
  if (!withDiskRetry([&] { dosFileSize(handle, size); })) return false;
  if (size < PcxHeaderSize + PaletteBlockBytes) {
    // Too short to hold the block it should have: a grey ramp.
    for (int i = 0; i < 256; ++i) palette.rgb[i * 3] = palette.rgb[i * 3 + 1] = palette.rgb[i * 3 + 2] = uint8_t(i);
    return true;
  }
  uint8_t block[PaletteBlockBytes];
  uint16_t done = 0;
  if (!withDiskRetry([&] { dosSeek(handle, size - PaletteBlockBytes, SeekSet, moved); })) return false;
  // The marker byte is not checked: some writers put other values there.
  if (!withDiskRetry([&] { dosRead(handle, block, uint16_t(PaletteBlockBytes), done); })) return false;
  if (!withDiskRetry([&] { dosSeek(handle, here, SeekSet, moved); })) return false;
  std::memcpy(palette.rgb, block + 1, std::min<uint32_t>(done > 1 ? done - 1 : 0, 768));
  return true;
}

void applyLoadPalettes(int family, const FilePalette& filePalette) {
  PcxHeader& h = currentHeader;
  buildEgaRegisters(h.Colormap, imageColours);
  if (filePalette.needed) {
    std::memcpy(palette256, filePalette.rgb, sizeof palette256);
    switch (family) {
      case FamilyMono2: mapTo2Levels(palette256, 256); break;
      case FamilyCga4: mapTo4Levels(palette256, 256); break;
      case FamilyPlanar16: mapToEgaColours(palette256); break;
      default:
        toDacTable(palette256, 239);
        setDacBlock(dacTable, 255);
        break;
    }
  } else if (family == FamilyByte256) {
    std::memset(palette256, 0, sizeof palette256);
    std::memcpy(palette256, h.Colormap, 48);
    // Two-bit pixels become the colour numbers 0, 3, 5 and 15; those entries take
    // the file's four colours, so the picture shows (and saves) in its own colours
    // rather than in the file's unrelated entries 3, 5 and 15.
    if (h.BitsPerPixel == 2) {
      std::memcpy(palette256 + 3 * 3, h.Colormap + 1 * 3, 3);
      std::memcpy(palette256 + 5 * 3, h.Colormap + 2 * 3, 3);
      std::memcpy(palette256 + 15 * 3, h.Colormap + 3 * 3, 3);
    }
    toDacTable(palette256, 239);
    setDacBlock(dacTable, 255);
  }

  switch (family) {
    case FamilyMono2:
      if (!filePalette.needed) mapTo2Levels(h.Colormap, 16);
      setMonoPalette();
      std::memcpy(h.Colormap, displayPalette, 48);
      conversionKind = FamilyMono2;
      pixelsPerByte = 8;
      bufferPlanes = 1;
      accessDepth = 1;
      break;
    case FamilyCga4:
      if (!filePalette.needed) mapTo4Levels(h.Colormap, 16);
      setCgaPalette();
      std::memcpy(h.Colormap, displayPalette, 48);
      conversionKind = FamilyCga4;
      pixelsPerByte = 4;
      bufferPlanes = 1;
      accessDepth = 2;
      break;
    case FamilyPlanar16:
      if (filePalette.needed && h.BitsPerPixel == 8) {
        // The pixels have become standard EGA colour numbers, so the header's own
        // colours no longer describe them: the full-screen view and a saved copy
        // must show them in the standard palette.
        setStandardEgaPalette();
        std::memcpy(h.Colormap, displayPalette, 48);
        std::memcpy(egaPaletteRegisters, DefaultEgaRegisters, sizeof egaPaletteRegisters);
      } else {
        std::memcpy(displayPalette, h.Colormap, 48);
      }
      conversionKind = FamilyPlanar16;
      pixelsPerByte = 8;
      bufferPlanes = std::min(4, imageBits);
      accessDepth = bufferPlanes;
      break;
    default:
      setStandardEgaPalette();
      conversionKind = FamilyByte256;
      pixelsPerByte = 1;
      bufferPlanes = 1;
      accessDepth = 1;
      break;
  }
}
