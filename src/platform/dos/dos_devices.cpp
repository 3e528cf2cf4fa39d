// The DOS device registry (LPT1, PRN...) and the interrupt vector table.
#include <cstring>

#include "platform/dos/dos_internal.h"

namespace {

constexpr int MaxDevices = 16;
const DosDevice* devices[MaxDevices] = {};

// What an unused vector points at: an IRET, as the BIOS sets up, followed by
// zeros. It is long enough for a check that reads a device driver's name at
// offset 10 of the vector's segment.
constexpr uint8_t DefaultHandler[32] = {0xCF};

const uint8_t* vectors[256] = {};
bool vectorsReady = false;

bool sameName(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    char x = *a >= 'a' && *a <= 'z' ? static_cast<char>(*a - 32) : *a;
    char y = *b >= 'a' && *b <= 'z' ? static_cast<char>(*b - 32) : *b;
    if (x != y) return false;
  }
  return *a == *b;
}

}  // namespace

void dosRegisterDevice(const DosDevice* device) {
  if (!device || !device->name) return;
  int freeSlot = -1;
  for (int i = 0; i < MaxDevices; ++i) {
    if (devices[i] && sameName(devices[i]->name, device->name)) {
      devices[i] = device;
      return;
    }
    if (!devices[i] && freeSlot < 0) freeSlot = i;
  }
  if (freeSlot >= 0) devices[freeSlot] = device;
}

const DosDevice* findDosDevice(const char* name) {
  for (const DosDevice* d : devices)
    if (d && sameName(d->name, name)) return d;
  // PRN is the first printer port unless a module drives it on its own.
  if (sameName(name, "PRN")) return findDosDevice("LPT1");
  return nullptr;
}

void resetDosDevices() {
  for (const DosDevice*& d : devices) d = nullptr;
}

void resetDosVectors() {
  for (const uint8_t*& v : vectors) v = DefaultHandler;
  vectorsReady = true;
}

const uint8_t* dosGetVector(uint8_t interrupt) {
  if (!vectorsReady) resetDosVectors();
  return vectors[interrupt];
}

void dosSetVector(uint8_t interrupt, const uint8_t* target) {
  if (!vectorsReady) resetDosVectors();
  vectors[interrupt] = target;
}
