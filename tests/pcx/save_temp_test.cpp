// Tests of the temporary file of a save (picture and clip file): whatever lies
// beside the target under a ~VSAVEn.TMP name is left alone, a save never leaves
// its temporary file behind, and a replaced file keeps its mode and owner.
#include <sys/stat.h>
#include <unistd.h>

#include <map>

#include "pcx/pcx_writer.h"
#include "pcx/reader_fixture.h"
#include "ui/error_text.h"

namespace {

using SaveTemp = PictureMachine;

PcxPicture smallPicture() { return rampPicture(40, 6, 13, 7); }

// Every entry of a folder: its kind and, for small files, the bytes (for larger
// ones the size); for links, the target. FIFOs are never opened.
std::map<std::string, std::string> entriesOf(const std::filesystem::path& dir) {
  // Keyed by name, so two snapshots of a folder can be compared with == whatever order the
  // directory is read in.
  std::map<std::string, std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    // The call below is lstat, so a link is described as itself; a dangling one would make stat
    // fail.
    struct stat st {};
    ::lstat(e.path().c_str(), &st);
    const std::string name = e.path().filename().string();
    if (S_ISLNK(st.st_mode)) out[name] = "link to " + std::filesystem::read_symlink(e.path()).string();
    else if (S_ISFIFO(st.st_mode)) out[name] = "fifo";
    else if (S_ISDIR(st.st_mode)) out[name] = "dir";
    else if (st.st_size > 64) out[name] = "file of " + std::to_string(st.st_size) + " bytes";
    else out[name] = "file " + readHostFile(e.path());
  }
  return out;
}

uint16_t answerCancel(uint16_t) { return AnswerCancel; }

// What may lie beside the target under the temporary names.
enum class Beside { Nothing, TenUserFiles, Fifo, DanglingLink, LinkOutOfTheDrive, OtherSpelling };

TEST_F(SaveTemp, WhatLiesBesideIsLeftAloneAndNothingIsLeftBehind) {
  enterMode(ModeMcga256);
  putFile("SRC.PCX", pcxBytes(smallPicture()));
  ASSERT_TRUE(load("SRC"));
  // A copy, because loading another picture replaces imageBuffer.
  const std::vector<uint8_t> picture(imageBuffer, imageBuffer + imageBufferSize);
  // The target of the link that leads out of the drive. It is read again after all rounds, to show
  // that no save wrote through the link.
  writeHost(outside / "secret", "outside the drive");
  setDiskErrorPrompt(answerCancel);

  struct Case {
    const char* what;
    Beside beside;
  };
  const Case cases[] = {
      {"nothing", Beside::Nothing},
      {"ten user files ~VSAVE0.TMP to ~VSAVE9.TMP", Beside::TenUserFiles},
      {"a FIFO ~VSAVE0.TMP", Beside::Fifo},
      {"a dangling link ~VSAVE0.TMP", Beside::DanglingLink},
      {"a link ~VSAVE0.TMP out of the drive", Beside::LinkOutOfTheDrive},
      {"a user file ~vsave0.tmp", Beside::OtherSpelling},
  };
  enum class Outcome { Saved, WriteFailsAndIsCancelled, ClipFileSaved, ClipFileWriteCancelled };
  for (const Case& c : cases) {
    for (Outcome outcome : {Outcome::Saved, Outcome::WriteFailsAndIsCancelled, Outcome::ClipFileSaved,
                            Outcome::ClipFileWriteCancelled}) {
      // Indexed by the value of outcome, so the order has to match the enumerators.
      const char* outcomes[] = {"saved", "write fails, cancelled", "clip file saved", "clip file write cancelled"};
      SCOPED_TRACE(std::string(c.what) + ", " + outcomes[int(outcome)]);
      // Results of the round before go first. Each save then creates a new file, and the snapshot
      // taken below does not contain it.
      std::filesystem::remove(root / "NEWF.PCX");
      std::filesystem::remove(root / "SRC.CLP");
      switch (c.beside) {
        case Beside::Nothing: break;
        case Beside::TenUserFiles:
          // All ten one-digit names are taken, yet the saves are still expected to succeed.
          for (int n = 0; n < 10; ++n)
            writeHost(root / ("~VSAVE" + std::to_string(n) + ".TMP"), "user's file " + std::to_string(n));
          break;
        case Beside::Fifo: ASSERT_EQ(::mkfifo((root / "~VSAVE0.TMP").c_str(), 0644), 0); break;
        // GONE does not exist. Creating a file through this link would make it appear, and the
        // comparison of snapshots would show it.
        case Beside::DanglingLink: std::filesystem::create_symlink(root / "GONE", root / "~VSAVE0.TMP"); break;
        case Beside::LinkOutOfTheDrive:
          std::filesystem::create_symlink(outside / "secret", root / "~VSAVE0.TMP");
          break;
        // A DOS name ignores case, so this is ~VSAVE0.TMP to the program, while a case-sensitive
        // host keeps the two apart.
        case Beside::OtherSpelling: writeHost(root / "~vsave0.tmp", "user's lower-case file"); break;
      }
      const auto before = entriesOf(root);
      switch (outcome) {
        case Outcome::Saved: EXPECT_TRUE(writeRect(wholePicture("NEWF"))); break;
        case Outcome::WriteFailsAndIsCancelled:
          // The write fails as a full disk and the prompt set above answers Cancel, so the save
          // gives up halfway, when a temporary file could be left over.
          dosInjectWriteFailure(1, DosDiskFull);
          EXPECT_FALSE(writeRect(wholePicture("NEWF")));
          break;
        case Outcome::ClipFileSaved:
          clearClipTable();
          appendClip(ClipRecord{1, 2, 3, 4, {}, 0});
          EXPECT_TRUE(writeClipFile("C:\\SRC.clp"));
          break;
        case Outcome::ClipFileWriteCancelled:
          dosInjectWriteFailure(1, DosDiskFull);
          EXPECT_FALSE(writeClipFile("C:\\SRC.clp"));
          break;
      }
      // Reset after every outcome, so that no injected failure reaches the loads and saves that
      // follow.
      dosInjectWriteFailure(0, 0);
      auto after = entriesOf(root);
      if (outcome == Outcome::Saved) {
        // The count of 1 proves that the file was made; erasing it leaves a map that must equal
        // the one from before.
        EXPECT_EQ(after.erase("NEWF.PCX"), 1u);
      }
      if (outcome == Outcome::ClipFileSaved) {
        // The file asked for as SRC.clp appears in upper case. If it were missing, [] would add an
        // empty string, whose size fails the check.
        EXPECT_EQ(after["SRC.CLP"].size(), 5u + 2 + 22);   // "file " and the bytes
        after.erase("SRC.CLP");
      }
      EXPECT_EQ(after, before) << "no entry beside the target is touched, and no temporary file stays";
      if (outcome == Outcome::Saved && std::filesystem::exists(root / "NEWF.PCX")) {
        ASSERT_TRUE(load("NEWF"));
        EXPECT_EQ(std::vector<uint8_t>(imageBuffer, imageBuffer + imageBufferSize), picture);
        // Loading NEWF made it the current picture, so SRC is loaded again for the next round to
        // save from.
        ASSERT_TRUE(load("SRC"));
      }
      // Clears what this round placed beside the target and keeps the source picture. Removing a
      // link deletes the link itself, not the file it points to.
      for (const auto& [name, what] : before)
        if (name != "SRC.PCX") std::filesystem::remove(root / name);
    }
  }
  EXPECT_EQ(readHostFile(outside / "secret"), "outside the drive");
}

