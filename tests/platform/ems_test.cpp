// The expanded memory manager: its header behind the 67h vector, page
// counts, allocation, mapping through the frame and the status codes.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/dos/dos.h"
#include "platform/ems/ems.h"
#include "platform/machine/machine.h"
#include "print/expanded.h"

namespace {

// Requests go to the memory manager as a program would make them: call() fills a register set,
// runs emsInterrupt on it and hands back the changed registers, with the status in ah. Each test
// first calls start() with the page counts it needs, and TearDown stops the manager again. Handles
// from function 43h feed the mapping (44h) and release (45h) calls, and emsFramePointer turns a
// frame segment into host memory so that the tests can look at what is mapped.
EmsRegisters call(uint8_t function, uint16_t bx = 0, uint16_t dx = 0, uint8_t al = 0) {
  EmsRegisters r;
  r.ah = function;
  r.al = al;
  r.bx = bx;
  r.dx = dx;
  emsInterrupt(r);
  return r;
}

class Ems : public ::testing::Test {
 protected:
  // A page count of -1 means no manager at all. A test may start again without stopping first.
  void start(int pages, int freePages = -1) {
    MachineConfig config;
    config.emsPages = pages;
    config.emsFreePages = freePages;
    emsStart(config);
  }
  void TearDown() override { emsStop(); }
};

TEST_F(Ems, FoundThroughTheVectorByName) {
  start(512);
  ASSERT_NE(dosGetVector(0x67), nullptr);
  // Programs look for the manager by the name at offset 10 of the segment its vector points to.
  // Eight bytes are compared, without a terminator.
  EXPECT_EQ(std::memcmp(dosGetVector(0x67) + 10, "EMMXXXX0", 8), 0);
  EXPECT_TRUE(emsPresent());
  start(-1);
  EXPECT_FALSE(emsPresent());
  // A vector at code with another name is no manager either.
  static const uint8_t otherDriver[32] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'E', 'M', 'M', 'X', 'X', 'X', 'X', '1'};
  // Ten leading zeros put this name at the same offset, and it differs just in its last character.
  // The array is static because the vector keeps pointing at it.
  dosSetVector(0x67, otherDriver);
  EXPECT_FALSE(emsPresent());
  dosSetVector(0x67, nullptr);
  EXPECT_FALSE(emsPresent());
}

TEST_F(Ems, PageCountsAndAllocation) {
  // Of 60 pages 40 are free, so the tests can tell a request too large for the machine from one
  // too large for the moment.
  start(60, 40);
  EmsRegisters r = call(0x42);
  EXPECT_EQ(r.ah, EmsOk);
  EXPECT_EQ(r.dx, 60);
  EXPECT_EQ(r.bx, 40);
  EXPECT_EQ(call(0x41).bx, EmsFrameSegment);
  EXPECT_EQ(call(0x40).ah, EmsOk);
  EXPECT_EQ(call(0x46).al, 0x40);

  // The order matters, as each success lowers what is left: 61 exceeds the total and 41 the 40
  // free pages, 30 leaves 10, 11 is then too many, and 10 leaves none for the last request.
  const struct { uint16_t count; uint8_t status; } allocations[] = {
      {0, EmsZeroPages}, {61, EmsTooFewTotalPages}, {41, EmsTooFewFreePages}, {30, EmsOk},
      {11, EmsTooFewFreePages}, {10, EmsOk}, {1, EmsTooFewFreePages},
  };
  uint16_t handles[2] = {};
  int made = 0;
  for (const auto& a : allocations) {
    r = call(0x43, a.count);
    EXPECT_EQ(r.ah, a.status) << a.count;
    if (r.ah == EmsOk) handles[made++] = r.dx;
  }
  ASSERT_EQ(made, 2);
  EXPECT_NE(handles[0], handles[1]);
  EXPECT_EQ(call(0x42).bx, 0);
  EXPECT_EQ(call(0x45, 0, handles[0]).ah, EmsOk);
  EXPECT_EQ(call(0x45, 0, handles[0]).ah, EmsInvalidHandle);
  EXPECT_EQ(call(0x42).bx, 30);
  EXPECT_EQ(call(0x45, 0, 0).ah, EmsInvalidHandle);   // other programs' pages stay theirs
  EXPECT_EQ(call(0x30).ah, EmsUnknownFunction);
}

