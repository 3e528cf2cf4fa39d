// The PCX writer: saves a rectangle of the picture as a PCX file in the current directory.
#pragma once
#include "pcx/clip_file.h"

// Writes the record's rectangle as currentPath + name + ".PCX" in the layout of
// the current mode; asks before replacing a file. True when the whole file was
// written; an existing file is replaced only then.
bool writeRect(const ClipRecord& record);
