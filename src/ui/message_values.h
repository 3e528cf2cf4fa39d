// Values the message lines show that belong to the layers above the toolkit. Each
// owner hands its value down here where it defines it, so the toolkit includes
// none of them.
#pragma once

struct MessageValues {
  const char* path = "";   // "^P": the current directory of the file code
};
extern constinit MessageValues messageValues;
