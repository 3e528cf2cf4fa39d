// Layout of this library's stroked-font images, shared by the library and the font converter.
//
//   offset size  field
//   0      4     header name ("TRIP", "GOTH", ...), the name the font registers under
//   4      2     signature 'S' 'F'
//   6      1     format version (1)
//   7      1     units per pixel at natural size (coordinates are in these units)
//   8      1     first character code
//   9      1     last character code
//   10     1     text height in pixels at natural size (the height of "A"): the lead
//                and the rows of a capital letter, down to the baseline
//   11     1     x-height in pixels
//   12     1     descent in pixels below the baseline
//   13     1     lead: blank rows above the capitals, the same at every size
//   14     2     size of the whole image in bytes
//   16     4 per character: advance width in pixels, 0, offset of its strokes (16-bit)
//   then   strokes: points of 2 signed bytes (x right of the origin, y down from the
//          baseline); x = -128 with y = 1 lifts the pen, with y = 0 ends the character.
//          Capitals reach up to y = -(height - lead - 1) pixels, descenders down to the
//          descent.
#pragma once
#include <cstdint>

constexpr int StrokedHeaderSize = 16;
constexpr int StrokedVersion = 1;
constexpr int StrokedPenUp = 1;
constexpr int StrokedEnd = 0;
constexpr int8_t StrokedMark = -128;
