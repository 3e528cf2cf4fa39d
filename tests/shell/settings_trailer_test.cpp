// The settings kept between runs: the trailer after the program file's image
// (where it lies, its first and later writes, the time stamp, a read-only or
// broken file) and the configuration file used when there is no program file.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos/dos.h"
#include "scratch_dir.h"
#include "shell/settings_trailer.h"
#include "ui/printer_choice.h"

namespace {

struct Settings {
  int orientation, printer, port;
  bool operator==(const Settings&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Settings& s) {
  return out << "{" << s.orientation << ", " << s.printer << ", " << s.port << "}";
}

constexpr Settings Defaults = {0, -1, 0};

Settings current() { return {printOrientation, printerIndex, printerPort}; }
void choose(const Settings& s) {
  printOrientation = s.orientation;
  printerIndex = s.printer;
  printerPort = s.port;
}

std::string words(const Settings& s) {
  std::string out;
  for (int v : {s.orientation, s.printer, s.port}) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
  }
  return out;
}

// A program file: header words at 2 and 4, filler up to size bytes.
std::string programFile(uint16_t lastPage, uint16_t pages, size_t size) {
  std::string bytes(size, '\x90');
  bytes.replace(0, 6, std::string{'M', 'Z', static_cast<char>(lastPage & 0xFF), static_cast<char>(lastPage >> 8),
                                   static_cast<char>(pages & 0xFF), static_cast<char>(pages >> 8)});
  return bytes;
}

class SettingsTrailer : public ::testing::Test {
 protected:
  std::filesystem::path dir, exe, config;

