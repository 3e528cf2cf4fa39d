// Writing a rendered screen as a PNG file.
#pragma once
#include <cstddef>
#include <cstdint>

// pixels: width x height entries of 0x00RRGGBB. Returns false with a reason on failure;
// a file that could not be written completely is removed.
bool writePng(const char* path, const uint32_t* pixels, int width, int height,
              char* error, size_t errorSize);
