// Video memory and the register ports of the emulated adapter: CGA memory, the four
// planes behind the sequencer and graphics controller, linear memory, and port I/O.
#include <cstring>
#include "platform/video/video_state.h"

// Holds the one adapter state that the BIOS, palette and port code share. Bytes for the planes go
// through planarWrite, or planarWriteRun for blocks, shaped by the registers portOut sets.
// planarRead fills the latches that later writes mix in, so changing part of a byte takes a read
// of the same offset first. Plane writes, completed DAC entries and the CGA colour select raise
// the change count that tells the window to redraw.
VideoState video;

uint8_t* cgaMemory() { return video.cga; }
uint8_t* planeMemory(int plane) { return video.planes[plane & 3]; }
uint8_t* linearMemory() { return video.linear; }
uint64_t videoChangeCount() { return video.changes; }
// Writes through the pointers returned above do not raise the count, so code that makes them must
// call this to get a redraw.
void videoMarkChanged() { ++video.changes; }

void resetVideoRegisters() {
  std::memset(video.seq, 0, sizeof video.seq);
  std::memset(video.gc, 0, sizeof video.gc);
  // All planes enabled, all compared in read mode 1, all bits from the CPU: with the other
  // registers zero, this satisfies plainCopyState.
  video.seq[2] = 0x0F;
  video.gc[7] = 0x0F;
  video.gc[8] = 0xFF;
  video.seqIndex = 0;
  video.gcIndex = 0;
}

static uint8_t rotateRight(uint8_t v, int n) {
  n &= 7;
  return n == 0 ? v : static_cast<uint8_t>((v >> n) | (v << (8 - n)));
}

// The full write path: one CPU byte turned into four plane bytes by the write mode,
// set/reset, the logical function with the latches and the bit mask.
void planarWrite(uint32_t offset, uint8_t value) {
  offset &= 0xFFFF;
  const uint8_t* gc = video.gc;
  const int writeMode = gc[5] & 3;
  const int function = (gc[3] >> 3) & 3;
  const uint8_t rotated = rotateRight(value, gc[3] & 7);
  uint8_t mask = gc[8];
  const uint8_t mapMask = video.seq[2];
  for (int p = 0; p < 4; ++p) {
    if (!(mapMask & (1 << p))) continue;
    const uint8_t latch = video.latch[p];
    uint8_t data = 0;
    uint8_t bitMask = mask;
    switch (writeMode) {
      case 0:
        data = (gc[1] & (1 << p)) ? ((gc[0] & (1 << p)) ? 0xFF : 0x00) : rotated;
        break;
      case 1:
        // Mode 1 stores the latch as it is, past the function and the bit mask, so one read and
        // one write copy a byte in all enabled planes.
        video.planes[p][offset] = latch;
        continue;
      case 2:
        data = (value & (1 << p)) ? 0xFF : 0x00;
        break;
      default:  // 3: set/reset colour through a mask made of the rotated byte
        data = (gc[0] & (1 << p)) ? 0xFF : 0x00;
        bitMask = static_cast<uint8_t>(mask & rotated);
        break;
    }
    switch (function) {
      case 1: data &= latch; break;
      case 2: data |= latch; break;
      case 3: data ^= latch; break;
      default: break;
    }
    // Bits outside the mask come from the latch, not from memory: data ABh, mask 0Fh and latch 50h
    // store 5Bh.
    video.planes[p][offset] = static_cast<uint8_t>((data & bitMask) | (latch & ~bitMask));
  }
  ++video.changes;
}

uint8_t planarRead(uint32_t offset) {
  offset &= 0xFFFF;
  // Both read modes load all four latches, whichever plane is returned.
  for (int p = 0; p < 4; ++p) video.latch[p] = video.planes[p][offset];
  if (!(video.gc[5] & 0x08)) return video.latch[video.gc[4] & 3];
  // Read mode 1: a 1 bit where every plane that counts matches the colour compare value.
  uint8_t result = 0xFF;
  for (int p = 0; p < 4; ++p) {
    if (!(video.gc[7] & (1 << p))) continue;
    const uint8_t want = (video.gc[2] & (1 << p)) ? 0xFF : 0x00;
    result &= static_cast<uint8_t>(~(video.latch[p] ^ want));
  }
  return result;
}

