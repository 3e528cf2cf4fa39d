// Screen images of the graphics library: size, saving and restoring rectangles in the
// mode's own layout. Per row the planar modes hold four plane runs, the intensity
// plane (3) first; every other layout holds one run of packed pixels.
#include <cstring>
#include "platform/graphics/graphics_state.h"
#include "platform/video/adapter.h"

namespace {

// Rounds up to whole bytes: 10 pixels at 2 bits each give (20 + 7) / 8 = 3 bytes.
long runBytes(long width) { return (width * gfx.surface.bitsPerPixel + 7) / 8; }

void order(int& a, int& b) {
  if (a > b) {
    const int t = a;
    a = b;
    b = t;
  }
}

}  // namespace

// Gives 0 when graphics is closed or a side exceeds 65536, the most the 16-bit "size - 1" header
// words can express. For 10 x 5 pixels on four 1-bit planes it gives 4 + 5 * 4 * 2 = 44.
uint32_t ImageSize(int x1, int y1, int x2, int y2) {
  order(x1, x2);
  order(y1, y2);
  const long w = long{x2} - x1 + 1, h = long{y2} - y1 + 1;
  if (!gfx.active || w > 65536 || h > 65536) return 0;
  return static_cast<uint32_t>(4 + h * gfx.surface.planes * runBytes(w));
}

// The caller's buffer must hold ImageSize bytes for the same corners; a refused call leaves it
// untouched. The viewport only shifts the origin here and does not clip what is read.
void GetImage(int x1, int y1, int x2, int y2, void* bitmap) {
  if (!gfx.active || bitmap == nullptr) return;
  order(x1, x2);
  order(y1, y2);
  const long w = long{x2} - x1 + 1, h = long{y2} - y1 + 1;
  if (w > 65536 || h > 65536) return;
  uint8_t* out = static_cast<uint8_t*>(bitmap);
  out[0] = static_cast<uint8_t>((w - 1) & 0xFF);
  out[1] = static_cast<uint8_t>((w - 1) >> 8);
  out[2] = static_cast<uint8_t>((h - 1) & 0xFF);
  out[3] = static_cast<uint8_t>((h - 1) >> 8);
  out += 4;
  const Surface& s = gfx.surface;
  const int bpp = s.bitsPerPixel;
  const long run = runBytes(w);
  const long sx1 = long{gfx.view.left} + x1, sy1 = long{gfx.view.top} + y1;
  // Only the part on the screen is read; the rest of the image holds 0.
  const long cx1 = sx1 < 0 ? 0 : sx1;
  const long cx2 = sx1 + w - 1 >= gfx.width ? gfx.width - 1 : sx1 + w - 1;
  for (long r = 0; r < h; ++r) {
    const long y = sy1 + r;
    for (int i = 0; i < s.planes; ++i) {
      uint8_t* dest = out + (r * s.planes + i) * run;
      // Clearing comes first because combineBits leaves bits outside its range alone, including
      // the padding at the end of a run.
      std::memset(dest, 0, static_cast<size_t>(run));
      if (y < 0 || y >= gfx.height || cx1 > cx2) continue;
      const int plane = s.planes - 1 - i;
      // With sx1 = -3 the copy reads from screen column 0 and lands 3 pixels into the run, so the
      // image keeps its alignment.
      combineBits(dest, (cx1 - sx1) * bpp, surfaceRow(s, plane, static_cast<int>(y)), cx1 * bpp, s.rowBytes,
                  (cx2 - cx1 + 1) * bpp, CopyPut);
    }
  }
}

// The bitmap must come from a mode with the same layout, since the run length and plane count are
// taken from the current surface, not the header.
void PutImage(int x, int y, const void* bitmap, int op) {
  if (!gfx.active || bitmap == nullptr) return;
  if (op < CopyPut || op > NotPut) op = CopyPut;
  const uint8_t* in = static_cast<const uint8_t*>(bitmap);
  const long w = long{in[0] | (in[1] << 8)} + 1, h = long{in[2] | (in[3] << 8)} + 1;
  in += 4;
  const Surface& s = gfx.surface;
  const int bpp = s.bitsPerPixel;
  const long run = runBytes(w);
  const ClipRect c = currentClip();
  const long sx1 = long{gfx.view.left} + x, sy1 = long{gfx.view.top} + y;
  const long cx1 = sx1 < c.x1 ? c.x1 : sx1;
  const long cx2 = sx1 + w - 1 > c.x2 ? c.x2 : sx1 + w - 1;
  if (cx1 > cx2) return;
  for (long r = 0; r < h; ++r) {
    const long sy = sy1 + r;
    // Skipped rows still advance r, which keeps the source offset in step.
    if (sy < c.y1) continue;
    if (sy > c.y2) break;
    for (int i = 0; i < s.planes; ++i) {
      const uint8_t* src = in + (r * s.planes + i) * run;
      const int plane = s.planes - 1 - i;
      combineBits(surfaceRow(s, plane, static_cast<int>(sy)), cx1 * bpp, src, (cx1 - sx1) * bpp, run, (cx2 - cx1 + 1) * bpp, op);
    }
  }
  videoMarkChanged();
}
