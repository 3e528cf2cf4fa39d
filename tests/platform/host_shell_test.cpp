// The host menu shell behind interrupt 60h: the vector with and without a
// shell file, the two answers, and the block's write-back at exit.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/host_shell_fixture.h"

namespace {

class HostShell : public HostShellFile {
 protected:
  // Issues one request with the function number in AH and returns the pointer left in ES:BX. Nil
  // stands for no answer, whether the service was not reached or does not know the function.
  static uint8_t* call(uint8_t ah) {
    HostShellRegs regs;
    regs.ah = ah;
    hostShellInterrupt(regs);
    return regs.esbx;
  }
};

TEST_F(HostShell, NoFileMeansNilVector) {
  char error[64] = {};
  for (const char* path : {static_cast<const char*>(nullptr), ""}) {
    // Running without a shell file is a normal start and not an error, so the call succeeds and
    // only the vector shows the difference.
    ASSERT_TRUE(hostShellStart(path, error, sizeof error));
    EXPECT_EQ(dosGetVector(0x60), nullptr);
    EXPECT_EQ(call(2), nullptr);
    EXPECT_EQ(call(0), nullptr);
  }
}

TEST_F(HostShell, AnswersFromTheFileAndWritesChangesBack) {
  const std::string original = std::string("TfdeySem") + std::string("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
  writeHost(original);
  std::string error;
  ASSERT_TRUE(start(error)) << error;
  const uint8_t* vector = dosGetVector(0x60);
  ASSERT_NE(vector, nullptr);
  EXPECT_NE(vector[0], 0xCF) << "a handler, not an IRET";
  const uint8_t* signature = call(2);
  ASSERT_NE(signature, nullptr);
  EXPECT_EQ(std::memcmp(signature, "TfdeySem", 8), 0);
  uint8_t* block = call(0);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(std::memcmp(block, original.data() + 8, 8), 0);
  EXPECT_EQ(call(7), nullptr) << "an unknown function answers nothing";
  // The pointer leads to the service's own block, so a write through it is what hostShellStop
  // later finds changed and saves.
  block[6] = 0x55;
  EXPECT_EQ(readHostFile(file), original) << "written only at exit";
  hostShellStop();
  std::string expected = original;
  // The block follows the 8-byte signature in the file, so its byte 6 is byte 14 there.
  expected[8 + 6] = 0x55;
  EXPECT_EQ(readHostFile(file), expected);
  EXPECT_EQ(dosGetVector(0x60), nullptr);
}

TEST_F(HostShell, UnchangedBlockLeavesTheFileAlone) {
  writeHost("TfdeySem1234567");
  // Setting the time back five hours makes any rewrite show, even where file times are coarse. The
  // stamp is then read back, since the file system may round the time it was given.
  std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - std::chrono::hours(5));
  const auto stamp = std::filesystem::last_write_time(file);
  std::string error;
  ASSERT_TRUE(start(error)) << error;
  hostShellStop();
  EXPECT_EQ(std::filesystem::last_write_time(file), stamp);
}

TEST_F(HostShell, ShortBlockReadsAsPaddedAndIsWrittenWhole) {
  writeHost("TfdeySem\x01\x02");
  std::string error;
  ASSERT_TRUE(start(error)) << error;
  uint8_t* block = call(0);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block[1], 2);
  EXPECT_EQ(block[6], 0);
  hostShellStop();
  // The file grows from 10 bytes to 8 + 7 = 15 although the program changed nothing. The explicit
  // length is needed because the string would otherwise end at the first zero byte.
  EXPECT_EQ(readHostFile(file), std::string("TfdeySem\x01\x02\0\0\0\0\0", 15));
}

TEST_F(HostShell, BadFilesAreRefusedWithAMessage) {
  const struct { const char* what; bool present; std::string bytes; } cases[] = {
      {"missing", false, ""},
      {"shorter than a signature", true, "Tfdey"},
      {"too long", true, std::string("TfdeySem") + std::string(HostBlockMax + 1, 'x')},
  };
  for (const auto& c : cases) {
    // Removes the file of the case before, so that "missing" really finds none.
    std::filesystem::remove(file);
    if (c.present) writeHost(c.bytes);
    std::string error;
    EXPECT_FALSE(start(error)) << c.what;
    EXPECT_NE(error.find(file.string()), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(dosGetVector(0x60), nullptr) << c.what;
  }
  // Exactly HostBlockMax bytes are still accepted, one less than in the "too long" case. This
  // start also shows that earlier refusals do not block a later one.
  writeHost(std::string("TfdeySem") + std::string(HostBlockMax, 'x'));
  std::string error;
  EXPECT_TRUE(start(error)) << "the largest block: " << error;
}

// Another handler on the vector: the shell's service is not reached.
TEST_F(HostShell, VectorTakenByAnotherHandler) {
  writeHost("TfdeySem1234567");
  std::string error;
  ASSERT_TRUE(start(error)) << error;
  // Static, because TearDown stops the shell after this body has ended, with the vector still set
  // to these bytes.
  static const uint8_t iret[32] = {0xCF};
  dosSetVector(0x60, iret);
  EXPECT_EQ(call(2), nullptr);
}

}  // namespace
