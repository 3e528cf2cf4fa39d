// The PCX writer: saves a rectangle of the picture as a PCX file in the current directory.
#pragma once
#include "pcx/clip_file.h"
#include "pcx/pcx_header.h"

// Writes the record's rectangle as currentPath + name + ".PCX" in the layout of
// the current mode; asks before replacing a file. True when the whole file was
// written; an existing file is replaced only then.
bool writeRect(const ClipRecord& record);

// Creates path + ".PCX" (under a temporary name until the write completes) and
// writes header; the buffer is reset and the line length set from the header.
bool createPcxFile(const char* pathWithoutExtension, const PcxHeader& header);
// The byte 12 and the 768 bytes of palette256 after the image data.
bool writePalette256();
