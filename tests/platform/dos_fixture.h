// A throw-away host directory mapped as DOS drive C: (and optionally D:) for the DOS layer's tests.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "scratch_dir.h"

// Each test gets its own scratch directory with three children: two become drives C: and D:, and
// the third lies beside them to catch paths that escape. SetUp makes the directories first and
// maps them afterwards, since dosInit refuses a missing one. The static helpers work from both
// sides: writeHost and readHost touch host files directly, while namesFound and readDos go through
// the DOS calls under test.
class DosDrives : public ::testing::Test {
 protected:
  std::filesystem::path root;    // drive C:
  std::filesystem::path other;   // drive D:
  std::filesystem::path outside; // beside the drives, never reachable

  void SetUp() override {
    base = makeScratchDir("dos");
    ASSERT_FALSE(base.empty());
    root = base / "c";
    other = base / "d";
    outside = base / "outside";
    std::filesystem::create_directories(root);
    std::filesystem::create_directories(other);
    std::filesystem::create_directories(outside);
    mapDrives();
    takeResultCode();
  }
  void TearDown() override {
    dosShutdown();
    removeScratchDir(base);
  }
  // May be called again within a test to map the same drives anew, as when the host's current
  // directory has changed. A failed assertion here ends this helper, not the caller.
  void mapDrives() {
    std::string map = "C=" + root.string() + ";D=" + other.string();
    char error[256] = {};
    ASSERT_TRUE(dosInit(map.c_str(), error, sizeof error)) << error;
  }
  static void writeHost(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string readHost(const std::filesystem::path& path) { return readHostFile(path); }
  // Every name a search shows, in order.
  static std::vector<std::string> namesFound(const char* pattern, uint8_t mask) {
    std::vector<std::string> names;
    FindData f;
    // A search that fails at once and one that matches nothing both give an empty list.
    for (uint16_t code = dosFindFirst(pattern, mask, f); code == 0; code = dosFindNext(f))
      names.push_back(f.name);
    return names;
  }
  static std::string readDos(const char* path) {
    int h = -1;
    // The text stands in for the contents, so a failed open shows up as a mismatch in the caller's
    // comparison.
    if (dosOpen(path, OpenRead, h) != 0) return "<cannot open>";
    std::string bytes;
    char block[512];
    uint16_t done = 0;
    while (dosRead(h, block, sizeof block, done) == 0 && done > 0) bytes.append(block, done);
    dosClose(h);
    return bytes;
  }

 private:
  std::filesystem::path base;
};
