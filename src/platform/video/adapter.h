// The emulated display adapter: its kind, video memory, the register ports the
// program touches, and the video BIOS (interrupt 10h) services.
//
// Memory map (as the program sees it):
//   B800h  16 KB CGA memory: even rows at 0, odd rows at 8192, 80 bytes a row
//   A000h  planar modes: four 64 KB planes behind the sequencer / graphics controller
//          linear modes (640x480x2 on MCGA/VGA as 1-bit, 320x200x256): 64 KB linear bytes
#pragma once
#include <cstddef>
#include <cstdint>

enum class AdapterKind : uint8_t { None, Cga, Mcga, Ega, Ega64, Vga };

// Hardware (BIOS) video modes the adapter can be in.
enum : uint8_t {
  HwText80 = 0x03,     // start-up text mode
  HwCga320x4 = 0x04,   // 320x200x4, B800h, 2 bits a pixel
  HwCga640x2 = 0x06,   // 640x200x2, B800h, 1 bit a pixel
  HwEga320x16 = 0x0D,  // 320x200x16 planar
  HwEga640x200 = 0x0E, // 640x200x16 planar
  HwEga640x350 = 0x10, // 640x350x16 planar
  HwMono640x480 = 0x11,// 640x480x2, A000h linear 1 bit a pixel
  HwVga640x480 = 0x12, // 640x480x16 planar
  HwMcga256 = 0x13,    // 320x200x256 linear bytes
};

struct AdapterConfig {
  AdapterKind kind = AdapterKind::Vga;
  int displayCombination = -1;  // answer of 1A00h (active display code); -1: BIOS lacks 1Ah
  int egaSwitch = 9;            // switch setting answered by 12h/BL=10h (CL)
};

// Power-on reset: text mode, power-on DAC, default palette registers, memory cleared.
void videoReset(const AdapterConfig& config);
const AdapterConfig& videoConfig();
AdapterKind adapterKind();

// Memory. Sizes: cga 16384, each plane 65536, linear 65536.
uint8_t* cgaMemory();
uint8_t* planeMemory(int plane);   // plane 0..3
uint8_t* linearMemory();

// CPU access to segment A000h in the planar modes, honouring the sequencer map
// mask and the graphics controller (write modes 0 and 2, set/reset, function,
// bit mask, latches; read map select). Offsets are taken modulo 65536.
void planarWrite(uint32_t offset, uint8_t value);
uint8_t planarRead(uint32_t offset);
// A run of CPU writes; fast when the registers are in the plain-copy state.
void planarWriteRun(uint32_t offset, const uint8_t* src, size_t count);

// I/O ports: 3C4h/3C5h sequencer, 3CEh/3CFh graphics controller, 3D9h CGA colour
// select, 3C7h/3C8h/3C9h DAC. Other ports read FFh and ignore writes.
void portOut(uint16_t port, uint8_t value);
uint8_t portIn(uint16_t port);
uint8_t sequencerReg(int index);
uint8_t graphicsReg(int index);
uint8_t cgaColourSelect();

// Video BIOS (interrupt 10h).
void biosSetMode(uint8_t mode);     // AH=00h: clears memory, loads the mode's default palette
// Whether an adapter kind can be put into a hardware mode (biosSetMode ignores the others).
bool adapterSupportsMode(AdapterKind kind, uint8_t mode);
uint8_t biosGetMode();              // AH=0Fh
// AX=1A00h: returns true (AL=1Ah) when supported, active display code in bl.
bool biosReadDisplayCombination(uint8_t& activeCode);
// AH=12h BL=10h: bl comes back 10h when no EGA BIOS answers; cl the switch setting.
void biosEgaInformation(uint8_t& bl, uint8_t& cl);
// AX=1002h: 16 palette registers and the overscan register.
void biosSetAllPaletteRegisters(const uint8_t regs[17]);
void biosGetPaletteRegisters(uint8_t regs[17]);
// AX=1012h / 1017h: blocks of DAC registers, 3 bytes (6-bit components) each.
void biosSetDacBlock(int first, int count, const uint8_t* rgb);
void biosGetDacBlock(int first, int count, uint8_t* rgb);

// Read access for the display and tests.
const uint8_t* dacTableRaw();            // 768 bytes
const uint8_t* paletteRegistersRaw();    // 17 bytes
// Incremented whenever video memory, palette or mode changes (the window redraws then).
uint64_t videoChangeCount();
void videoMarkChanged();
