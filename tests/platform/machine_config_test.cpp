// Tests of the machine settings parser: every key, the defaults that follow the adapter, and bad values.
#include <gtest/gtest.h>

#include <string>

#include "platform/machine/machine.h"

namespace {

// Feeds setting texts to parseMachineConfig and compares the filled MachineConfig and the error
// text. Accepted texts are checked field by field, so a key that disturbs another setting shows up
// as well. Refused texts must return false, name the culprit in the message and leave the caller's
// settings as they were.
struct Good {
  const char* text;
  AdapterKind kind;
  int dcc;
  int egaSwitch;
  bool mouse;
  size_t memoryKb;
  int emsPages;
  int emsFree;
};

TEST(MachineConfig, AcceptsEveryKey) {
  // The display code follows the adapter unless dcc is given: 0x08 for vga, 0x0C for mcga, -1 for
  // the others. An explicit dcc wins even when it comes before the adapter, as in
  // "dcc=0Bh,adapter=ega", so the default can only be settled once the whole text is read. Case,
  // spaces around names and values, and empty entries between commas are ignored, and a repeated
  // key takes its last value.
  const Good cases[] = {
      {"", AdapterKind::Vga, 0x08, 9, true, 16384, 512, -1},
      {"adapter=ega", AdapterKind::Ega, -1, 9, true, 16384, 512, -1},
      {"adapter=ega64,egaswitch=6", AdapterKind::Ega64, -1, 6, true, 16384, 512, -1},
      {"adapter=cga", AdapterKind::Cga, -1, 9, true, 16384, 512, -1},
      {"adapter=mcga", AdapterKind::Mcga, 0x0C, 9, true, 16384, 512, -1},
      {"adapter=none", AdapterKind::None, -1, 9, true, 16384, 512, -1},
      {"adapter=vga,dcc=07", AdapterKind::Vga, 0x07, 9, true, 16384, 512, -1},
      {"dcc=0Bh,adapter=ega", AdapterKind::Ega, 0x0B, 9, true, 16384, 512, -1},
      {"adapter=vga,dcc=none", AdapterKind::Vga, -1, 9, true, 16384, 512, -1},
      {"mouse=no,memory=512", AdapterKind::Vga, 0x08, 9, false, 512, 512, -1},
      {" ADAPTER = EGA , Mouse=Yes ", AdapterKind::Ega, -1, 9, true, 16384, 512, -1},
      {"ems=no", AdapterKind::Vga, 0x08, 9, true, 16384, -1, -1},
      {"ems=60,emsfree=40", AdapterKind::Vga, 0x08, 9, true, 16384, 60, 40},
      {"memory=1,memory=2", AdapterKind::Vga, 0x08, 9, true, 2, 512, -1},
      {"adapter=ega,,mouse=no,", AdapterKind::Ega, -1, 9, false, 16384, 512, -1},
  };
  for (const Good& c : cases) {
    MachineConfig config;
    // Filled beforehand so that the check for an empty message proves that success clears it.
    char error[200] = "x";
    ASSERT_TRUE(parseMachineConfig(c.text, config, error, sizeof error)) << c.text << ": " << error;
    EXPECT_EQ(error[0], '\0');
    EXPECT_EQ(config.adapter.kind, c.kind) << c.text;
    EXPECT_EQ(config.adapter.displayCombination, c.dcc) << c.text;
    EXPECT_EQ(config.adapter.egaSwitch, c.egaSwitch) << c.text;
    EXPECT_EQ(config.mouse, c.mouse) << c.text;
    EXPECT_EQ(config.memoryKb, c.memoryKb) << c.text;
    EXPECT_EQ(config.emsPages, c.emsPages) << c.text;
    EXPECT_EQ(config.emsFreePages, c.emsFree) << c.text;
  }
}

TEST(MachineConfig, PrinterStatusBytes) {
  MachineConfig config;
  char error[200];
  ASSERT_TRUE(parseMachineConfig("lpt1status=90,lpt3status=08h", config, error, sizeof error)) << error;
  // The digits are read as hexadecimal, with or without a trailing h, and printer 1 is index 0. A
  // printer not named stays at -1, which no status byte can equal.
  EXPECT_EQ(config.lptStatus[0], 0x90);
  EXPECT_EQ(config.lptStatus[1], -1);
  EXPECT_EQ(config.lptStatus[2], 0x08);
}

TEST(MachineConfig, RefusesBadSettingsAndNamesThem) {
  struct Bad {
    const char* text;
    const char* named;   // the message must point at this
  };
  // Several values lie just past a limit: egaswitch 16, and an lpt2status of hexadecimal 100,
  // which no longer fits a byte. emsfree=11 is refused only because ems=10 provides fewer pages, a
  // check that needs both keys.
  const Bad cases[] = {
      {"adapter=herc", "herc"},     {"adapter", "adapter"},        {"dcc=123", "dcc"},
      {"dcc=zz", "zz"},             {"egaswitch=16", "egaswitch"}, {"egaswitch=-1", "egaswitch"},
      {"mouse=maybe", "maybe"},     {"memory=0", "memory"},        {"memory=12k", "memory"},
      {"memory=99999999999", "memory"}, {"ems=3000", "ems"},       {"emsfree=x", "emsfree"},
      {"ems=10,emsfree=11", "emsfree"}, {"lpt2status=100", "lpt2status"}, {"colour=red", "colour"},
      {"=vga", "="},
  };
  for (const Bad& c : cases) {
    MachineConfig config;
    // A value that differs from the default of 16384, so both a partial write and a reset to
    // defaults would be noticed.
    config.memoryKb = 77;
    char error[200] = {};
    EXPECT_FALSE(parseMachineConfig(c.text, config, error, sizeof error)) << c.text;
    EXPECT_NE(std::string(error).find(c.named), std::string::npos) << c.text << " gave: " << error;
    EXPECT_EQ(config.memoryKb, 77u) << "a refused text must leave the settings alone: " << c.text;
  }
}

}  // namespace