  void SetUp() override {
    dir = makeScratchDir("settings");
    ASSERT_FALSE(dir.empty());
    std::filesystem::create_directories(dir / "c");
    exe = dir / "c" / "VANTOLY.EXE";
    config = dir / "config" / "nested";
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    char error[256] = {};
    ASSERT_TRUE(dosInit(("C=" + (dir / "c").string()).c_str(), error, sizeof error)) << error;
    choose(Defaults);
  }
  void TearDown() override {
    dosShutdown();
    ::unsetenv("XDG_CONFIG_HOME");
    choose(Defaults);
    removeScratchDir(dir);
  }
  static void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  // The program file with a time stamp of its own, as an installed program has.
  void install(const std::string& bytes, mode_t mode = 0644) {
    std::filesystem::permissions(exe, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
    writeFile(exe, bytes);
    std::filesystem::last_write_time(exe, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1000));
    ::chmod(exe.c_str(), mode);
  }
  static std::string dosStamp() {
    FindData f;
    if (dosFindFirst("VANTOLY.EXE", AttrArchive, f) != 0) return "<none>";
    dosFindClose(f);
    return std::to_string(f.date) + "/" + std::to_string(f.time);
  }
  // Reads at start-up, returns what was taken and what stderr said.
  static Settings readCapturing(std::string& err) {
    ::testing::internal::CaptureStderr();
    readSettingsTrailer();
    err = ::testing::internal::GetCapturedStderr();
    return current();
  }
  static bool writeCapturing(std::string& err) {
    ::testing::internal::CaptureStderr();
    bool ok = writeSettingsTrailer();
    err = ::testing::internal::GetCapturedStderr();
    return ok;
  }
  std::error_code ignored;
};

TEST(SettingsImage, EndFromHeaderWords) {
  EXPECT_EQ(imageEnd(100, 3), 2u * 512 + 100);
  EXPECT_EQ(imageEnd(0, 2), 2u * 512) << "0 bytes in the last page: whole pages";
  EXPECT_EQ(imageEnd(511, 0xFFFF), 0xFFFEu * 512 + 511);
}

// A value outside its range gives that setting's default; the others are taken.
TEST(SettingsImage, ValuesOutsideTheirRangesGiveDefaults) {
  const struct { Settings stored, taken; } cases[] = {
      {{1, 14, 4}, {1, 14, 4}}, {{0, -1, 0}, {0, -1, 0}}, {{2, 3, 1}, {0, 3, 1}},
      {{1, 15, 1}, {1, -1, 1}}, {{1, -2, 5}, {1, -1, 0}}, {{-1, 3, -1}, {0, 3, 0}},
      {{0x7FFF, 0x7FFF, 0x7FFF}, Defaults},
  };
  for (const auto& c : cases) {
    std::string bytes = words(c.stored);
    takeSettings(reinterpret_cast<const uint8_t*>(bytes.data()));
    EXPECT_EQ(current(), c.taken) << c.stored;
  }
}

// Where the trailer lies and what the first and later runs do to the file.
TEST_F(SettingsTrailer, ReadAndWriteAtTheImageEnd) {
  const struct {
    const char* what;
    uint16_t lastPage, pages;
    std::string after;      // bytes after the image
    Settings read;          // what start-up takes
    Settings chosen;        // what the run leaves for the exit
  } cases[] = {
      {"exactly the image", 100, 3, "", Defaults, Defaults},
      {"0 bytes in the last page", 0, 2, words({1, 3, 1}), {1, 3, 1}, {0, 7, 4}},
      {"a trailer of three bytes", 17, 1, "\x01\x00\x03", Defaults, {1, 3, 1}},
      {"values out of range", 0, 1, words({2, 15, 5}), Defaults, Defaults},
  };
  for (const auto& c : cases) {
    uint32_t end = imageEnd(c.lastPage, c.pages);
    std::string image = programFile(c.lastPage, c.pages, end);
    install(image + c.after);
    const std::string stamp = dosStamp();
    choose(Defaults);
    std::string err;
    EXPECT_EQ(readCapturing(err), c.read) << c.what;
    EXPECT_EQ(err, "") << c.what;
    choose(c.chosen);
    EXPECT_TRUE(writeCapturing(err)) << c.what << ": " << err;
    EXPECT_EQ(readHostFile(exe), image + words(c.chosen)) << c.what;
    EXPECT_EQ(dosStamp(), stamp) << c.what << ": the program file keeps its date and time";
    EXPECT_FALSE(std::filesystem::exists(config)) << c.what << ": the program file wins";
  }
}

// Printer 3 on port 1, chosen in one run, is there in the next.
TEST_F(SettingsTrailer, ChoiceOfOneRunIsThereInTheNext) {
  install(programFile(0, 4, 2048));
  const std::string stamp = dosStamp();
  readSettingsTrailer();
  EXPECT_EQ(current(), Defaults);
  choose({1, 3, 1});
  ASSERT_TRUE(writeSettingsTrailer());
  choose(Defaults);
  readSettingsTrailer();
  EXPECT_EQ(current(), (Settings{1, 3, 1}));
  ASSERT_TRUE(writeSettingsTrailer());
  EXPECT_EQ(std::filesystem::file_size(exe), 2048u + 6) << "later runs overwrite the trailer";
  EXPECT_EQ(dosStamp(), stamp);
}

// A program file the program may not write still gives its settings; at exit
// nothing is written and one line says why.
TEST_F(SettingsTrailer, ReadOnlyProgramFile) {
  const std::string bytes = programFile(0, 2, 1024) + words({1, 5, 3});
  install(bytes, 0444);
  std::string err;
  EXPECT_EQ(readCapturing(err), (Settings{1, 5, 3}));
  EXPECT_EQ(err, "");
  choose({0, 2, 2});
  EXPECT_FALSE(writeCapturing(err));
  EXPECT_EQ(readHostFile(exe), bytes);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_NE(err.find("VANTOLY.EXE"), std::string::npos) << err;
  EXPECT_NE(err.find("read-only"), std::string::npos) << err;
  EXPECT_FALSE(std::filesystem::exists(config)) << "no configuration file instead";
}

// Any failure at exit leaves the program file as it was, time stamp included,
// and says so; a file that is no program file is never written.
TEST_F(SettingsTrailer, FailuresAtExitLeaveTheFileAsItWas) {
  const struct {
    const char* what;
    std::string bytes;
    void (*inject)();
  } cases[] = {
      {"disk full on a first write", programFile(0, 2, 1024), [] { dosInjectWriteFailure(1, DosDiskFull); }},
      {"part of a first write", programFile(0, 2, 1024), [] { dosInjectShortWrite(1, 2); }},
      {"write fault over a trailer", programFile(0, 2, 1024) + words({1, 3, 1}),
       [] { dosInjectWriteFailure(1, DosWriteFault); }},
      {"header claims more than the file holds", programFile(0, 9, 1024), [] {}},
      {"no program file", "just some text, not a program", [] {}},
      {"shorter than a header", "MZ", [] {}},
      {"no pages", programFile(0, 0, 600), [] {}},
      {"data after the trailer", programFile(300, 2, 812) + words({1, 14, 2}) + "overlay", [] {}},
  };
  for (const auto& c : cases) {
    install(c.bytes);
    const std::string stamp = dosStamp();
    choose({1, 9, 2});
    c.inject();
    std::string err;
    EXPECT_FALSE(writeCapturing(err)) << c.what;
    dosInjectWriteFailure(0, 0);
    dosInjectShortWrite(0, 0);
    EXPECT_EQ(readHostFile(exe), c.bytes) << c.what;
    EXPECT_EQ(dosStamp(), stamp) << c.what;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.what << ": " << err;
    EXPECT_EQ(peekResultCode(), 0) << c.what << ": no error left for the next operation";
  }
}

// The settings are read from a program file that holds more than its image and
// a trailer, though at exit it is left alone; one with a ZM signature counts too.
TEST_F(SettingsTrailer, OtherProgramFilesAreRead) {
  const struct { const char* what; std::string bytes; } cases[] = {
      {"data after the trailer", programFile(300, 2, 812) + words({1, 14, 2}) + "overlay"},
      {"ZM signature", "ZM" + programFile(300, 2, 812).substr(2) + words({1, 14, 2})},
  };
  for (const auto& c : cases) {
    install(c.bytes);
    choose(Defaults);
    std::string err;
    EXPECT_EQ(readCapturing(err), (Settings{1, 14, 2})) << c.what;
    EXPECT_EQ(err, "") << c.what;
  }
}

// A broken program file at start-up leaves the defaults and says why.
TEST_F(SettingsTrailer, BrokenProgramFileAtStartUp) {
  for (const std::string& bytes : {std::string("not a program"), programFile(0, 9, 1024)}) {
    install(bytes + words({1, 3, 1}));
    choose(Defaults);
    std::string err;
    EXPECT_EQ(readCapturing(err), Defaults);
    EXPECT_NE(err.find("VANTOLY.EXE"), std::string::npos) << err;
  }
}

// Without a program file the six bytes live in the configuration folder.
TEST_F(SettingsTrailer, ConfigurationFileStandsIn) {
  const std::filesystem::path file = config / "vantoly" / "settings";
  choose({1, 3, 1});
  std::string err;
  ASSERT_TRUE(writeCapturing(err)) << err;
  EXPECT_EQ(readHostFile(file), words({1, 3, 1})) << "folders made, file written";
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1)
      << "nothing but the settings left in the folder";
  choose(Defaults);
  EXPECT_EQ(readCapturing(err), (Settings{1, 3, 1}));

