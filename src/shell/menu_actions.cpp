// The action tables of the File and Clip sub-menus.
#include <cstring>

#include "clip/clip.h"
#include "files/file_dialog.h"
#include "files/listing.h"
#include "image/picture.h"
#include "image/view.h"
#include "pcx/clip_file.h"
#include "pcx/pcx_reader.h"
#include "pcx/pcx_writer.h"
#include "print/print_dialogs.h"
#include "print/print_job.h"
#include "print/printer_models.h"
#include "shell/main_menu.h"
#include "ui/input.h"
#include "ui/message_box.h"
#include "ui/printer_choice.h"

namespace {

void copyName(char* to, const char* from) {
  size_t n = strnlen(from, FileNameMax);
  std::memcpy(to, from, n);
  to[n] = 0;
}

// The title bar must never name a picture other than the one shown: a load
// that was refused before anything was replaced keeps the old name.
int loadPicture() {
  char name[FileNameMax + 1];
  copyName(name, currentFileName);
  if (fileDialog(currentPath, name, true) != keyEnter) return 0;
  // The reader's boxes (colour warning, loading, errors) name the file being
  // loaded through currentFileName, so it holds the new name while loading.
  char previous[FileNameMax + 1];
  copyName(previous, currentFileName);
  copyName(currentFileName, name);
  bool loaded = loadPcx(name);
  if (loaded || pcxImageReplaced) {
    if (imageBuffer == nullptr) currentFileName[0] = 0;
    setupMainView();
  } else {
    copyName(currentFileName, previous);
  }
  return loaded ? MenuClose : 0;
}

// The picture takes the new name only once the file is completely written.
int savePictureAs() {
  if (!pictureLoaded()) return 0;
  char name[FileNameMax + 1];
  copyName(name, currentFileName);
  if (fileDialog(currentPath, name, false) != keyEnter || name[0] == 0) return 0;
  ClipRecord whole;
  whole.x1 = 0;
  whole.y1 = 0;
  whole.x2 = static_cast<int16_t>(pictureLastColumn());
  whole.y2 = static_cast<int16_t>(pictureLastRow());
  setClipRecordName(whole, name);
  if (writeRect(whole)) copyName(currentFileName, name);
  return 0;
}

// Printing needs a printer; without one the user is told so and nothing prints.
int printPicture() {
  if (!pictureLoaded()) return 0;
  if (printerIndex < 0 || printerIndex >= PrinterModelCount) messageBox(-1, -1, MsgNoPrinter, true);
  else printLoadedImage();
  return 0;
}

}  // namespace

int fileMenuAction(int item) {
  switch (item) {
    case 1: return loadPicture();
    case 3: return savePictureAs();
    case 5: return pageSetupDialog(printOrientation);
    case 6:
      choosePrinterDialog(printerIndex, printerPort);
      return 0;
    case 7: return printPicture();
    default: return 0;
  }
}

int clipMenuAction(int item) {
  switch (item) {
    case 1: return autoClip(redrawMain);
    case 3: return manualClip(redrawMain);
    default: return 0;
  }
}
