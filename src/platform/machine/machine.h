// Machine settings from VANTOLY_MACHINE ("key=value,key=value") and the set-up
// of the emulated PC from them.
#pragma once
#include <cstddef>
#include "platform/video/adapter.h"

struct MachineConfig {
  AdapterConfig adapter;            // adapter=, dcc=, egaswitch=
  bool dccGiven = false;
  bool mouse = true;                // mouse=yes|no
  size_t memoryKb = 16384;          // memory=KB
  int emsPages = 512;               // ems=PAGES|no (-1: no manager)
  int emsFreePages = -1;            // emsfree=PAGES (-1: all)
  int lptStatus[3] = {-1, -1, -1};  // lpt1status=HH ... (-1: from the destination)
};

// Parses the settings; on failure returns false with a message.
bool parseMachineConfig(const char* text, MachineConfig& config, char* error, size_t errorSize);
const MachineConfig& machineConfig();
// Replaces the settings machineConfig() answers (machineStart does it; tests may too).
void setMachineConfig(const MachineConfig& config);
// Reads VANTOLY_MACHINE, VANTOLY_DRIVES and VANTOLY_HOST and brings up every device.
// On a bad setting prints a message on stderr and returns false.
bool machineStart();
void machineStop();