  const struct { const char* what; std::string bytes; Settings read; } cases[] = {
      {"out of range", words({3, 20, 9}), Defaults},
      {"one value out of range", words({1, 4, 7}), (Settings{1, 4, 0})},
      {"too short", words({1, 3, 1}).substr(0, 5), Defaults},
      {"empty", "", Defaults},
  };
  for (const auto& c : cases) {
    writeFile(file, c.bytes);
    choose(Defaults);
    EXPECT_EQ(readCapturing(err), c.read) << c.what;
    EXPECT_EQ(err, "") << c.what;
  }
}

TEST_F(SettingsTrailer, ConfigurationFolderFromHome) {
  const char* oldHome = std::getenv("HOME");
  const std::string savedHome = oldHome ? oldHome : "";
  const std::string home = (dir / "home").string();
  ::setenv("HOME", home.c_str(), 1);
  for (const char* xdg : {"", "relative/path"}) {   // both ignored
    ::setenv("XDG_CONFIG_HOME", xdg, 1);
    choose({1, 2, 3});
    std::string err;
    EXPECT_TRUE(writeCapturing(err)) << xdg << ": " << err;
    EXPECT_EQ(readHostFile(dir / "home" / ".config" / "vantoly" / "settings"), words({1, 2, 3})) << xdg;
    std::filesystem::remove_all(dir / "home");
  }
  if (oldHome) ::setenv("HOME", savedHome.c_str(), 1);
  else ::unsetenv("HOME");
}

TEST_F(SettingsTrailer, ConfigurationFileThatCannotBeWritten) {
  writeFile(config / "vantoly", "a file where the folder should be");
  choose({1, 3, 1});
  std::string err;
  EXPECT_FALSE(writeCapturing(err));
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  EXPECT_EQ(readHostFile(config / "vantoly"), "a file where the folder should be");
}

}  // namespace
