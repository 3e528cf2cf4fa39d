// Expanded memory manager: handle table, page storage per handle and the
// page frame as a table of pointers into that storage.
#include "platform/ems/ems.h"

#include <cstring>
#include <memory>
#include <new>

#include "platform/dos/dos.h"
#include "platform/machine/machine.h"

namespace {

constexpr int HandleCount = 255;          // handle 0 stands for other programs' pages
constexpr uint8_t FreshByte = 0xA5;       // so tests can tell cleared pages from fresh ones

struct Handle {
  bool used = false;
  uint16_t pages = 0;
  std::unique_ptr<uint8_t[]> storage;
};

struct Mapping {
  int handle = -1;                        // -1: unmapped, scratch memory shows
  uint16_t logical = 0;
};

struct Manager {
  bool installed = false;
  uint16_t totalPages = 0;
  uint16_t freePages = 0;
  Handle handles[HandleCount];
  Mapping frame[EmsPhysicalPages];
};

Manager manager;
int callCount = 0;
uint8_t scratch[EmsPhysicalPages][EmsPageBytes];

// The device driver header the 67h vector points at: next-driver link,
// attributes, strategy and interrupt entries, then the 8-byte device name,
// followed by the service entry (an IRET is enough: calls go to emsInterrupt).
uint8_t driverHeader[32] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0xC0, 0x12, 0x00, 0x12, 0x00,
    'E', 'M', 'M', 'X', 'X', 'X', 'X', '0', 0xCF,
};
// What the vector points at without a manager: an IRET under a blank name.
uint8_t noManagerStub[32] = {0xCF};

void releaseHandle(int h) {
  Handle& handle = manager.handles[h];
  for (Mapping& m : manager.frame)
    if (m.handle == h) m = Mapping{};
  manager.freePages = static_cast<uint16_t>(manager.freePages + handle.pages);
  handle = Handle{};
}

void resetManager() {
  for (int h = 0; h < HandleCount; ++h) manager.handles[h] = Handle{};
  for (Mapping& m : manager.frame) m = Mapping{};
  manager.installed = false;
  manager.totalPages = manager.freePages = 0;
}

bool validHandle(uint16_t h) { return h > 0 && h < HandleCount && manager.handles[h].used; }

void allocatePages(EmsRegisters& regs) {
  uint16_t count = regs.bx;
  if (count == 0) { regs.ah = EmsZeroPages; return; }
  if (count > manager.totalPages) { regs.ah = EmsTooFewTotalPages; return; }
  if (count > manager.freePages) { regs.ah = EmsTooFewFreePages; return; }
  for (int h = 1; h < HandleCount; ++h) {
    Handle& handle = manager.handles[h];
    if (handle.used) continue;
    size_t bytes = static_cast<size_t>(count) * EmsPageBytes;
    handle.storage.reset(new (std::nothrow) uint8_t[bytes]);
    if (!handle.storage) { regs.ah = EmsSoftwareFault; return; }
    std::memset(handle.storage.get(), FreshByte, bytes);
    handle.used = true;
    handle.pages = count;
    manager.freePages = static_cast<uint16_t>(manager.freePages - count);
    regs.dx = static_cast<uint16_t>(h);
    regs.ah = EmsOk;
    return;
  }
  regs.ah = EmsNoHandles;
}

void mapPage(EmsRegisters& regs) {
  if (!validHandle(regs.dx)) { regs.ah = EmsInvalidHandle; return; }
  if (regs.al >= EmsPhysicalPages) { regs.ah = EmsPhysicalPageRange; return; }
  if (regs.bx == 0xFFFF) {
    manager.frame[regs.al] = Mapping{};
    regs.ah = EmsOk;
    return;
  }
  if (regs.bx >= manager.handles[regs.dx].pages) { regs.ah = EmsLogicalPageRange; return; }
  manager.frame[regs.al] = Mapping{regs.dx, regs.bx};
  regs.ah = EmsOk;
}

}  // namespace

void emsStart(const MachineConfig& config) {
  resetManager();
  callCount = 0;
  if (config.emsPages < 0) {
    dosSetVector(0x67, noManagerStub);
    return;
  }
  manager.installed = true;
  manager.totalPages = static_cast<uint16_t>(config.emsPages > 0xFFFF ? 0xFFFF : config.emsPages);
  int freePages = config.emsFreePages < 0 ? manager.totalPages : config.emsFreePages;
  manager.freePages = static_cast<uint16_t>(freePages > manager.totalPages ? manager.totalPages : freePages);
  // Pages held by other programs belong to handle 0, which this manager never hands out.
  manager.handles[0].used = true;
  manager.handles[0].pages = static_cast<uint16_t>(manager.totalPages - manager.freePages);
  dosSetVector(0x67, driverHeader);
}

void emsStop() {
  resetManager();
  dosSetVector(0x67, nullptr);
}

void emsInterrupt(EmsRegisters& regs) {
  ++callCount;
  if (!manager.installed) { regs.ah = EmsSoftwareFault; return; }
  switch (regs.ah) {
    case 0x40: regs.ah = EmsOk; break;
    case 0x41: regs.bx = EmsFrameSegment; regs.ah = EmsOk; break;
    case 0x42: regs.bx = manager.freePages; regs.dx = manager.totalPages; regs.ah = EmsOk; break;
    case 0x43: allocatePages(regs); break;
    case 0x44: mapPage(regs); break;
    case 0x45:
      if (!validHandle(regs.dx)) { regs.ah = EmsInvalidHandle; break; }
      releaseHandle(regs.dx);
      regs.ah = EmsOk;
      break;
    case 0x46: regs.al = 0x40; regs.ah = EmsOk; break;
    default: regs.ah = EmsUnknownFunction; break;
  }
}

uint8_t* emsFramePointer(uint16_t segment) {
  if (segment < EmsFrameSegment) return nullptr;
  uint32_t offset = static_cast<uint32_t>(segment - EmsFrameSegment) * 16u;
  uint32_t physical = offset / EmsPageBytes;
  if (physical >= EmsPhysicalPages) return nullptr;
  uint32_t within = offset % EmsPageBytes;
  const Mapping& m = manager.frame[physical];
  if (m.handle < 0) return scratch[physical] + within;
  return manager.handles[m.handle].storage.get() + static_cast<size_t>(m.logical) * EmsPageBytes + within;
}

int emsCallCount() { return callCount; }

int emsAllocatedPages() {
  int pages = 0;
  for (int h = 1; h < HandleCount; ++h) pages += manager.handles[h].pages;
  return pages;
}
