// Sampling a decoded page into a picture: each pixel is the share of printed
// dots in the area of the page it covers.
#include "print/prn_picture.h"

namespace {

// The dots [first, last) that pixel p covers along one side of `dots` dots.
inline void span(uint32_t p, uint32_t dotsPerUnit, uint32_t unit, uint32_t dots, uint32_t& first, uint32_t& last) {
  first = static_cast<uint32_t>(uint64_t(p) * dotsPerUnit / unit);
  last = static_cast<uint32_t>(uint64_t(p + 1) * dotsPerUnit / unit);
  if (last <= first) last = first + 1;
  if (first > dots) first = dots;
  if (last > dots) last = dots;
}

}  // namespace

PrnPicture prnPicture(const PrnPage& page, bool trueAspect, uint32_t scale) {
  PrnPicture p;
  p.scale = scale < 1 ? 1 : scale;
  uint32_t h = page.hDpi ? page.hDpi : 1, v = page.vDpi ? page.vDpi : 1;
  if (!trueAspect) h = v = 1;
  const uint32_t finest = h > v ? h : v;
  // A pixel covers scale x h / finest dots across and scale x v / finest down.
  p.dotsAcross = p.scale * h;
  p.dotsDown = p.scale * v;
  p.unit = finest;
  p.width = static_cast<uint32_t>((uint64_t(page.width) * finest + p.dotsAcross - 1) / p.dotsAcross);
  p.height = static_cast<uint32_t>((uint64_t(page.height) * finest + p.dotsDown - 1) / p.dotsDown);
  if (p.width < 1) p.width = 1;
  if (p.height < 1) p.height = 1;
  p.grey = p.scale > 1;
  return p;
}

void prnPictureRow(const PrnPage& page, const PrnPicture& picture, uint32_t y, uint8_t* row) {
  uint32_t y0 = 0, y1 = 0;
  span(y, picture.dotsDown, picture.unit, page.height, y0, y1);
  for (uint32_t x = 0; x < picture.width; ++x) {
    uint32_t x0 = 0, x1 = 0;
    span(x, picture.dotsAcross, picture.unit, page.width, x0, x1);
    uint32_t dots = 0;
    for (uint32_t py = y0; py < y1; ++py)
      for (uint32_t px = x0; px < x1; ++px) dots += prnDot(page, px, py);
    const uint32_t area = (x1 - x0) * (y1 - y0);
    row[x] = area ? static_cast<uint8_t>(255 - (255 * dots + area / 2) / area) : 255;
  }
}
