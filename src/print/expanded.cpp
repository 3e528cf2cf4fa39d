// Expanded memory calls through interrupt 67h, and the manager check through
// the device name in the driver header the vector leads to.
#include "print/expanded.h"

#include <cstring>

#include "platform/dos/dos.h"
#include "platform/ems/ems.h"

bool emsPresent() {
  // The vector points at the driver's header; its device name sits at offset 10.
  const uint8_t* header = dosGetVector(0x67);
  return header && std::memcmp(header + 10, "EMMXXXX0", 8) == 0;
}

uint8_t emsPageFrame(uint16_t& segment) {
  EmsRegisters r;
  r.ah = 0x41;
  emsInterrupt(r);
  if (r.ah == 0) segment = r.bx;
  return r.ah;
}

uint8_t emsPageCounts(uint16_t& total, uint16_t& free) {
  EmsRegisters r;
  r.ah = 0x42;
  emsInterrupt(r);
  if (r.ah == 0) {
    total = r.dx;
    free = r.bx;
  }
  return r.ah;
}

uint8_t emsAllocate(uint16_t count, uint16_t& handle) {
  EmsRegisters r;
  r.ah = 0x43;
  r.bx = count;
  emsInterrupt(r);
  if (r.ah == 0) handle = r.dx;
  return r.ah;
}

uint8_t emsMapPage(uint16_t handle, uint16_t logicalPage, uint8_t physicalPage) {
  EmsRegisters r;
  r.ah = 0x44;
  r.al = physicalPage;
  r.bx = logicalPage;
  r.dx = handle;
  emsInterrupt(r);
  return r.ah;
}

uint8_t emsFree(uint16_t handle) {
  EmsRegisters r;
  r.ah = 0x45;
  r.dx = handle;
  emsInterrupt(r);
  return r.ah;
}

uint8_t* emsFrameAddress(uint16_t segment) { return emsFramePointer(segment); }