TEST_F(Ems, MappingShowsEachLogicalPageThroughTheFrame) {
  start(16);
  uint16_t a = call(0x43, 3).dx, b = call(0x43, 1).dx;
  uint8_t* page0 = nullptr;
  for (uint16_t logical = 0; logical < 3; ++logical) {
    ASSERT_EQ(call(0x44, logical, a, 0).ah, EmsOk);
    page0 = emsFramePointer(EmsFrameSegment);
    EXPECT_EQ(page0[0], 0xA5);             // fresh pages are not blank
    // Each logical page gets its own value, 0x10 to 0x12, through the same window. Reading them
    // back below works only if mapping switches the memory behind it.
    std::memset(page0, 0x10 + logical, EmsPageBytes);
  }
  ASSERT_EQ(call(0x44, 0, b, 1).ah, EmsOk);
  // Segments count in units of 16 bytes, so 0x400 further on is 16384 bytes, the second page of
  // the frame.
  std::memset(emsFramePointer(EmsFrameSegment + 0x400), 0x77, EmsPageBytes);
  for (uint16_t logical = 0; logical < 3; ++logical) {
    call(0x44, logical, a, 0);
    page0 = emsFramePointer(EmsFrameSegment);
    EXPECT_EQ(page0[0], 0x10 + logical);
    EXPECT_EQ(page0[EmsPageBytes - 1], 0x10 + logical);
  }
  EXPECT_EQ(emsFramePointer(EmsFrameSegment + 0x400)[100], 0x77);
  EXPECT_EQ(emsFramePointer(EmsFrameSegment + 1), emsFramePointer(EmsFrameSegment) + 16);

  // Handle a owns logical pages 0 to 2, handle 99 was not given out, and the frame has physical
  // pages 0 to 3. Each row breaks one of these limits.
  const struct { uint16_t logical, handle; uint8_t physical, status; } bad[] = {
      {3, a, 0, EmsLogicalPageRange}, {0, 99, 0, EmsInvalidHandle}, {0, a, 4, EmsPhysicalPageRange},
  };
  for (const auto& c : bad) EXPECT_EQ(call(0x44, c.logical, c.handle, c.physical).ah, c.status);

  // A released page leaves the frame: what shows there is no longer its memory.
  call(0x45, 0, b);
  uint8_t* released = emsFramePointer(EmsFrameSegment + 0x400);
  // Zeros written after the release must not reach the page handed out next, which has to show the
  // fresh fill value 0xA5.
  std::memset(released, 0, EmsPageBytes);
  uint16_t c = call(0x43, 1).dx;
  call(0x44, 0, c, 2);
  EXPECT_EQ(emsFramePointer(EmsFrameSegment + 0x800)[0], 0xA5);
  EXPECT_EQ(emsFramePointer(0xD000), nullptr);
  EXPECT_EQ(emsFramePointer(0xF000), nullptr);
}

TEST_F(Ems, HandlesRunOut) {
  // Far more pages than handles, so with one page each the handles run out first.
  start(1000);
  int handles = 0;
  while (call(0x43, 1).ah == EmsOk) ++handles;
  EXPECT_EQ(call(0x43, 1).ah, EmsNoHandles);
  EXPECT_EQ(handles, 254);
  start(1000);   // a new start releases everything
  EXPECT_EQ(emsAllocatedPages(), 0);
  EXPECT_EQ(call(0x43, 1).ah, EmsOk);
}

TEST_F(Ems, NoManagerAnswersNothing) {
  start(-1);
  EXPECT_EQ(call(0x42).ah, EmsSoftwareFault);
  EXPECT_EQ(call(0x43, 1).ah, EmsSoftwareFault);
}

}  // namespace
