// The loaded picture: its header, name and description, and the buffer that holds it.
#pragma once
#include <cstddef>
#include <cstdint>

// The 128-byte header at the start of every PCX file (little-endian on disk).
// Field names follow the published PCX format.
struct PcxHeader {
  uint8_t Manufacturer = 0;    // 10 for a PCX file
  uint8_t Version = 0;         // 5 or more: a 256-colour palette may follow the data
  uint8_t Encoding = 0;
  uint8_t BitsPerPixel = 0;    // bits of one pixel in one plane
  int16_t Xmin = 0, Ymin = 0, Xmax = 0, Ymax = 0;
  uint16_t HDpi = 0, VDpi = 0;
  uint8_t Colormap[48] = {};   // 16 RGB triples, 8-bit components
  uint8_t Reserved = 0;
  uint8_t NPlanes = 0;
  uint16_t BytesPerLine = 0;   // bytes of one plane of one decoded line
  uint16_t PaletteInfo = 0;
  uint8_t Filler[58] = {};
};

// The loaded picture's header. After a load Xmin = Ymin = 0 and Xmax, Ymax are the
// picture's last column and last row for the whole program.
extern PcxHeader currentHeader;

// The picture's file name without extension (at most 12 characters), shown as "^F".
constexpr size_t FileNameMax = 12;
extern char currentFileName[FileNameMax + 1];

// Mode families, numbered as the reader's conversion kinds.
enum : int { FamilyPlanar16 = 0, FamilyMono2 = 1, FamilyCga4 = 2, FamilyByte256 = 3 };

// Description of the loaded picture.
// 2^(BitsPerPixel + NPlanes - 1), shown as "^I"; exponents above 31 count as 31.
extern uint32_t imageColours;
extern uint32_t viewableColours;  // colours the mode shows of it, shown as "^D"
extern int imageBits;        // BitsPerPixel x NPlanes
extern int conversionKind;   // mode family of the load (Family*)
extern int bufferPlanes;     // planes of a buffer row
extern int pixelsPerByte;    // pixels per byte and plane
extern int accessDepth;      // n given to selectImage and prepareBlit
extern uint32_t rowBytes;    // bytes of one buffer row, all planes

// The one picture: a huge block of 4 + rowBytes x rows bytes (planeRowBytes,
// lastRow, then the rows), nullptr when none is loaded; its size is kept beside it.
extern uint8_t* imageBuffer;
extern uint32_t imageBufferSize;
