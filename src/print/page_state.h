// The printer engine's one page: its state and the addressing of the page
// image, shared by the engine's drawing calls and the page printers.
#pragma once
#include <cstdint>

#include "print/expanded.h"
#include "print/printer_graphics.h"

constexpr int CellDots = 64;             // a cell covers 64 x 64 dots
constexpr int CellBytes = 512;           // 8 bytes a row, 64 rows
constexpr int CellTableSide = 64;        // hence at most 4096 x 4096 dots in cells
constexpr uint32_t ExpandedPageBytes = 16384;

struct PageState {
  bool isOpen = false;
  int16_t errorCode = PgNotInitialized;
  uint16_t printerCode = 0, resolutionCode = 0, orientation = 0, memoryKind = 0;
  uint16_t hDpi = 0, vDpi = 0;
  double widthInches = 0.0, heightInches = 0.0;      // across and down the paper
  uint16_t pageColumns = 0, pageRows = 0, pageRowBytes = 0;
  uint16_t pageLastX = 0, pageLastY = 0;
  uint8_t cellColumns = 0, cellRows = 0;
  uint16_t emsPages = 0, emsHandle = 0, pageFrame = 0, mappedPage = 0;
  uint8_t* frame = nullptr;                          // pageFrame:0 as mapped now
  uint8_t sourcePlanes = 1;
  double posX = 0.0, posY = 0.0;
  double paperWidth = 8.5, paperHeight = 11.0;
  double leftMargin = 0.0, topMargin = 0.0;
  uint16_t portKind = 1, portNumber = 0;             // 0 none, 1 parallel, 2 serial
  AbortCheck abortCheck = nullptr;
  bool ejectPage = false;
  uint16_t bandTotal = 0;
  bool bytesLost = false;                            // the device refused bytes of this page
  // ImagePointers: per cell the offset of its 512 bytes from the table itself,
  // 0 for a cell that does not exist (four bytes a cell: the table takes 16 KB).
  int32_t* cells = nullptr;
};

extern PageState page;

inline uint8_t* cellAt(int cellRow, int cellColumn) {
  int32_t offset = page.cells[cellRow * CellTableSide + cellColumn];
  return offset ? reinterpret_cast<uint8_t*>(page.cells) + offset : nullptr;
}

// The cell holding (px, py), allocated and zeroed when missing; nullptr (and
// error -7) when the heap has no room.
uint8_t* cellForWriting(int cellRow, int cellColumn);

inline uint8_t* cellByte(uint8_t* cell, uint32_t px, uint32_t py) {
  return cell + (py % CellDots) * 8 + (px / 8) % 8;
}

// The byte at a linear offset of an expanded page, mapping its logical page
// into physical page 0 when another one is mapped there.
inline uint8_t* expandedByte(uint32_t offset) {
  uint16_t logical = static_cast<uint16_t>(offset >> 14);
  if (logical != page.mappedPage || !page.frame) {
    emsMapPage(page.emsHandle, logical, 0);
    page.mappedPage = logical;
    page.frame = emsFrameAddress(page.pageFrame);
  }
  return page.frame + (offset & (ExpandedPageBytes - 1));
}

// The byte of the page image holding physical dot (px, py) for writing;
// nullptr when its cell cannot be had.
inline uint8_t* pageByteForWriting(uint32_t px, uint32_t py) {
  if (page.memoryKind == MemoryExpanded)
    return expandedByte(py * page.pageRowBytes + px / 8);
  uint8_t* cell = cellAt(static_cast<int>(py / CellDots), static_cast<int>(px / CellDots));
  if (!cell) cell = cellForWriting(static_cast<int>(py / CellDots), static_cast<int>(px / CellDots));
  return cell ? cellByte(cell, px, py) : nullptr;
}
