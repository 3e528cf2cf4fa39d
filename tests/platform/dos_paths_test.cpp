// Tests of DOS paths over host directories: expansion, case, aliases, attributes, refused names and escapes.
#include <algorithm>

#include "as_nobody.h"
#include "platform/dos/dos.h"
#include "dos_fixture.h"

namespace {

using DosPaths = DosDrives;

// The relative rows depend on this change of directory: C: stands at \PICS, while D: is still at
// its root, so "d:x" becomes D:\X but "c:foo" becomes C:\PICS\FOO. The ASSERT stops the test if
// the change fails, since most rows would then mislead.
TEST_F(DosPaths, FullPathExpansion) {
  std::filesystem::create_directories(root / "PICS");
  ASSERT_EQ(dosChDir("C:\\pics"), 0);
  struct Case {
    const char* in;
    uint16_t code;
    const char* out;
  };
  // Dots are resolved in the text: from C:\PICS, "..\a.b" drops PICS and gives C:\A.B, while
  // "..\.." climbs past the root and is refused. Overlong parts are cut to eight and three
  // characters, so longfilename.pcxx ends as LONGFILE.PCX. Wildcards survive expansion. A digit as
  // drive letter is a bad path, but an unmapped letter such as Z is an invalid drive.
  const Case cases[] = {
      {"cat.pcx", 0, "C:\\PICS\\CAT.PCX"},
      {"..\\a.b", 0, "C:\\A.B"},
      {"\\x\\..\\y", 0, "C:\\Y"},
      {"c:foo", 0, "C:\\PICS\\FOO"},
      {"C:.\\foo\\.", 0, "C:\\PICS\\FOO"},
      {"d:x", 0, "D:\\X"},
      {"C:\\", 0, "C:\\"},
      {"*.pcx", 0, "C:\\PICS\\*.PCX"},
      {"longfilename.pcxx", 0, "C:\\PICS\\LONGFILE.PCX"},
      {"..\\..", DosPathNotFound, ""},
      {"\\..", DosPathNotFound, ""},
      {"a/b", DosPathNotFound, ""},
      {"a b", DosPathNotFound, ""},
      {"a\\\\b", DosPathNotFound, ""},
      {"a.b.c", DosPathNotFound, ""},
      {"a|b", DosPathNotFound, ""},
      {"a\"b", DosPathNotFound, ""},
      {"1:x", DosPathNotFound, ""},
      {"", DosPathNotFound, ""},
      {"Z:\\", DosInvalidDrive, ""},
  };
  for (const Case& c : cases) {
    char out[128] = {};
    EXPECT_EQ(dosFullPath(c.in, out, sizeof out), c.code) << c.in;
    // The output is compared only on success; the empty strings in the refused rows are
    // placeholders and say nothing about what the buffer holds after a failure.
    if (c.code == 0) {
      EXPECT_STREQ(out, c.out) << c.in;
    }
  }
}

// Two numberings meet here. dosGetDrive, dosSetDrive and dosDriveExists count from 0, so C: is 2
// and D: is 3; dosGetCurrentDir counts from 1 and keeps 0 for the current drive, so D: is 4 and Z:
// is 26.
TEST_F(DosPaths, CurrentDirectoriesPerDrive) {
  std::filesystem::create_directories(root / "Pics" / "cats");
  std::filesystem::create_directories(other / "WORK");
  char dir[80];
  ASSERT_EQ(dosChDir("\\PICS\\CATS"), 0);
  ASSERT_EQ(dosChDir("D:\\WORK"), 0);
  // Changing the directory of D: does not select D:, so the current drive is still C:.
  EXPECT_EQ(dosGetDrive(), 2);
  ASSERT_EQ(dosGetCurrentDir(0, dir, sizeof dir), 0);
  // The answer carries neither drive letter nor leading backslash; a root is therefore an empty
  // string.
  EXPECT_STREQ(dir, "PICS\\CATS");
  ASSERT_EQ(dosGetCurrentDir(4, dir, sizeof dir), 0);
  EXPECT_STREQ(dir, "WORK");
  EXPECT_EQ(dosGetCurrentDir(26, dir, sizeof dir), DosInvalidDrive);
  EXPECT_EQ(dosChDir("\\NOWHERE"), DosPathNotFound);
  EXPECT_EQ(dosChDir("\\PICS\\..\\.."), DosPathNotFound);
  ASSERT_EQ(dosGetCurrentDir(0, dir, sizeof dir), 0);
  EXPECT_STREQ(dir, "PICS\\CATS") << "a failed change leaves the directory";
  // Deeper than DOS can keep: "\\DIRECTRY" seven times is 63 characters, eight is 72.
  std::filesystem::path deep = root;
  for (int i = 0; i < 8; ++i) deep /= "DIRECTRY";
  // All eight levels exist on the host, so the refusal of the eighth below can come only from the
  // length of the DOS path and not from a missing directory.
  std::filesystem::create_directories(deep);
  EXPECT_EQ(dosChDir("\\DIRECTRY\\DIRECTRY\\DIRECTRY\\DIRECTRY\\DIRECTRY\\DIRECTRY\\DIRECTRY"), 0);
  EXPECT_EQ(dosChDir("DIRECTRY"), DosPathNotFound);
  EXPECT_EQ(dosChDir("\\PICS\\CATS"), 0);
  // Drive letters: only the mapped ones exist, and selecting another fails.
  EXPECT_TRUE(dosDriveExists(2));
  EXPECT_TRUE(dosDriveExists(3));
  EXPECT_FALSE(dosDriveExists(0));
  EXPECT_EQ(dosLastDrive(), 3);
  EXPECT_EQ(dosSetDrive(0), DosInvalidDrive);
  // The refused selection must leave the current drive as it was.
  EXPECT_EQ(dosGetDrive(), 2);
  EXPECT_EQ(dosSetDrive(3), 0);
  EXPECT_EQ(dosGetDrive(), 3);
}

// Each case moves the host's working directory and maps the drives again, then looks at which
// drive and directory DOS starts in. The checks in the loop are EXPECTs, so a mismatch still
// reaches the line that restores the working directory.
TEST_F(DosPaths, StartDirectoryFollowsTheHostDirectory) {
  std::filesystem::create_directories(root / "work" / "deep");
  std::filesystem::create_directories(root / "a2345678" / "b2345678" / "c2345678" / "d2345678" / "e2345678" /
                                      "f2345678" / "g2345678" / "h2345678");
  std::filesystem::path was = std::filesystem::current_path();
  struct Case {
    std::filesystem::path cwd;
    int drive;
    const char* dir;
  };
  const Case cases[] = {
      {root / "work" / "deep", 2, "WORK\\DEEP"},
      {other, 3, ""},
      {outside, 2, ""},   // not on any drive: the first drive's root
      {root / "a2345678" / "b2345678" / "c2345678" / "d2345678" / "e2345678" / "f2345678" / "g2345678" / "h2345678",
       2, ""},            // too deep for a DOS current directory
  };
  for (const Case& c : cases) {
    std::filesystem::current_path(c.cwd);
    // Mapping has to come after the move, because the start directory is taken from the host's
    // working directory when the drives are mapped.
    mapDrives();
    char dir[80] = {};
    EXPECT_EQ(dosGetDrive(), c.drive) << c.cwd;
    dosGetCurrentDir(0, dir, sizeof dir);
    EXPECT_STREQ(dir, c.dir) << c.cwd;
  }
  // The working directory belongs to the whole process, so without this later tests would start
  // from the last case's directory.
  std::filesystem::current_path(was);
}

TEST_F(DosPaths, BadDriveMapsAreRefused) {
  const std::string missing = (outside / "missing").string();
  const std::string file = (outside / "file").string();
  writeHost(file, "x");
  // In order: no equals sign, no directory, a digit for a letter, two letters, a directory that
  // does not exist, a plain file in place of a directory, one letter mapped twice, and separators
  // with nothing between them. Each must fail and also leave a message in the error buffer.
  const std::string maps[] = {"C", "C=", "1=/", "CC=/", "C=" + missing, "C=" + file,
                              "C=/;C=/tmp", ";;"};
  for (const std::string& map : maps) {
    char error[256] = {};
    EXPECT_FALSE(dosInit(map.c_str(), error, sizeof error)) << map;
    EXPECT_NE(error[0], '\0') << map;
  }
}

// Names that fit 8.3 are only put in upper case; the others get an alias of up to six characters,
// a tilde and a number. The real FLOORP~1.PCX holds its name, so floorplan.pcx takes ~2 and
// floorplan2.pcx ~3. In "my picture.jpeg" the space is dropped and the extension cut, giving
// MYPICT~1.JPE; the plus in a+b.pcx turns into an underscore.
TEST_F(DosPaths, HostNamesShowUpperCaseAndAliased) {
  writeHost(root / "Cat.Pcx", "cat");
  writeHost(root / "floorplan.pcx", "one");
  writeHost(root / "floorplan2.pcx", "two");
  writeHost(root / "FLOORP~1.PCX", "literal");   // a real 8.3 name keeps its name
  writeHost(root / "my picture.jpeg", "jpeg");
  writeHost(root / "a+b.pcx", "plus");
  writeHost(root / "noext.", "dot");
  // The longest 8.3 names and their neighbours one character longer.
  writeHost(root / "abcdefgh.pcx", "eight");
  writeHost(root / "abcdefghi.pcx", "nine");
  writeHost(root / "x.abc", "three");
  writeHost(root / "y.abcd", "four");
  std::vector<std::string> names = namesFound("C:\\*.*", 0x1F);
  // Sorting keeps the comparison independent of the order in which the search returns the names.
  std::sort(names.begin(), names.end());
  const std::vector<std::string> expected = {"ABCDEFGH.PCX", "ABCDEF~1.PCX", "A_B~1.PCX",    "CAT.PCX",
                                             "FLOORP~1.PCX", "FLOORP~2.PCX", "FLOORP~3.PCX", "MYPICT~1.JPE",
                                             "NOEXT~1",      "X.ABC",        "Y~1.ABC"};
  EXPECT_EQ(names, expected);
  // Opening a name resolves back to its host file, in any case.
  EXPECT_EQ(readDos("c:\\cat.PCX"), "cat");
  EXPECT_EQ(readDos("C:\\FLOORP~1.PCX"), "literal");
  EXPECT_EQ(readDos("C:\\FLOORP~2.PCX"), "one");
  EXPECT_EQ(readDos("C:\\floorp~3.pcx"), "two");
  EXPECT_EQ(readDos("C:\\MYPICT~1.JPE"), "jpeg");
  EXPECT_EQ(readDos("C:\\NOEXT~1"), "dot");
  EXPECT_EQ(readDos("C:\\ABCDEFGH.PCX"), "eight");
  EXPECT_EQ(readDos("C:\\ABCDEF~1.PCX"), "nine");
  EXPECT_EQ(readDos("C:\\X.ABC"), "three");
  EXPECT_EQ(readDos("C:\\Y~1.ABC"), "four");
  // The aliases stay put when the program adds files.
  int h = -1;
  ASSERT_EQ(dosCreate("C:\\NEW.PCX", 0, h), 0);
  dosClose(h);
  EXPECT_EQ(readDos("C:\\FLOORP~3.PCX"), "two");
  EXPECT_TRUE(std::filesystem::exists(root / "NEW.PCX")) << "a created file keeps its DOS name on the host";
}

// The whole stem stays within eight characters, so a two-digit number costs one more letter:
// FLOORP~9 is followed by FLOOR~10. Numbers follow the sorted text of the host names and not their
// numeric value, which is why floorplan10 is ~2 and floorplan2 only ~4.
TEST_F(DosPaths, AliasNumbersGrowIntoTheName) {
  for (int i = 1; i <= 11; ++i) writeHost(root / ("floorplan" + std::to_string(i) + ".pcx"), std::to_string(i));
  // Sorted host names: floorplan1, floorplan10, floorplan11, floorplan2 ... floorplan9.
  struct Case {
    const char* alias;
    const char* content;
  };
  const Case cases[] = {{"FLOORP~1.PCX", "1"}, {"FLOORP~2.PCX", "10"}, {"FLOORP~3.PCX", "11"},
                        {"FLOORP~4.PCX", "2"}, {"FLOORP~9.PCX", "7"},  {"FLOOR~10.PCX", "8"},
                        {"FLOOR~11.PCX", "9"}};
  for (const Case& c : cases) EXPECT_EQ(readDos((std::string("C:\\") + c.alias).c_str()), c.content) << c.alias;
  EXPECT_EQ(namesFound("C:\\*.PCX", 0).size(), 11u);
}

TEST_F(DosPaths, TwoHostSpellingsOfOneName) {
  writeHost(root / "cat.pcx", "lower");
  writeHost(root / "CAT.PCX", "upper");
  std::vector<std::string> names = namesFound("C:\\*.*", 0);
  // Must be an ASSERT, because both elements are indexed below.
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(readDos("C:\\CAT.PCX"), "upper");
  // The second name is taken from the listing, so the test does not fix how the alias is spelled,
  // only that it opens the other file.
  std::string other83 = names[0] == "CAT.PCX" ? names[1] : names[0];
  EXPECT_EQ(readDos(("C:\\" + other83).c_str()), "lower");
}

// DOS attributes are derived from the host: a leading dot makes a file hidden, a missing write
// permission makes it read-only. Files carry the archive bit, directories do not.
TEST_F(DosPaths, Attributes) {
  writeHost(root / "plain.pcx", "p");
  writeHost(root / "locked.pcx", "l");
  writeHost(root / ".hidden", "h");
  std::filesystem::create_directories(root / "sub");
  std::filesystem::permissions(root / "locked.pcx", std::filesystem::perms::owner_read);
  struct Case {
    const char* name;
    uint8_t attribute;
  };
  const Case cases[] = {
      {"C:\\PLAIN.PCX", AttrArchive},
      {"C:\\LOCKED.PCX", AttrArchive | AttrReadOnly},
      {"C:\\HIDDEN~1", AttrArchive | AttrHidden},
      {"C:\\SUB", AttrDirectory},
  };
  for (const Case& c : cases) {
    FindData f;
    ASSERT_EQ(dosFindFirst(c.name, 0x1F, f), 0) << c.name;
    EXPECT_EQ(f.attribute, c.attribute) << c.name;
    dosFindClose(f);
  }
}

// Files another user owns, as an ordinary user sees them: a file the host will
// not let him write is read-only, while a directory he cannot write stays a
// plain directory, so he can still walk through folders he may only read.
TEST_F(DosPaths, WhatTheHostRefusesAnOrdinaryUser) {
  if (!canBecomeNobody()) GTEST_SKIP() << "needs root to hand the files to another user";
  writeHost(root / "theirs.pcx", "t");
  std::filesystem::create_directories(root / "THEIRS");
  namespace fs = std::filesystem;
  const fs::perms shared = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec;
  // The other user has to pass through the parent and the root to reach the files; otherwise the
  // lookups would fail for that reason and not for the one under test.
  fs::permissions(root.parent_path(), shared);
  fs::permissions(root, shared);
  fs::permissions(root / "THEIRS", shared);
  fs::permissions(root / "theirs.pcx", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                           fs::perms::others_read);
  // The callback gathers its answers in a string and the comparison is made outside it, so one
  // mismatch shows all three results together.
  const std::string seen = answerAsNobody([] {
    std::string out;
    for (const char* name : {"C:\\THEIRS.PCX", "C:\\THEIRS"}) {
      FindData f;
      const uint16_t code = dosFindFirst(name, 0x1F, f);
      out += std::string(name) + "=" + (code == 0 ? std::to_string(f.attribute) : "code " + std::to_string(code)) + " ";
      dosFindClose(f);
    }
    int h = -1;
    out += "write=" + std::to_string(dosOpen("C:\\THEIRS.PCX", OpenWrite, h));
    return out;
  });
  // 33 is 32 for archive plus 1 for read-only, and 5 is the DOS code for access denied.
  EXPECT_EQ(seen, "C:\\THEIRS.PCX=33 C:\\THEIRS=16 write=5") << "33 = archive + read-only, 16 = directory";
}

// Tries to leave the drive by dots and by symbolic links, for reading and for creating, then
// checks that links staying inside still work.
TEST_F(DosPaths, NothingLeavesTheDrive) {
  writeHost(outside / "secret.pcx", "secret");
  std::filesystem::create_directories(root / "inside");
  writeHost(root / "inside" / "ok.pcx", "ok");
  std::filesystem::create_symlink(outside, root / "out");
  std::filesystem::create_symlink(outside / "secret.pcx", root / "leak.pcx");
  std::filesystem::create_symlink(root / "inside", root / "alias");
  std::filesystem::create_symlink(root / "inside" / "ok.pcx", root / "good.pcx");
  std::filesystem::create_symlink(root / "loop", root / "loop");
  std::filesystem::create_symlink(root / "gone.pcx", root / "dangle.pcx");
  // A folder beside the drive whose name begins with the drive's own.
  const std::filesystem::path sibling = root.string() + "2";
  // The sibling's path is the root's with "2" appended, so a check that compared only the leading
  // text of the two paths would take it for a part of the drive.
  writeHost(sibling / "secret.pcx", "secret");
  std::filesystem::create_symlink(sibling, root / "near");
  std::filesystem::create_symlink(sibling / "secret.pcx", root / "nearleak.pcx");
  int h = -1;
  struct Case {
    const char* path;
    uint16_t code;
  };
  // The code depends on where the bad link stands. As a directory on the way it gives path not
  // found, as the last name access denied; LOOP, a link to itself, shows both.
  const Case refused[] = {
      {"C:\\OUT\\SECRET.PCX", DosPathNotFound},
      {"C:\\LEAK.PCX", DosAccessDenied},
      {"C:\\..\\OUTSIDE\\SECRET.PCX", DosPathNotFound},
      {"C:\\INSIDE\\..\\..\\OUTSIDE\\SECRET.PCX", DosPathNotFound},
      {"D:\\..\\OUTSIDE\\SECRET.PCX", DosPathNotFound},
      {"C:\\LOOP", DosAccessDenied},
      {"C:\\LOOP\\X", DosPathNotFound},
      {"C:\\DANGLE.PCX", DosAccessDenied},
      {"C:\\NEAR\\SECRET.PCX", DosPathNotFound},
      {"C:\\NEARLEAK.PCX", DosAccessDenied},
  };
  for (const Case& c : refused) {
    EXPECT_EQ(dosOpen(c.path, OpenRead, h), c.code) << c.path;
    // Creating must give the same code as opening. DANGLE.PCX matters here, since a create that
    // followed the link would make gone.pcx on the host.
    EXPECT_EQ(dosCreate(c.path, 0, h), c.code) << c.path;
  }
  EXPECT_EQ(readHost(outside / "secret.pcx"), "secret") << "a refused create must not truncate";
  EXPECT_EQ(readHost(sibling / "secret.pcx"), "secret") << "a refused create must not truncate";
  // Links that stay inside the drive work as the things they point at.
  EXPECT_EQ(readDos("C:\\ALIAS\\OK.PCX"), "ok");
  EXPECT_EQ(readDos("C:\\GOOD.PCX"), "ok");
  // Links leading out are not even listed.
  std::vector<std::string> names = namesFound("C:\\*.*", 0x1F);
  std::sort(names.begin(), names.end());
  // The looping and dangling links are missing from the listing too, along with those that lead
  // out.
  EXPECT_EQ(names, (std::vector<std::string>{"ALIAS", "GOOD.PCX", "INSIDE"}));
}

TEST_F(DosPaths, ForbiddenCharactersNeverReachTheHost) {
  const char* names[] = {"C:\\A/B.PCX", "C:\\A:B.PCX", "C:\\A<B", "C:\\A>B", "C:\\A?B", "C:\\A*B",
                         "C:\\A B",     "C:\\A+B",     "C:\\A,B", "C:\\A;B", "C:\\A=B", "C:\\A[B]",
                         "C:\\A\tB",    "C:\\\x80X"};
  for (const char* name : names) {
    int h = -1;
    uint16_t code = dosCreate(name, 0, h);
    // Either code is accepted for a forbidden character, but making a directory must then answer
    // exactly as creating a file did.
    EXPECT_TRUE(code == DosPathNotFound || code == DosFileNotFound) << name << " gave " << code;
    EXPECT_EQ(dosMkDir(name), code) << name;
  }
  // Still empty after every attempt, so no name was created under a changed spelling either.
  EXPECT_TRUE(std::filesystem::is_empty(root));
}

// A device name counts in either case, with an extension, on any mapped drive and even below a
// directory that does not exist. Bit 0x80 of the device information tells a device from a file.
TEST_F(DosPaths, DeviceNamesAnywhere) {
  uint16_t info = 0;
  const char* paths[] = {"LPT1", "C:\\LPT1.TXT", "c:\\nowhere\\lpt1", "D:\\prn.pcx", "nul"};
  for (const char* path : paths) {
    int h = -1;
    ASSERT_EQ(dosOpen(path, OpenWrite, h), 0) << path;
    ASSERT_EQ(dosGetDeviceInfo(h, info), 0);
    EXPECT_TRUE(info & 0x80) << path << " is a device";
    dosClose(h);
  }
  // The names were opened for writing, so a file left here would mean one was taken for an
  // ordinary name.
  EXPECT_TRUE(std::filesystem::is_empty(root));
}

// The directory goes after the drives were mapped, so D: is still a known drive and opening
// reports it as not ready, not as invalid. For the search any failure code will do.
TEST_F(DosPaths, DriveWhoseDirectoryHasGone) {
  std::filesystem::remove_all(other);
  int h = -1;
  EXPECT_EQ(dosOpen("D:\\X.PCX", OpenRead, h), DosDriveNotReady);
  FindData f;
  EXPECT_NE(dosFindFirst("D:\\*.*", 0x1F, f), 0);
}

}  // namespace
