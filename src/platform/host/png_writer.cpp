// Screenshots as 8-bit RGB PNG files through libpng's simplified interface.
#include "platform/host/png_writer.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

// Packs each 0x00RRGGBB pixel into three bytes, then has libpng encode the buffer to a newly
// created file. Each failure return fills error first.
bool writePng(const char* path, const uint32_t* pixels, int width, int height,
              char* error, size_t errorSize) {
  // Rejected before the file is opened, so an existing file at path keeps its contents.
  if (width <= 0 || height <= 0) {
    std::snprintf(error, errorSize, "empty screen");
    return false;
  }
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  for (size_t i = 0, n = static_cast<size_t>(width) * static_cast<size_t>(height); i < n; ++i) {
    uint32_t p = pixels[i];
    // Red goes first, as PNG_FORMAT_RGB expects: 0x00123456 becomes 0x12, 0x34, 0x56.
    rgb[i * 3 + 0] = static_cast<uint8_t>(p >> 16);
    rgb[i * 3 + 1] = static_cast<uint8_t>(p >> 8);
    rgb[i * 3 + 2] = static_cast<uint8_t>(p);
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  std::FILE* f = std::fopen(path, "wb");
  if (!f) {
    std::snprintf(error, errorSize, "cannot create %s: %s", path, std::strerror(errno));
    return false;
  }
  int ok = png_image_write_to_stdio(&image, f, 0, rgb.data(), width * 3, nullptr);
  // Closing flushes buffered bytes, so a full disk may show up only here.
  bool closed = std::fclose(f) == 0;
  if (!ok || !closed) {
    // libpng explains its own failure in image.message; errno describes a failed close.
    std::snprintf(error, errorSize, "cannot write %s: %s", path,
                  ok ? std::strerror(errno) : image.message);
    std::remove(path);
    return false;
  }
  return true;
}
