// A scratch folder as drive C: and a host shell file in it, for the tests of
// the host shell's service and of the program's link with it.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos/dos.h"
#include "platform/host_shell/host_shell.h"
#include "scratch_dir.h"

class HostShellFile : public ::testing::Test {
 protected:
  std::filesystem::path dir, file;
  void SetUp() override {
    dir = makeScratchDir("hostshell");
    ASSERT_FALSE(dir.empty());
    file = dir / "host";
    char error[256] = {};
    ASSERT_TRUE(dosInit(("C=" + dir.string()).c_str(), error, sizeof error)) << error;
  }
  void TearDown() override {
    hostShellStop();
    dosShutdown();
    removeScratchDir(dir);
  }
  void writeHost(const std::string& bytes) { std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes; }
  // Starts the shell on the file; error holds the message of a refusal.
  bool start(std::string& error) {
    char text[512] = {};
    bool ok = hostShellStart(file.c_str(), text, sizeof text);
    error = text;
    return ok;
  }
  void startHost(const std::string& bytes) {
    writeHost(bytes);
    std::string error;
    ASSERT_TRUE(start(error)) << error;
  }
};
