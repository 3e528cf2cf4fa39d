// The run-length decoder as the format describes it, one code at a time: the
// model the fast decoder, its line-end skip and whole loads are checked against.
#pragma once
#include <cstddef>
#include <cstdint>

#include "pcx/pcx_decode.h"

// Decodes in[0, avail) into out until want bytes are made; a run past want is
// cut there, and a run code without its value (the input's last byte) is left.
inline RunDecode modelDecodeRuns(const uint8_t* in, size_t avail, uint8_t* out, uint32_t want) {
  size_t pos = 0;
  uint32_t made = 0;
  while (made < want && pos < avail) {
    const uint8_t c = in[pos];
    if (c < 0xC0) {
      out[made++] = c;
      ++pos;
      continue;
    }
    if (avail - pos < 2) break;
    for (uint32_t n = c & 0x3Fu; n > 0 && made < want; --n) out[made++] = in[pos + 1];
    pos += 2;
  }
  return RunDecode{uint32_t(pos), made};
}
