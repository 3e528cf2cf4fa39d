// The error table and the current error text, fed by the result code the DOS layer and devices leave.
#include "ui/error_text.h"

#include <cstring>
#include "platform/dos/dos.h"

// Turns numeric result codes into short messages and keeps the current one in a shared buffer.
// takeErrorText fetches the pending code, has errorTextOf look it up and stores the text through
// setErrorText, which can also be called directly with a text of the caller's own. An empty buffer
// means there is nothing to report, and showErrorBox then returns without drawing. Each new text
// replaces the last, so a message must be used or copied before the next is set.
char ErrorText[ErrorTextMax + 1] = {};

namespace {

struct ErrorEntry {
  uint16_t code;
  const char* text;
};

constexpr ErrorEntry ErrorTable[] = {
    {1, "Invalid function number."},
    {2, "File not found."},
    {3, "Path not found."},
    {4, "Too many open files."},
    {5, "File access denied."},
    {6, "Invalid file handle."},
    {12, "Invalid file access code."},
    {15, "Invalid drive number."},
    {16, "Cannot remove current directory."},
    {17, "Cannot rename across drives."},
    {100, "Disk read error."},
    {101, "Disk full."},
    {102, "File not assigned."},
    {103, "File not open."},
    {104, "File not open for input."},
    {105, "File not open for output."},
    {106, "Invalid numeric format."},
    {150, "Disk is write-protected."},
    {151, "Unknown unit."},
    {152, "Drive not ready."},
    {153, "Unknown command."},
    {154, "CRC error in data."},
    {155, "Bad drive request."},
    {156, "Disk seek error."},
    {157, "Unknown media type."},
    {158, "Sector not found."},
    {159, "Printer out of paper."},
    {160, "Device write fault."},
    {161, "Device read fault."},
    {162, "Hardware failure."},
    {200, "Division by zero."},
    {201, "Range check error."},
    {202, "Stack overflow error."},
    {203, "Heap overflow error."},
    {204, "Invalid pointer operation."},
    {205, "Floating point overflow."},
    {206, "Floating point underflow."},
    {207, "Invalid floating point operation."},
    {208, "Overlay manager not installed."},
    {209, "Overlay file read error."},
};

}  // namespace

const char* errorTextOf(uint16_t code) {
  if (code == 0) return "";
  for (const ErrorEntry& e : ErrorTable)
    if (e.code == code) return e.text;
  // A code missing from the table still yields a text, so a failure is not mistaken for success.
  return "Unknown Error.";
}

void setErrorText(const char* text) {
  size_t n = text == nullptr ? 0 : std::strlen(text);
  // A text of 40 characters keeps its first 35, and the zero goes into the last element; null
  // clears the buffer.
  if (n > ErrorTextMax) n = ErrorTextMax;
  if (n > 0) std::memcpy(ErrorText, text, n);
  ErrorText[n] = '\0';
}

const char* takeErrorText() {
  // A code of 0 also overwrites the buffer, so an earlier error does not linger after a success.
  setErrorText(errorTextOf(takeResultCode()));
  return ErrorText;
}
