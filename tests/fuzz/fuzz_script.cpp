// Fuzzes the test-script line parser with arbitrary bytes, one line at a time.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/host/script_parse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* p = reinterpret_cast<const char*>(data);
  const char* end = p + size;
  while (p <= end) {
    const char* eol = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    if (!eol) eol = end;
    ScriptCommand c;
    char error[64];
    if (parseScriptLine(p, static_cast<size_t>(eol - p), c, error, sizeof error)) {
      // What parsed must be usable as the runner uses it.
      if (c.op == ScriptOp::Shot && c.text.empty()) __builtin_trap();
      if (c.op == ScriptOp::Type && c.text.empty()) __builtin_trap();
      if ((c.op == ScriptOp::Mouse || c.op == ScriptOp::Click) && (c.x < 0 || c.y < 0)) __builtin_trap();
      if (c.button != 1 && c.button != 2 && c.button != 4) __builtin_trap();
    } else if (c.op != ScriptOp::None || std::strlen(error) == 0) {
      __builtin_trap();
    }
    uint16_t code = 0;
    uint8_t shift = 0;
    scriptKeyByName(p, static_cast<size_t>(eol - p), code, shift);
    p = eol + 1;
  }
  return 0;
}
