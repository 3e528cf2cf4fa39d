// Start-up and shut-down of the emulated PC: one list of start steps, run in order.
#include "platform/machine/machine.h"

#include <cstdio>
#include <cstdlib>

#include "platform/cores/cores.h"
#include "platform/dos/dos.h"
#include "platform/ems/ems.h"
#include "platform/host_shell/host_shell.h"
#include "platform/memory/heap.h"
#include "platform/mouse/mouse.h"
#include "platform/ports/ports.h"
#include "platform/video/adapter.h"

namespace {

// Brings the emulated PC up from environment settings by running a table of start steps, and takes
// it down by walking the same table backwards. machineStart parses the settings, stops any earlier
// run and counts each step that succeeds; machineStop uses that count, so a failed start undoes
// just what came up. The drive map and host file travel through these two variables because a step
// receives only the MachineConfig.
const char* driveMap = "C=/";
const char* hostShellFile = nullptr;

bool startHeap(const MachineConfig& c, char* error, size_t errorSize) {
  heapInit(c.memoryKb * 1024);
  // heapInit returns nothing, so a size of zero is the sign of failure; memoryKb = 0 ends here
  // too.
  if (heapSize() != 0) return true;
  std::snprintf(error, errorSize, "cannot reserve %zu KB for the program heap", c.memoryKb);
  return false;
}
// The arena outlives a stop; the next heapInit releases it.
void stopHeap() {}

bool startDos(const MachineConfig&, char* error, size_t errorSize) {
  return dosInit(driveMap, error, errorSize);
}

bool startVideo(const MachineConfig& c, char*, size_t) {
  videoReset(c.adapter);
  return true;
}
void stopNothing() {}

bool startMouse(const MachineConfig& c, char*, size_t) {
  mouseInstall(c.mouse);
  return true;
}

bool startPorts(const MachineConfig& c, char*, size_t) {
  portsStart(c);
  return true;
}

bool startEms(const MachineConfig& c, char*, size_t) {
  emsStart(c);
  return true;
}

bool startCores(const MachineConfig&, char*, size_t) {
  coresStart();
  return true;
}

bool startHostShell(const MachineConfig&, char* error, size_t errorSize) {
  // A null or empty path succeeds and leaves the 60h vector nil.
  return hostShellStart(hostShellFile, error, errorSize);
}

struct StartStep {
  const char* name;   // what a failure message blames
  bool (*start)(const MachineConfig& config, char* error, size_t errorSize);
  void (*stop)();
};

// Devices come up in this order and go down in the reverse one. The DOS layer
// comes before the devices that install interrupt vectors or DOS devices.
constexpr StartStep StartSteps[] = {
    {"program heap", startHeap, stopHeap},
    {"VANTOLY_DRIVES", startDos, dosShutdown},
    {"video", startVideo, stopNothing},
    {"mouse", startMouse, stopNothing},
    {"printer ports", startPorts, portsStop},
    {"expanded memory", startEms, emsStop},
    {"VANTOLY_HOST", startHostShell, hostShellStop},
    {"processor cores", startCores, stopNothing},
};
constexpr int StepCount = static_cast<int>(sizeof StartSteps / sizeof StartSteps[0]);

// Steps below this index are up and still owed a stop.
int stepsStarted = 0;

}  // namespace

bool machineStart() {
  char error[256] = {};
  const char* settings = std::getenv("VANTOLY_MACHINE");
  MachineConfig config;
  // Bad settings return before machineStop, so a machine already running stays up.
  if (!parseMachineConfig(settings ? settings : "", config, error, sizeof error)) {
    std::fprintf(stderr, "vantoly: VANTOLY_MACHINE: %s\n", error);
    return false;
  }
  const char* drives = std::getenv("VANTOLY_DRIVES");
  driveMap = drives && drives[0] ? drives : "C=/";
  hostShellFile = std::getenv("VANTOLY_HOST");
  setMachineConfig(config);
  machineStop();
  for (int i = 0; i < StepCount; ++i) {
    error[0] = '\0';
    if (!StartSteps[i].start(config, error, sizeof error)) {
      std::fprintf(stderr, "vantoly: %s: %s\n", StartSteps[i].name, error);
      // The failed step is not counted: if VANTOLY_HOST (index 6) fails, steps 5 to 0 are stopped,
      // not its own.
      machineStop();
      return false;
    }
    stepsStarted = i + 1;
  }
  return true;
}

void machineStop() {
  while (stepsStarted > 0) {
    // Counting down first makes a repeated call do nothing.
    --stepsStarted;
    StartSteps[stepsStarted].stop();
  }
}
