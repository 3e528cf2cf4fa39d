// The machine of the printing benchmarks: program heap, expanded memory and
// LPT1 writing to a scratch file of this process.
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/ems/ems.h"
#include "platform/machine/machine.h"
#include "platform/memory/heap.h"
#include "platform/ports/ports.h"
#include "print/printer_graphics.h"

inline std::string benchOutputPath(const char* purpose) {
  return (std::filesystem::temp_directory_path() / (std::string("vantoly-") + purpose + "-" + std::to_string(::getpid())))
      .string();
}

inline void startPrintMachine(const std::string& lpt1) {
  heapInit(16u << 20);
  ::setenv("VANTOLY_LPT1", lpt1.c_str(), 1);
  MachineConfig config;
  portsStart(config);
  emsStart(config);
  initPrinterGraphics();
}
