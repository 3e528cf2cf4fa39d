// The emulated LIM expanded memory manager: interrupt 67h services over 16 KB
// pages seen through a four-page frame at segment E000h.
#pragma once
#include <cstdint>

struct MachineConfig;

constexpr uint16_t EmsFrameSegment = 0xE000;
constexpr uint32_t EmsPageBytes = 16384;
constexpr int EmsPhysicalPages = 4;

// Manager status codes (AH).
enum : uint8_t {
  EmsOk = 0x00, EmsSoftwareFault = 0x80, EmsInvalidHandle = 0x83, EmsUnknownFunction = 0x84,
  EmsNoHandles = 0x85, EmsTooFewTotalPages = 0x87, EmsTooFewFreePages = 0x88,
  EmsZeroPages = 0x89, EmsLogicalPageRange = 0x8A, EmsPhysicalPageRange = 0x8B,
};

// The registers of one interrupt 67h call: AH function in, status out.
struct EmsRegisters {
  uint8_t ah = 0;
  uint8_t al = 0;
  uint16_t bx = 0;
  uint16_t dx = 0;
};

// ems=PAGES|no and emsfree=PAGES. Sets the 67h vector: at the manager's
// driver header ("EMMXXXX0" at offset 10), or with no manager at an IRET stub
// with a blank header. Releases every earlier allocation.
void emsStart(const MachineConfig& config);
void emsStop();

// Interrupt 67h: 40h status, 41h page frame, 42h page counts, 43h allocate,
// 44h map (BX = FFFFh unmaps), 45h deallocate, 46h version.
void emsInterrupt(EmsRegisters& regs);

// The memory at segment:0 under the current mapping: the frame's physical pages
// for segments E000h, E400h, E800h, ECh00h. Unmapped pages show scratch memory,
// never another allocation's data. nullptr for a segment outside the frame.
uint8_t* emsFramePointer(uint16_t segment);

// Pages allocated by handles (tests).
int emsAllocatedPages();
// Interrupt 67h calls since emsStart, the unanswered ones included (tests).
int emsCallCount();