static bool plainCopyState() {
  const uint8_t* gc = video.gc;
  // gc[0] needs no test, since with gc[1] zero set/reset is off; a full bit mask and function 0
  // keep the latches out of the result.
  return (gc[5] & 3) == 0 && gc[1] == 0 && gc[3] == 0 && gc[8] == 0xFF;
}

void planarWriteRun(uint32_t offset, const uint8_t* src, size_t count) {
  if (count == 0) return;
  if (!plainCopyState()) {
    for (size_t i = 0; i < count; ++i) planarWrite(offset + static_cast<uint32_t>(i), src[i]);
    return;
  }
  // Replace mode with every bit enabled: each enabled plane simply receives the bytes.
  const uint8_t mapMask = video.seq[2];
  while (count > 0) {
    offset &= 0xFFFF;
    // A run past the end continues at offset 0: 20h bytes at FFF0h are copied as 10h there and 10h
    // at the start.
    const size_t room = 0x10000 - offset;
    const size_t n = count < room ? count : room;
    for (int p = 0; p < 4; ++p)
      if (mapMask & (1 << p)) std::memcpy(video.planes[p] + offset, src, n);
    src += n;
    count -= n;
    offset += static_cast<uint32_t>(n);
  }
  ++video.changes;
}

void portOut(uint16_t port, uint8_t value) {
  switch (port) {
    case 0x3C4: video.seqIndex = value & 7; break;
    case 0x3C5: video.seq[video.seqIndex & 7] = value; break;
    case 0x3CE: video.gcIndex = value & 15; break;
    case 0x3CF: video.gc[video.gcIndex & 15] = value; break;
    case 0x3D9:
      video.cgaSelect = value;
      ++video.changes;
      break;
    case 0x3C7:
      video.dacReadIndex = value;
      video.dacReadPhase = 0;
      break;
    case 0x3C8:
      video.dacWriteIndex = value;
      video.dacWritePhase = 0;
      break;
    case 0x3C9:
      if (adapterKind() != AdapterKind::Vga && adapterKind() != AdapterKind::Mcga) break;
      video.dacWriteLatch[video.dacWritePhase] = value & 0x3F;
      // The entry changes only on the third byte, so a half-sent colour is never visible; a new
      // index on 3C8h drops the partial one. The 8-bit index wraps from 255 to 0.
      if (++video.dacWritePhase == 3) {
        std::memcpy(video.dac + video.dacWriteIndex * 3, video.dacWriteLatch, 3);
        ++video.dacWriteIndex;
        video.dacWritePhase = 0;
        ++video.changes;
      }
      break;
    default: break;
  }
}

uint8_t portIn(uint16_t port) {
  switch (port) {
    case 0x3C4: return video.seqIndex;
    case 0x3C5: return video.seq[video.seqIndex & 7];
    case 0x3CE: return video.gcIndex;
    case 0x3CF: return video.gc[video.gcIndex & 15];
    case 0x3C8: return video.dacWriteIndex;
    case 0x3C9: {
      if (adapterKind() != AdapterKind::Vga && adapterKind() != AdapterKind::Mcga) return 0xFF;
      const uint8_t v = video.dac[video.dacReadIndex * 3 + video.dacReadPhase];
      if (++video.dacReadPhase == 3) {
        video.dacReadPhase = 0;
        ++video.dacReadIndex;
      }
      return v;
    }
    default: return 0xFF;
  }
}

uint8_t sequencerReg(int index) { return video.seq[index & 7]; }
uint8_t graphicsReg(int index) { return video.gc[index & 15]; }
uint8_t cgaColourSelect() { return video.cgaSelect; }