// The mask can only be read by setting a new one, so it is changed for a moment for the whole
// process and then put back.
mode_t currentUmask() {
  mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

TEST_F(SaveTemp, ReplaceKeepsModeAndOwnerANewFileGetsTheUsualMode) {
  enterMode(ModeMcga256);
  putFile("SRC.PCX", pcxBytes(smallPicture()));
  ASSERT_TRUE(load("SRC"));
  struct Case {
    const char* what;
    mode_t mode;
    bool otherOwner;
  };
  const Case cases[] = {
      {"a private picture", 0600, false},
      {"a picture the group may change", 0660, false},
      {"another user's picture (replaced by root)", 0644, true},
  };
  for (const Case& c : cases) {
    // Only root may give a file to another user, so this case is skipped for anyone else.
    if (c.otherOwner && ::geteuid() != 0) continue;
    putFile("OLD.PCX", "the old picture");
    // chmod sets the bits exactly, whatever the umask took away when the file was created.
    ASSERT_EQ(::chmod((root / "OLD.PCX").c_str(), c.mode), 0);
    if (c.otherOwner) {
      ASSERT_EQ(::chown((root / "OLD.PCX").c_str(), 2345, 3456), 0);
    }
    // Read after chmod and chown, so it holds the owner and group that the replacement must keep.
    struct stat old {};
    ::stat((root / "OLD.PCX").c_str(), &old);
    // Any key left over from before would be taken as the answer to the replace question.
    keyboardClear();
    keyboardPush(0x1352);   // R: replace
    ASSERT_TRUE(writeRect(wholePicture("OLD"))) << c.what;
    struct stat now {};
    ::stat((root / "OLD.PCX").c_str(), &now);
    // Different contents show that the file really was replaced; the mode and owner checks alone
    // would also pass on an untouched file.
    EXPECT_NE(readHostFile(root / "OLD.PCX"), "the old picture") << c.what;
    EXPECT_EQ(now.st_mode & 07777, c.mode) << c.what;
    EXPECT_EQ(now.st_uid, old.st_uid) << c.what;
    EXPECT_EQ(now.st_gid, old.st_gid) << c.what;
  }
  // No file has this name yet, so no replace question needs an answer.
  ASSERT_TRUE(writeRect(wholePicture("BRANDNEW")));
  struct stat fresh {};
  ::stat((root / "BRANDNEW.PCX").c_str(), &fresh);
  // A new file starts from 0666 less the umask: with 022 that is 0644.
  EXPECT_EQ(fresh.st_mode & 07777, 0666 & ~currentUmask());
  EXPECT_EQ(fresh.st_uid, ::geteuid());
}

}  // namespace
