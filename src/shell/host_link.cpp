// Finding the host menu shell through interrupt 60h and reading its preferences.
#include "shell/host_link.h"

#include <cstring>

#include "platform/dos/dos.h"
#include "platform/host_shell/host_shell.h"
#include "shell/switches.h"

namespace {

const uint8_t* hostSignatureAddress = nullptr;
// Stays null until hostPresent succeeds, and the preference and mouse queries then answer 0 and
// false, so hostPresent has to run before them.
uint8_t* hostBlock = nullptr;

constexpr uint8_t BlockInitialised = 0x10;
constexpr uint8_t BlockMouseAllowed = 0x04;

uint8_t* callHost(uint8_t function) {
  HostShellRegs regs;
  regs.ah = function;
  hostShellInterrupt(regs);
  return regs.esbx;
}

}  // namespace

bool hostPresent() {
  hostSignatureAddress = nullptr;
  hostBlock = nullptr;
  // An empty vector has no handler to run, so this test must come before the first interrupt.
  if (dosGetVector(0x60) == nullptr) return false;
  const uint8_t* signature = callHost(2);
  if (signature == nullptr || std::memcmp(signature, HostSignature, 8) != 0) return false;
  uint8_t* block = callHost(0);
  if (block == nullptr) return false;
  hostSignatureAddress = signature;
  hostBlock = block;
  // The flag lives in the host's block, so a later run that finds it set keeps the bytes as they
  // are.
  if ((block[6] & BlockInitialised) == 0) {
    block[6] = static_cast<uint8_t>(block[6] | BlockInitialised);
    block[3] = 0;
    // A0h has zero low bits, so hostVideoPreference still yields 0 and no mode switch is applied.
    if (block[2] == 0) block[2] = 0xA0;
    block[4] = 4;
  }
  return true;
}

int hostVideoPreference() { return hostBlock ? hostBlock[2] & 0x0F : 0; }

bool hostMouseAllowed() { return hostBlock && (hostBlock[6] & BlockMouseAllowed) != 0; }

void applyHostVideoPreference(int detectedDriver, int& driver, int& mode) {
  constexpr const char* Preferences[] = {nullptr, "/M", "/C", "/E", "/V"};
  int preference = hostVideoPreference();
  if (preference >= 1 && preference <= 4) applyModeSwitch(Preferences[preference], detectedDriver, driver, mode);
}
