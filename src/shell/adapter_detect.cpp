// Display adapter detection with the corrections for displays the program cannot use.
#include "shell/adapter_detect.h"

#include "platform/graphics/graphics.h"
#include "platform/video/adapter.h"
#include "screen/video_modes.h"

int correctedAdapter(int libraryDriver) {
  if (libraryDriver == Ega64Driver) return CgaDriver;
  if (libraryDriver != EgaDriver && libraryDriver != VgaDriver) return libraryDriver;
  // The display combination code is asked for first because it names the attached display; the
  // older EGA information call below serves only when the BIOS does not answer this one.
  uint8_t code = 0;
  if (biosReadDisplayCombination(code)) {
    if (code == 0x0A || code == 0x0B || code == 0x0C) return CgaDriver;  // MCGA displays
    if (code == 0x08) return libraryDriver;                              // analogue colour
    return 0;
  }
  // 0x10 goes in as the subfunction and doubles as a marker: if it comes back unchanged, the BIOS
  // did not answer and the library's driver stands.
  uint8_t bl = 0x10, cl = 0;
  biosEgaInformation(bl, cl);
  if (bl == 0x10) return libraryDriver;
  if (cl >= 6 && cl <= 8) return CgaDriver;   // EGA on a 200-line colour display
  if (cl == 10 || cl == 11) return 0;         // EGA on a monochrome display
  return libraryDriver;
}

AdapterChoice detectAdapter() {
  int driver = DetectDriver, mode = 0;
  DetectGraph(driver, mode);
  // A failed detection passes through correctedAdapter unchanged and lands in the default case,
  // giving driver -1.
  if (GraphResult() != grOk) driver = grNotDetected;
  AdapterChoice choice;
  choice.detected = correctedAdapter(driver);
  setModeAvailability(choice.detected);
  switch (choice.detected) {
    case CgaDriver: choice.driver = 1; choice.mode = 4; break;
    case McgaDriver: choice.driver = 2; choice.mode = 5; break;
    case EgaDriver: choice.driver = 3; choice.mode = 1; break;
    case VgaDriver: choice.driver = 9; choice.mode = 2; break;
    default: choice.driver = -1; choice.mode = 0; break;
  }
  return choice;
}
