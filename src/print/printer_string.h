// A printer command string: bytes (zero bytes included) of bounded length.
#pragma once
#include <cstddef>
#include <cstdint>

struct PrinterString {
  static constexpr size_t Capacity = 400;
  uint8_t bytes[Capacity] = {};
  size_t length = 0;
};

// Appends; what would pass the capacity is dropped.
void appendBytes(PrinterString& s, const uint8_t* bytes, size_t count);
void appendByte(PrinterString& s, uint8_t byte);
void appendRepeated(PrinterString& s, const uint8_t* bytes, size_t count, int times);
// Decimal digits of a non-negative value, at least minDigits of them ("0"-padded).
void appendDecimal(PrinterString& s, uint32_t value, int minDigits = 1);
void sendString(const PrinterString& s);

template <size_t N>
void appendBytes(PrinterString& s, const uint8_t (&bytes)[N]) { appendBytes(s, bytes, N); }
