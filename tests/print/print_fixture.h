// A machine for the printer engine's tests: program heap, DOS layer, expanded
// memory and LPT1/COM1 writing to files in a throw-away host directory.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/ems/ems.h"
#include "platform/machine/machine.h"
#include "platform/memory/heap.h"
#include "platform/ports/ports.h"
#include "print/printer_graphics.h"
#include "scratch_dir.h"

using Bytes = std::vector<uint8_t>;

inline Bytes bytes(std::initializer_list<uint8_t> list) { return Bytes(list); }
// The length stops at the first NUL, so sequences holding zero bytes have to be built with bytes()
// instead.
inline Bytes text(const char* s) { return Bytes(s, s + std::char_traits<char>::length(s)); }
inline Bytes repeat(const Bytes& b, int times) {
  Bytes out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), b.begin(), b.end());
  return out;
}
// The left operand is taken by value, so chained sums build on a copy and leave shared constants
// unchanged.
inline Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// How often `needle` occurs in `hay`.
inline int occurrences(const Bytes& hay, const Bytes& needle) {
  int n = 0;
  // Adding on the left keeps the unsigned bound from wrapping when the needle is longer than the
  // data. Stepping by one counts overlapping matches: 00 00 occurs twice in 00 00 00.
  for (size_t i = 0; i + needle.size() <= hay.size(); ++i)
    if (std::equal(needle.begin(), needle.end(), hay.begin() + static_cast<ptrdiff_t>(i))) ++n;
  return n;
}
inline std::string hex(const Bytes& b) {
  std::string s;
  // Two digits, a space and the terminator fill the four bytes exactly.
  char buf[4];
  for (uint8_t v : b) {
    std::snprintf(buf, sizeof buf, "%02X ", v);
    s += buf;
  }
  return s;
}

class PrintMachine : public ::testing::Test {
 protected:
  std::filesystem::path base;
  std::filesystem::path lpt1, com1;
  MachineConfig config;

  void SetUp() override {
    base = makeScratchDir("print");
    // A fatal failure in SetUp keeps the test body from running.
    ASSERT_FALSE(base.empty());
    lpt1 = base / "lpt1.out";
    com1 = base / "com1.out";
    heapInit(8u << 20);
    char error[256] = {};
    std::string map = "C=" + base.string();
    ASSERT_TRUE(dosInit(map.c_str(), error, sizeof error)) << error;
    ::setenv("VANTOLY_LPT1", lpt1.c_str(), 1);
    ::setenv("VANTOLY_COM1", com1.c_str(), 1);
    // Comes after the variables are set; a test that changes them or `config` calls it again for
    // the change to count.
    startDevices();
  }
  void TearDown() override {
    // Teardown runs backwards through SetUp, the page going first while its memory and port are
    // still up.
    closePage();
    portsStop();
    emsStop();
    dosShutdown();
    ::unsetenv("VANTOLY_LPT1");
    ::unsetenv("VANTOLY_COM1");
    removeScratchDir(base);
  }
  // Brings ports, expanded memory and the engine up again with `config`.
  void startDevices() {
    portsStart(config);
    emsStart(config);
    initPrinterGraphics();
  }
  static Bytes readFile(const std::filesystem::path& path) {
    // Pushes out pending port output first, so the file holds everything sent so far.
    portsFlush();
    const std::string all = readHostFile(path);
    return Bytes(all.begin(), all.end());
  }
  Bytes printed() { return readFile(lpt1); }
  // Opens a page, asserting that it opened.
  static void open(uint16_t printer, uint16_t resolution, uint16_t orientation, uint16_t memory,
                   double width, double height) {
    openPage(printer, resolution, orientation, memory, width, height);
    // A failed assertion returns from this helper only; the calling test carries on.
    ASSERT_EQ(printerGraphicsResult(), 0) << "printer " << printer << " resolution " << resolution;
  }
};
