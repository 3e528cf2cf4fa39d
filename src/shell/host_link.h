// The link with the host menu shell that may have started the program: its
// service interrupt 60h, its signature and the settings block it shares.
//
// Settings block bytes the program uses:
//   2  low four bits: video preference (1 as "/M", 2 "/C", 3 "/E", 4 "/V");
//      set to A0h at the first initialisation when 0
//   3  set to 0 at the first initialisation
//   4  set to 4 at the first initialisation
//   6  bit 4: initialised (set then); bit 2: a mouse may be used
#pragma once

constexpr const char* HostSignature = "TfdeySem";

// True when interrupt 60h has a handler that answers with the shell's
// signature; then the block is remembered and, the first time, initialised.
bool hostPresent();
// Low four bits of byte 2 (0 when no host).
int hostVideoPreference();
// Bit 2 of byte 6 (false when no host).
bool hostMouseAllowed();
// The host's video preference applied as the switch it stands for; other values change nothing.
void applyHostVideoPreference(int detectedDriver, int& driver, int& mode);
