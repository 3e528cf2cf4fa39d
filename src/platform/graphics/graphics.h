// The graphics library: drivers, modes, viewport and clipping, lines, bars,
// pixels, screen images and text in stroked and bitmap fonts, drawing into the
// emulated adapter's video memory. Coordinates are relative to the viewport.
#pragma once
#include <cstdint>

// Driver numbers (detection answers and InitGraph arguments).
enum : int {
  DetectDriver = 0, CgaDriver = 1, McgaDriver = 2, EgaDriver = 3, Ega64Driver = 4,
  VgaDriver = 9,
};
// Result codes.
enum : int {
  grOk = 0, grNoInitGraph = -1, grNotDetected = -2, grFileNotFound = -3,
  grInvalidDriver = -4, grNoLoadMem = -5, grNoScanMem = -6, grNoFloodMem = -7,
  grFontNotFound = -8, grNoFontMem = -9, grInvalidMode = -10, grError = -11,
  grIOerror = -12, grInvalidFont = -13, grInvalidFontNum = -14,
};
// Line styles, fill styles, write modes, fonts, justification.
enum : int { SolidLn = 0, DottedLn = 1, CenterLn = 2, DashedLn = 3, UserBitLn = 4 };
enum : int { NormWidth = 1, ThickWidth = 3 };
enum : int { EmptyFill = 0, SolidFill = 1 };
enum : int { CopyPut = 0, XorPut = 1, OrPut = 2, AndPut = 3, NotPut = 4 };
enum : int { DefaultFont = 0, TriplexFont = 1, SmallFont = 2, SansSerifFont = 3, GothicFont = 4 };
enum : int { HorizDir = 0, VertDir = 1 };
enum : int { LeftText = 0, CenterText = 1, RightText = 2, BottomText = 0, TopText = 2 };

struct LineSettings { int lineStyle = SolidLn; uint16_t upattern = 0xFFFF; int thickness = NormWidth; };
struct FillSettings { int pattern = SolidFill; int color = 15; };
struct ViewPort { int left = 0, top = 0, right = 0, bottom = 0; bool clip = true; };

// Linked drivers and fonts. A driver image is identified by its name ("EGAVGA",
// "CGA", "VGA256", "EGAVGA2"); a font image carries a 4-character header name, and
// the library registers it under the font number that name stands for
// ("TRIP" 1, "LITT" 2, "SANS" 3, "GOTH" 4). Return the driver/font number or < 0.
struct DriverImage { const char* name; };
struct FontImage { const uint8_t* data; uint32_t size; };
int RegisterBGIdriver(const DriverImage* image);
int RegisterBGIfont(const FontImage* image);
// The stroked fonts built into the program (generated from the Hershey data).
// Their header names can be changed before registration.
FontImage* linkedTriplexFont();
FontImage* linkedGothicFont();
void setFontHeaderName(FontImage* image, const char name[4]);
// Installable drivers: detect answers the mode to use or a negative error.
using DetectProc = int (*)();
int InstallUserDriver(const char* name, DetectProc detect);

// Back to the state at power-on: no images or fonts registered, no drivers installed,
// graphics closed.
void resetGraphicsLibrary();

void DetectGraph(int& driver, int& mode);
void InitGraph(int& driver, int& mode, const char* path);
void CloseGraph();           // back to the text mode found at start
int GraphResult();           // reads and clears the last result
void ClearDevice();
int GetMaxX();
int GetMaxY();
int GetMaxColor();
void GetAspectRatio(int& xasp, int& yasp);
int GetGraphMode();
bool graphicsActive();

void SetViewPort(int left, int top, int right, int bottom, bool clip);
void GetViewSettings(ViewPort& vp);
void ClearViewPort();
void SetColor(int colour);
int GetColor();
void SetBkColor(int colour);
void SetLineStyle(int style, uint16_t pattern, int thickness);
void GetLineSettings(LineSettings& ls);
void SetFillStyle(int pattern, int colour);
void GetFillSettings(FillSettings& fs);
void SetWriteMode(int mode);

void PutPixel(int x, int y, int colour);
int GetPixel(int x, int y);
void Line(int x1, int y1, int x2, int y2);
void LineTo(int x, int y);
void Rectangle(int x1, int y1, int x2, int y2);
void Bar(int x1, int y1, int x2, int y2);
void MoveTo(int x, int y);
int GetX();
int GetY();

// Screen images: two 16-bit words (width - 1, height - 1), then the rows in the
// mode's own layout (planar: per row the four planes, intensity plane first).
uint32_t ImageSize(int x1, int y1, int x2, int y2);
void GetImage(int x1, int y1, int x2, int y2, void* bitmap);
void PutImage(int x, int y, const void* bitmap, int op);

void SetTextStyle(int font, int direction, int charSize);
void SetUserCharSize(int multX, int divX, int multY, int divY);
void SetTextJustify(int horiz, int vert);
void OutText(const char* text);
void OutTextXY(int x, int y, const char* text);
int TextWidth(const char* text);
int TextHeight(const char* text);
