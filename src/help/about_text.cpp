// The about text: name, version, a notice, the credits and the main switches.
#include "help/help_texts.h"
#include "screen/list_builder.h"

namespace {

constexpr auto aboutText = makeList(
    "\3" "~PCX 'Vantoly~",
    "\3" "Version 1.00",
    "\3" "Picture viewer, clipper and printer",
    "",
    "\3" "Design and programming by the 'Vantoly team",
    "\3" "Title logo and help text by the 'Vantoly team",
    "\3" "Stroked fonts made from public outline data",
    "",
    "Command Switches:",
    "  /M      Set Monochrome mode",
    "  /C      Set CGA mode",
    "  /E      Set EGA mode",
    "  /V      Set VGA mode");

}  // namespace

const StringList AboutText = aboutText.data();
