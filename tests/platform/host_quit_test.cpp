// Ending the program from the host (the window closed): the program's quit
// hook runs on a confirmed quit and only then.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/host/host.h"

namespace {

void sayKept() {
  std::fputs("settings kept\n", stderr);
  std::fflush(stderr);
}

TEST(HostQuitDeathTest, HookRunsOnAConfirmedQuitOnly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT({ hostSetQuitHook(sayKept); hostQuitProgram(0); }, ::testing::ExitedWithCode(0), "settings kept");
  EXPECT_EXIT(
      {
        hostSetQuitHook(sayKept);
        std::fputs("no hook\n", stderr);
        hostQuitProgram(250);
      },
      ::testing::ExitedWithCode(250), "^no hook\n$");
  EXPECT_EXIT({ hostSetQuitHook(nullptr); hostQuitProgram(0); }, ::testing::ExitedWithCode(0), "^$");
}

}  // namespace
