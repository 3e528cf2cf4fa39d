// The window's sleep length between polls of a waiting program.
#include "platform/host/window_idle.h"

int windowIdleTimeoutMs(int64_t msSinceInput, bool framePending, int64_t msUntilFrameDue) {
  int timeout = msSinceInput > WindowQuietAfterMs ? WindowQuietSleepMs : WindowBusySleepMs;
  if (framePending && msUntilFrameDue < timeout)
    timeout = msUntilFrameDue < WindowBusySleepMs ? WindowBusySleepMs : static_cast<int>(msUntilFrameDue);
  return timeout;
}
