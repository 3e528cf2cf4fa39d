// Tests of the load and save dialog driven by keys: the focus cycle, Enter on
// each kind of element, folders and drives that stay changed after Cancel.
#include <cstring>
#include <string>
#include <vector>

#include "files/file_dialog.h"
#include "files/listing.h"
#include "pcx/reader_fixture.h"
#include "platform/host/host.h"
#include "ui/input.h"

namespace {

constexpr uint16_t keyL = 0x264C, keyX = 0x2D78, keyCancelCode = 0x2E43;

// When the queued keys run out the dialog would wait for ever: the host then
// types Esc, and the test notes that the keys did not end the dialog.
bool ranOut = false;
void keysPoll(PollKind kind) {
  if (kind != PollKind::Keyboard || !keyboardEmpty()) return;
  ranOut = true;
  keyboardPush(keyEsc);
}
void quietTone(int, int) {}
void quietBeep() {}
const HostOps KeysHost = {"keys", nullptr, keysPoll, quietTone, quietBeep, nullptr};

class DialogKeys : public PictureMachine {
 protected:
  void SetUp() override {
    PictureMachine::SetUp();
    enterMode(ModeVgaHigh);
    findDrives();
    std::filesystem::create_directories(root / "SUB");
    putFile("A.PCX", "x");
    putFile("B.PCX", "x");
    writeHost(other / "D1.PCX", "x");
    hostSetOps(&KeysHost);
  }
  void TearDown() override {
    hostSetOps(nullptr);
    freeListing();
    PictureMachine::TearDown();
  }
};

// The list of C:\ is C:, SUB, A, B; the dialog starts on the drive row with A selected.
TEST_F(DialogKeys, KeysEndOrKeepTheDialog) {
  struct Case {
    const char* what;
    bool loadMode;
    std::vector<uint16_t> keys;
    uint16_t result;
    const char* name;   // afterwards
    const char* path;   // currentPath afterwards
  };
  const Case cases[] = {
      {"Enter on a file chooses it", true, {keyTab, keyDown, keyEnter}, keyEnter, "B", "C:\\"},
      {"the Load button takes the last file selected", true, {keyTab, keyDown, keyTab, keyEnter}, keyEnter, "B",
       "C:\\"},
      {"L acts as Enter on the list", true, {keyTab, keyDown, keyL}, keyEnter, "B", "C:\\"},
      {"Enter on the focused Cancel button gives Esc", true, {keyTab, keyTab, keyTab, keyEnter}, keyEsc, "ORIG",
       "C:\\"},
      {"Esc gives the C key and keeps the name", true, {keyTab, keyDown, keyEsc}, keyCancelCode, "ORIG", "C:\\"},
      {"Enter on the current directory's own item stays", true, {keyTab, keyHome, keyEnter, keyEsc}, keyCancelCode,
       "ORIG", "C:\\"},
      {"a folder walked into stays current after Cancel", true, {keyTab, keyHome, keyDown, keyEnter, keyEsc},
       keyCancelCode, "ORIG", "C:\\SUB\\"},
      {"load mode skips the name field: four Tabs come back to the drives", true,
       {keyTab, keyTab, keyTab, keyTab, keyRight, keyEnter, keyEsc}, keyCancelCode, "ORIG", "D:\\"},
      {"L on the drive row lists the drive and stays", true, {keyRight, keyL, keyTab, keyEnter}, keyEnter, "D1",
       "D:\\"},
      {"save mode: the name field is in the cycle, five Tabs come back", false,
       {keyTab, keyTab, keyTab, keyTab, keyTab, keyRight, keyEnter, keyEsc}, keyCancelCode, "ORIG", "D:\\"},
      {"Esc in the name field moves on to the list", false, {keyTab, keyEsc, keyEnter}, keyEnter, "A", "C:\\"},
      {"Tab out of the name field undoes a Down made there", false, {keyTab, keyDown, keyTab, keyEnter}, keyEnter,
       "A", "C:\\"},
      {"a typed name is chosen with Enter", false, {keyTab, keyX, keyEnter}, keyEnter, "ORIGX", "C:\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::snprintf(currentPath, sizeof currentPath, "C:\\");
    char name[FileNameMax + 1] = "ORIG";
    ranOut = false;
    keyboardClear();
    for (uint16_t k : c.keys) keyboardPush(k);
    EXPECT_EQ(fileDialog(currentPath, name, c.loadMode), c.result);
    EXPECT_FALSE(ranOut) << "the keys did not end the dialog";
    EXPECT_STREQ(name, c.name);
    EXPECT_STREQ(currentPath, c.path);
  }
}

}  // namespace
