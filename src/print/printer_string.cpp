// Building printer command strings and sending them.
#include "print/printer_string.h"

#include "print/printer_graphics.h"

// Builds a command in a fixed buffer and sends it whole; the other appenders go through
// appendBytes, whose capacity test cuts the excess without telling the caller.
void appendBytes(PrinterString& s, const uint8_t* bytes, size_t count) {
  for (size_t i = 0; i < count && s.length < PrinterString::Capacity; ++i) s.bytes[s.length++] = bytes[i];
}

void appendByte(PrinterString& s, uint8_t byte) { appendBytes(s, &byte, 1); }

void appendRepeated(PrinterString& s, const uint8_t* bytes, size_t count, int times) {
  for (int i = 0; i < times; ++i) appendBytes(s, bytes, count);
}

void appendDecimal(PrinterString& s, uint32_t value, int minDigits) {
  uint8_t digits[12] = {};
  int n = 0;
  // Digits come out lowest first and are copied backwards: 75 is stored as 5, 7. Zero still yields
  // one digit.
  do {
    digits[n++] = static_cast<uint8_t>('0' + value % 10);
    value /= 10;
  } while (value && n < 12);
  while (n < minDigits && n < 12) digits[n++] = '0';
  while (n > 0) appendByte(s, digits[--n]);
}

void sendString(const PrinterString& s) { sendToPrinter(s.bytes, s.length); }
