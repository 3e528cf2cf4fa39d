// Picks the host from the environment: a script when VANTOLY_SCRIPT is set, else the window.
#include <cstdlib>

#include "platform/host/host.h"

bool hostStart() {
  const char* script = std::getenv("VANTOLY_SCRIPT");
  return hostStartWith((script && *script) ? &ScriptHost : &WindowHost);
}
