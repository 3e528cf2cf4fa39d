// The PCX reader: loads a file from the current directory into the picture buffer.
#pragma once

// At start-up: no picture.
void initPcxState();
// Loads currentPath + name + ".PCX" mapped down to the current mode; true when a
// new picture was loaded. Failures are reported in message boxes, whose "^F"
// names the file; currentFileName is left as the caller had it.
bool loadPcx(const char* name);
// True when the last loadPcx released the previous picture, even if it then
// failed (the buffer then holds what was read, or nothing).
extern bool pcxImageReplaced;
// Frees the picture and empties the clip table (a change of video mode).
void releasePicture();
