// The host menu shell as the emulated PC sees it: a resident service behind
// interrupt 60h, answered from a host file (VANTOLY_HOST).
//
// The file holds the shell's 8-byte signature followed by its settings block:
//
//   offset 0   8 bytes  signature (a real shell says "TfdeySem")
//   offset 8   n bytes  settings block (at least 7; a shorter one reads as
//                       padded with zeros; at most HostBlockMax)
//
// AH = 2 answers ES:BX = the signature, AH = 0 ES:BX = the block; the block is
// the shell's memory, so callers change it in place. Whatever the program
// changed is written back into the file when the machine stops or the process
// ends, whichever comes first. Without a file the 60h vector is nil.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr size_t HostSignatureSize = 8;
constexpr size_t HostBlockMin = 7;
constexpr size_t HostBlockMax = 256;

// The registers of one interrupt 60h call: AH the function; ES:BX the answer,
// left as it was for functions the shell does not know.
struct HostShellRegs {
  uint8_t ah = 0;
  uint8_t* esbx = nullptr;
};

// Loads the file and points the 60h vector at the service; nullptr or an empty
// path makes the vector nil. False with a message for a file that cannot be
// read, is shorter than a signature or longer than signature and HostBlockMax.
bool hostShellStart(const char* path, char* error, size_t errorSize);
// Writes a changed block back (once; a failure is reported on stderr) and
// makes the vector nil.
void hostShellStop();
// Interrupt 60h. A call while the vector points elsewhere reaches whatever is
// there, which here changes nothing (as an IRET).
void hostShellInterrupt(HostShellRegs& regs);
