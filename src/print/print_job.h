// The print job: the loaded picture enlarged, dithered and rendered into the
// printer engine's page, then sent to the chosen printer with a progress box
// that offers Pause, Continue and Cancel.
#pragma once

// The File menu's Print with a printer chosen: asks for the printer to be
// made ready, renders and prints the page. The last box stays on the screen.
void printLoadedImage();

// Polled by the engine after every band or raster row: counts the band in the
// progress bar, pauses on P until O or C, and answers true for C (stop).
bool printAbortCheck();
