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

// What a load shows the user around the reading: the colour question, the
// loading box with its progress bar, the error box for a refused file, and the
// pointer hidden at the end. The program shows message boxes; a run without a
// screen (fuzzing the reader) installs quiet ones. Disk errors go through the
// disk error prompt.
struct PcxLoadScreen {
  bool (*askMoreColours)() = nullptr;         // true: Continue with the load
  void (*showLoading)() = nullptr;
  void (*showProgress)(int row, int lastRow) = nullptr;
  void (*showLoadError)() = nullptr;          // the error text is set
  void (*endLoad)() = nullptr;
};
extern PcxLoadScreen pcxLoadScreen;
