// Error texts: the code table, unknown codes, and the result code read once.
#include <gtest/gtest.h>

#include <string>

#include "platform/dos/dos.h"
#include "ui/error_text.h"

namespace {

TEST(ErrorText, TextOfEachKindOfCode) {
  struct Case {
    uint16_t code;
    const char* text;
  };
  // Neighbours of the known codes are included, such as 99, 107, 149 and 163, so a range that
  // reaches one code too far shows up.
  const Case cases[] = {
      {1, "Invalid function number."},   {2, "File not found."},
      {17, "Cannot rename across drives."}, {100, "Disk read error."},
      {101, "Disk full."},               {106, "Invalid numeric format."},
      {150, "Disk is write-protected."}, {152, "Drive not ready."},
      {159, "Printer out of paper."},    {162, "Hardware failure."},
      {200, "Division by zero."},        {207, "Invalid floating point operation."},
      {209, "Overlay file read error."},
      // Gaps in the table and everything past it.
      {7, "Unknown Error."},   {11, "Unknown Error."},  {13, "Unknown Error."},
      {18, "Unknown Error."},  {99, "Unknown Error."},  {107, "Unknown Error."},
      {149, "Unknown Error."}, {163, "Unknown Error."}, {199, "Unknown Error."},
      {210, "Unknown Error."}, {65535, "Unknown Error."},
  };
  for (const Case& c : cases) EXPECT_EQ(std::string(errorTextOf(c.code)), c.text) << c.code;
  // Runs past 209, the highest code given a text above, so the fallback text is measured too. Code
  // 0 stays out because it stands for no error and has an empty text.
  for (uint16_t code = 1; code < 300; ++code)
    EXPECT_LE(std::string(errorTextOf(code)).size(), static_cast<size_t>(ErrorTextMax)) << code;
}

TEST(ErrorText, ReadingTheCodeClearsIt) {
  // Drops any code an earlier test left pending.
  takeResultCode();
  setResultCode(DosFileNotFound);
  EXPECT_EQ(std::string(takeErrorText()), "File not found.");
  EXPECT_EQ(std::string(ErrorText), "File not found.");
  // Twice after one failure: the second read finds no code.
  EXPECT_EQ(std::string(takeErrorText()), "");
  // The second read also overwrites the stored text, so a caller that needs the message must use
  // it before asking again.
  EXPECT_EQ(ErrorText[0], '\0');
}

TEST(ErrorText, ZeroClearsAnEarlierText) {
  // Stores a text without any result code, so the read below finds code 0 and must not hand back
  // this old message.
  setErrorText("Disk full.");
  takeResultCode();
  EXPECT_EQ(std::string(takeErrorText()), "");
}

TEST(ErrorText, SetDirectlyIsCutTo35) {
  // Of these 40 digits the first 35 are kept, which is why the expected text ends in 4.
  setErrorText("0123456789012345678901234567890123456789");
  EXPECT_EQ(std::string(ErrorText), "01234567890123456789012345678901234");
  setErrorText(nullptr);
  EXPECT_EQ(ErrorText[0], '\0');
}

}  // namespace
