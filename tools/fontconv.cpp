// Build-time converter: turns Hershey outline fonts (.jhf) into this program's
// stroked-font images and writes them as a C++ source with the two linked fonts.
//
// Usage: fontconv <hershey-dir> <out.cpp>
//
// Each glyph is fitted to the pixel grid of the font's natural size: the baseline,
// the x-height and the capital height land on whole rows (a piecewise-linear map of
// the outline's y), widths are whole pixels with one clear column after the ink.
// Coordinates are kept in quarter pixels so larger sizes still follow the curves.
//
// Vertically a character cell of text height h holds one blank row of lead, then the
// capitals down to the baseline, then descenders of h / 8 rows: labels placed at the
// top edge of a button stay off its border, and lines set h * 9 / 8 apart keep their
// descenders to themselves. Glyphs taller than the capitals (brackets, the bar) are
// squeezed into the same cell.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../src/platform/graphics/stroked_font_format.h"

namespace {

constexpr int Units = 4;  // units per pixel

struct Point { int x; int y; bool penUp; };
struct HersheyGlyph { int left = 0; int right = 0; std::vector<Point> points; };

struct FontPlan {
  const char* file;
  const char* headerName;
  const char* symbol;
  int heightPx;    // text height: the lead plus the rows of a capital letter
  int leadPx;      // blank rows above the capitals
  int xHeightPx;   // rows of a small letter
  int descentPx;   // rows below the baseline
  double widthFactor;  // horizontal scale relative to the vertical one
  int gap;         // clear columns after the ink
  int spaceWidth;  // advance of the blank
  bool squareDots; // dots become 2 x 2 pixels (where a 1-pixel dot would be lost)
  bool thinMarks;  // marks narrower than a pixel (' , . i !) are inked in one column
  bool drawnRounds; // a e g o s 6 9 drawn by hand (capitals of 7 rows, small letters of 5)
};

bool readGlyphs(const std::string& path, std::vector<HersheyGlyph>& glyphs) {
  FILE* f = std::fopen(path.c_str(), "r");
  if (!f) return false;
  std::string pending;
  char line[4096];
  while (std::fgets(line, sizeof line, f)) {
    std::string s(line);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    pending += s;
    if (pending.size() < 8) continue;
    const int count = std::atoi(pending.substr(5, 3).c_str());
    if (static_cast<int>(pending.size()) < 8 + 2 * count) continue;  // continued on the next line
    HersheyGlyph g;
    g.left = pending[8] - 'R';
    g.right = pending[9] - 'R';
    bool up = true;
    for (int i = 1; i < count; ++i) {
      const char a = pending[8 + 2 * i], b = pending[9 + 2 * i];
      if (a == ' ' && b == 'R') {
        up = true;
        continue;
      }
      g.points.push_back({a - 'R', b - 'R', up});
      up = false;
    }
    glyphs.push_back(g);
    pending.clear();
  }
  std::fclose(f);
  return glyphs.size() >= 95;
}

// Extent of one glyph's ink in outline units.
void inkRange(const HersheyGlyph& g, int& minX, int& maxX, int& minY, int& maxY) {
  minX = minY = 1000;
  maxX = maxY = -1000;
  for (const Point& p : g.points) {
    if (p.x < minX) minX = p.x;
    if (p.x > maxX) maxX = p.x;
    if (p.y < minY) minY = p.y;
    if (p.y > maxY) maxY = p.y;
  }
}

struct YMap {
  double capY, xY, baseY, descY;  // outline y of the reference lines
  double capPx, xPx, descPx;      // their pixel rows (capital top at -capPx)
  double operator()(double y) const {
    if (y <= xY) return -xPx + (y - xY) * (capPx - xPx) / (xY - capY);
    if (y <= baseY) return -xPx * (baseY - y) / (baseY - xY);
    return (y - baseY) * descPx / (descY - baseY);
  }
};

struct Glyph { int width = 0; std::vector<int8_t> strokes; };

int8_t unitOf(double px) {
  long v = std::lround(px * Units);
  if (v > 127) v = 127;
  if (v < -127) v = -127;
  return static_cast<int8_t>(v);
}

void endGlyph(Glyph& g) {
  g.strokes.push_back(StrokedMark);
  g.strokes.push_back(StrokedEnd);
}

Glyph convertGlyph(const HersheyGlyph& h, const YMap& fontMap, double sx, const FontPlan& plan, bool blank) {
  Glyph g;
  if (blank || h.points.empty()) {
    g.width = blank ? plan.spaceWidth : static_cast<int>(std::lround((h.right - h.left) * sx));
    endGlyph(g);
    return g;
  }
  int minX, maxX, minY, maxY;
  inkRange(h, minX, maxX, minY, maxY);
  // A glyph reaching above the capitals or below the descenders spans exactly from the
  // capital line to the descender line, its x-height and baseline still on the grid:
  // text drawn at the top of a box (the message line, buttons) would otherwise leave
  // ink outside the box that the next fill of the box never removes.
  YMap ymap = fontMap;
  if (minY < ymap.capY) ymap.capY = minY;
  if (maxY > ymap.descY) ymap.descY = maxY;
  // The ink starts on column 0 (plus a bearing for wide fonts) and keeps its proportions.
  const double bearing = plan.gap > 1 ? 1 : 0;
  const int inkCols = static_cast<int>(std::lround((maxX - minX) * sx)) + 1;
  g.width = static_cast<int>(bearing) + inkCols + plan.gap;
  // A mark thinner than a pixel would be rounded into two half-lit columns (an apostrophe
  // reading as a double quote); it gets a single column in the middle of its advance.
  const bool oneColumn = plan.thinMarks && (maxX - minX) * sx < 1.0;
  const double column = bearing + inkCols / 2;
  // The reference lines already sit on whole rows through ymap; other points keep quarter pixels.
  auto mapX = [&](double x) {
    return oneColumn ? column : bearing + std::round((x - minX) * sx * Units) / Units;
  };
  size_t i = 0;
  while (i < h.points.size()) {
    size_t end = i + 1;
    while (end < h.points.size() && !h.points[end].penUp) ++end;
    if (i > 0) {
      g.strokes.push_back(StrokedMark);
      g.strokes.push_back(StrokedPenUp);
    }
    int x0 = 1000, x1 = -1000, y0 = 1000, y1 = -1000;
    for (size_t k = i; k < end; ++k) {
      x0 = std::min(x0, h.points[k].x);
      x1 = std::max(x1, h.points[k].x);
      y0 = std::min(y0, h.points[k].y);
      y1 = std::max(y1, h.points[k].y);
    }
    if (plan.squareDots && end - i > 2 && x1 - x0 <= 3 && y1 - y0 <= 3) {
      // A dot (full stop, colon, the dot of i): a square of 2 x 2 pixels, so it stays visible.
      const double left = std::floor(mapX((x0 + x1) / 2.0));
      const double top = std::floor(ymap((y0 + y1) / 2.0));
      const double square[5][2] = {{left, top}, {left + 1, top}, {left + 1, top + 1}, {left, top + 1}, {left, top}};
      for (const auto& q : square) {
        g.strokes.push_back(unitOf(q[0]));
        g.strokes.push_back(unitOf(q[1]));
      }
    } else {
      for (size_t k = i; k < end; ++k) {
        g.strokes.push_back(unitOf(mapX(h.points[k].x)));
        g.strokes.push_back(unitOf(ymap(h.points[k].y)));
      }
    }
    i = end;
  }
  endGlyph(g);
  return g;
}

// Glyphs of our own, drawn on a box 12 wide and 10 high (10 = the capital height).
struct OwnStroke { double x, y; bool up; };
Glyph ownGlyph(const std::vector<OwnStroke>& pts, double boxWidth, const FontPlan& plan) {
  Glyph g;
  const double s = (plan.heightPx - 1) / 10.0, sy = (plan.heightPx - plan.leadPx - 1) / 10.0;
  for (size_t i = 0; i < pts.size(); ++i) {
    if (pts[i].up && i > 0) {
      g.strokes.push_back(StrokedMark);
      g.strokes.push_back(StrokedPenUp);
    }
    g.strokes.push_back(unitOf(std::round(pts[i].x * s)));
    g.strokes.push_back(unitOf(-std::round(pts[i].y * sy)));
  }
  endGlyph(g);
  g.width = static_cast<int>(std::lround(boxWidth * s)) + 1 + plan.gap;
  return g;
}

// Round letters and figures drawn pixel by pixel, in columns 0-3 (y up from the
// baseline: the x-height at 4, the capital line at 6). With five rows of small letters
// and seven of capitals their outlines fall onto the grid as closed blobs: "e" and "s"
// read as "8", "a" as "o", "9" as "g". The question and exclamation marks are drawn too:
// converted, their dot closes up with the stroke above it, and "quit?" reads as "quit7".
struct DrawnLetter { char c; std::vector<OwnStroke> pts; };
const DrawnLetter DrawnRounds[] = {
    {'a', {{1, 4, true}, {2, 4, false}, {3, 3, false}, {3, 0, false}, {3, 2, true}, {1, 2, false}, {0, 1, false},
           {1, 0, false}, {3, 0, false}}},
    {'e', {{0, 2, true}, {3, 2, false}, {3, 3, false}, {2, 4, false}, {1, 4, false}, {0, 3, false}, {0, 1, false},
           {1, 0, false}, {3, 0, false}}},
    {'g', {{3, 4, true}, {1, 4, false}, {0, 3, false}, {0, 2, false}, {1, 1, false}, {3, 1, false}, {3, 4, true},
           {3, 0, false}, {2, -1, false}, {0, -1, false}}},
    {'o', {{1, 4, true}, {2, 4, false}, {3, 3, false}, {3, 1, false}, {2, 0, false}, {1, 0, false}, {0, 1, false},
           {0, 3, false}, {1, 4, false}}},
    {'s', {{3, 4, true}, {1, 4, false}, {0, 3, false}, {1, 2, false}, {2, 2, false}, {3, 1, false}, {2, 0, false},
           {0, 0, false}}},
    {'6', {{3, 5, true}, {2, 6, false}, {1, 6, false}, {0, 5, false}, {0, 1, false}, {1, 0, false}, {2, 0, false},
           {3, 1, false}, {3, 2, false}, {2, 3, false}, {0, 3, false}}},
    {'9', {{3, 3, true}, {1, 3, false}, {0, 4, false}, {0, 5, false}, {1, 6, false}, {2, 6, false}, {3, 5, false},
           {3, 1, false}, {2, 0, false}, {1, 0, false}, {0, 1, false}}},
    {'?', {{0, 5, true}, {1, 6, false}, {2, 6, false}, {3, 5, false}, {3, 4, false}, {2, 3, false}, {2, 2, false},
           {2, 0, true}, {2, 0, false}}},
    {'!', {{1, 6, true}, {1, 2, false}, {1, 0, true}, {1, 0, false}}},
};

Glyph drawnGlyph(const std::vector<OwnStroke>& pts, int width) {
  Glyph g;
  for (size_t i = 0; i < pts.size(); ++i) {
    if (pts[i].up && i > 0) {
      g.strokes.push_back(StrokedMark);
      g.strokes.push_back(StrokedPenUp);
    }
    g.strokes.push_back(unitOf(pts[i].x));
    g.strokes.push_back(unitOf(-pts[i].y));
  }
  endGlyph(g);
  g.width = width;
  return g;
}

std::vector<uint8_t> buildFont(const FontPlan& plan, const std::vector<HersheyGlyph>& hg) {
  const int first = 0x15, last = 128;
  auto glyphOf = [&](int c) -> const HersheyGlyph& { return hg[static_cast<size_t>(c - 32)]; };
  int a, b, capTop, base, xTop, descBottom, tmp;
  inkRange(glyphOf('H'), a, b, capTop, base);
  inkRange(glyphOf('x'), a, b, xTop, tmp);
  inkRange(glyphOf('p'), a, b, tmp, descBottom);
  YMap ymap{double(capTop), double(xTop), double(base), double(descBottom), double(plan.heightPx - plan.leadPx - 1),
            double(plan.xHeightPx - 1), double(plan.descentPx)};
  // Widths follow the full text height, so the lead row takes nothing from them.
  const double sx = (plan.heightPx - 1) / double(base - capTop) * plan.widthFactor;

  std::vector<Glyph> glyphs(last - first + 1);
  for (int c = first; c <= last; ++c) {
    Glyph& g = glyphs[c - first];
    if (c >= 32 && c <= 126) g = convertGlyph(glyphOf(c), ymap, sx, plan, c == 32);
    else endGlyph(g);
  }
  if (plan.drawnRounds && plan.heightPx - plan.leadPx == 7 && plan.xHeightPx == 5 && plan.descentPx >= 1)
    for (const DrawnLetter& l : DrawnRounds) glyphs[l.c - first] = drawnGlyph(l.pts, glyphs[l.c - first].width);
  glyphs[0x16 - first] = glyphs['~' - first];  // the plain tilde, for names that contain one
  glyphs[0x15 - first] = ownGlyph({{2, 1, true}, {2, 8, false}, {8, 4.5, false}, {2, 1, false}, {3, 4.5, true},
                                   {6, 4.5, false}}, 8, plan);
  glyphs[127 - first] = ownGlyph({{0, 0, true}, {12, 0, false}, {12, 7, false}, {6, 7, false}, {5, 8, false},
                                  {1, 8, false}, {0, 7, false}, {0, 0, false}, {0, 6, true}, {12, 6, false}}, 12, plan);
  glyphs[128 - first] = ownGlyph({{0, 0, true}, {0, 7, false}, {1, 8, false}, {5, 8, false}, {6, 7, false},
                                  {10, 7, false}, {10, 5, false}, {0, 0, true}, {3, 5, false}, {13, 5, false},
                                  {10, 0, false}, {0, 0, false}}, 13, plan);

  std::vector<uint8_t> out(StrokedHeaderSize, 0);
  std::memcpy(out.data(), plan.headerName, 4);
  out[4] = 'S';
  out[5] = 'F';
  out[6] = StrokedVersion;
  out[7] = Units;
  out[8] = first;
  out[9] = last;
  out[10] = static_cast<uint8_t>(plan.heightPx);
  out[11] = static_cast<uint8_t>(plan.xHeightPx);
  out[12] = static_cast<uint8_t>(plan.descentPx);
  out[13] = static_cast<uint8_t>(plan.leadPx);
  std::vector<uint8_t> strokes;
  for (const Glyph& g : glyphs) {
    const size_t offset = strokes.size();
    out.push_back(static_cast<uint8_t>(g.width < 0 ? 0 : g.width > 255 ? 255 : g.width));
    out.push_back(0);
    out.push_back(static_cast<uint8_t>(offset & 0xFF));
    out.push_back(static_cast<uint8_t>(offset >> 8));
    for (int8_t v : g.strokes) strokes.push_back(static_cast<uint8_t>(v));
  }
  out.insert(out.end(), strokes.begin(), strokes.end());
  out[14] = static_cast<uint8_t>(out.size() & 0xFF);
  out[15] = static_cast<uint8_t>(out.size() >> 8);
  return out;
}

void writeArray(FILE* f, const char* symbol, const std::vector<uint8_t>& data) {
  std::fprintf(f, "uint8_t %sData[%zu] = {", symbol, data.size());
  for (size_t i = 0; i < data.size(); ++i) std::fprintf(f, "%s%u,", i % 24 == 0 ? "\n  " : "", data[i]);
  std::fprintf(f, "\n};\nFontImage %sImage{%sData, sizeof %sData};\n\n", symbol, symbol, symbol);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fontconv <hershey-dir> <out.cpp>\n");
    return 2;
  }
  // Both fonts are cut from the plain single-stroke sans, with capitals of seven rows at
  // natural size: the triplex and blackletter outlines were tried and neither is readable
  // there (their strokes close up into blots), and the layout is drawn for an "A" of eight
  // pixels. The 640-pixel font keeps the full width and is scaled up to 14 and 20 rows
  // in the taller modes, where the hand-drawn rounds still close evenly; the 320-pixel
  // font is condensed to fit its half-width screen.
  const FontPlan plans[] = {
      {"rowmans.jhf", "VTRP", "triplex", 8, 1, 5, 1, 1.0, 1, 4, false, true, true},
      {"rowmans.jhf", "VGTH", "gothic", 8, 1, 5, 1, 0.78, 1, 3, false, true, true},
  };
  std::vector<std::vector<uint8_t>> images;
  for (const FontPlan& plan : plans) {
    std::vector<HersheyGlyph> glyphs;
    const std::string path = std::string(argv[1]) + "/" + plan.file;
    if (!readGlyphs(path, glyphs)) {
      std::fprintf(stderr, "fontconv: cannot read %s\n", path.c_str());
      return 1;
    }
    images.push_back(buildFont(plan, glyphs));
  }
  const std::string tmp = std::string(argv[2]) + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "w");
  if (!f) {
    std::fprintf(stderr, "fontconv: cannot write %s\n", tmp.c_str());
    return 1;
  }
  std::fprintf(f,
               "// Stroked fonts linked into the program, generated by tools/fontconv.cpp; do not edit.\n"
               "//\n"
               "// Converted from the Hershey font data. Acknowledgements distributed with that data:\n"
               "// - The Hershey Fonts were originally created by Dr. A. V. Hershey while working at the\n"
               "//   U. S. National Bureau of Standards.\n"
               "// - The format of the Font data in this distribution was originally created by\n"
               "//   James Hurt, Cognition, Inc., 900 Technology Park Drive, Billerica, MA 01821\n"
               "//   (mit-eddie!ci-dandelion!hurt)\n"
               "#include <cstdint>\n#include \"platform/graphics/graphics.h\"\n\nnamespace {\n\n");
  for (size_t i = 0; i < images.size(); ++i) writeArray(f, plans[i].symbol, images[i]);
  std::fprintf(f, "}  // namespace\n\nFontImage* linkedTriplexFont() { return &triplexImage; }\n"
                  "FontImage* linkedGothicFont() { return &gothicImage; }\n");
  const bool ok = std::fclose(f) == 0;
  if (!ok || std::rename(tmp.c_str(), argv[2]) != 0) {
    std::fprintf(stderr, "fontconv: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
