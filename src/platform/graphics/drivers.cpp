// Drivers of the graphics library: the table of driver images and installed drivers,
// the modes each driver offers, detection, entering and leaving graphics.
#include <cctype>
#include <cstring>
#include "platform/graphics/graphics_state.h"
#include "platform/video/adapter.h"

// Enters and leaves graphics and keeps the table that links driver numbers to names, modes and
// detection procedures. A driver outside the built-in names first gets a place from
// InstallUserDriver; every driver must then be registered by RegisterBGIdriver before InitGraph
// accepts it. InitGraph runs its checks, switches the adapter and then fills gfx, the state the
// drawing code works from. CloseGraph uses the start mode remembered there to go back. Failures
// are recorded in gfx.result, which GraphResult hands over and clears.
GraphicsState gfx;

namespace {

struct ModeInfo {
  uint8_t hwMode;
  // Drawing code masks colours with maxColour, so it must be one less than a power of two, as 1,
  // 3, 15 and 255 are.
  int width, height, maxColour;
  uint8_t cgaSelect;  // colour select value of the 320-pixel CGA palettes (0: not used)
};

// Driver images: the first six places are the library's own, the rest installed drivers.
// A driver number below 10 names a linked driver, 10 + n the installed driver in place n.
constexpr int TableSize = 10;
constexpr int BuiltinEntries = 6;
struct DriverEntry {
  char name[9];
  bool registered;
  DetectProc detect;
};
// The blank names hold places 2 to 5; findEntry refuses an empty name, so they cannot be found.
DriverEntry table[TableSize] = {{"CGA", false, nullptr}, {"EGAVGA", false, nullptr}, {"", false, nullptr},
                                {"", false, nullptr},    {"", false, nullptr},       {"", false, nullptr}};
// Both the end of the search and the next free place: it runs from 6 to 10, so four drivers can be
// installed, numbered 16 to 19.
int tableUsed = BuiltinEntries;

bool sameName(const char* a, const char* b) {
  // toupper is undefined for negative values, hence the casts for characters above 127.
  for (; *a && *b; ++a, ++b)
    if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b))) return false;
  return *a == 0 && *b == 0;
}

int findEntry(const char* name) {
  if (name == nullptr || *name == 0) return -1;
  for (int i = 0; i < tableUsed; ++i)
    if (sameName(table[i].name, name)) return i;
  return -1;
}

constexpr ModeInfo cga320(uint8_t select) { return {HwCga320x4, 320, 200, 3, select}; }
// A mode number is an index into these arrays, and DetectGraph returns such numbers as constants,
// so reordering or inserting entries changes what programs get.
constexpr ModeInfo CgaModes[] = {cga320(0x10), cga320(0x30), cga320(0x00), cga320(0x20), {HwCga640x2, 640, 200, 1, 0}};
constexpr ModeInfo McgaModes[] = {cga320(0x10), cga320(0x30), cga320(0x00), cga320(0x20),
                                  {HwCga640x2, 640, 200, 1, 0}, {HwMono640x480, 640, 480, 1, 0}};
constexpr ModeInfo EgaModes[] = {{HwEga640x200, 640, 200, 15, 0}, {HwEga640x350, 640, 350, 15, 0}};
constexpr ModeInfo VgaModes[] = {{HwEga640x200, 640, 200, 15, 0}, {HwEga640x350, 640, 350, 15, 0},
                                 {HwVga640x480, 640, 480, 15, 0}};
constexpr ModeInfo Vga256Modes[] = {{HwMcga256, 320, 200, 255, 0}};
constexpr ModeInfo EgaVga2Modes[] = {{HwEga320x16, 320, 200, 15, 0}};

struct DriverModes {
  int entry;  // place in the table, -1: not a driver
  const ModeInfo* modes;
  int count;
};

// Several numbers share one image: registering EGAVGA opens the EGA, 64 KB EGA and VGA drivers
// alike.
DriverModes driverModes(int driver) {
  switch (driver) {
    case CgaDriver: return {0, CgaModes, 5};
    case McgaDriver: return {0, McgaModes, 6};
    case EgaDriver:
    case Ega64Driver: return {1, EgaModes, 2};
    case VgaDriver: return {1, VgaModes, 3};
    default: break;
  }
  // Driver 16 gives place 6, the first installed one; 10 to 15 would fall on built-in places and
  // are refused.
  const int entry = driver - 10;
  if (entry < BuiltinEntries || entry >= tableUsed) return {-1, nullptr, 0};
  if (sameName(table[entry].name, "VGA256")) return {entry, Vga256Modes, 1};
  if (sameName(table[entry].name, "EGAVGA2")) return {entry, EgaVga2Modes, 1};
  // A driver with any other name has a valid place but no modes; InitGraph refuses it only after
  // its detection procedure has run.
  return {entry, nullptr, 0};
}

// The third value is the bytes in a row of one plane: 320 pixels of 2 bits take 80, 320 of 1 bit
// take 40. Any mode without its own case is treated as four planes.
Surface surfaceFor(uint8_t hwMode) {
  switch (hwMode) {
    case HwCga320x4: return {2, 1, 80, true, {cgaMemory(), nullptr, nullptr, nullptr}};
    case HwCga640x2: return {1, 1, 80, true, {cgaMemory(), nullptr, nullptr, nullptr}};
    case HwMono640x480: return {1, 1, 80, false, {linearMemory(), nullptr, nullptr, nullptr}};
    case HwMcga256: return {8, 1, 320, false, {linearMemory(), nullptr, nullptr, nullptr}};
    default:
      return {1, 4, hwMode == HwEga320x16 ? 40 : 80, false,
              {planeMemory(0), planeMemory(1), planeMemory(2), planeMemory(3)}};
  }
}

// The caller's driver variable is overwritten with the code, so it must be set again before
// another try.
void fail(int& driver, int code) {
  gfx.result = code;
  driver = code;
}

// Puts the planar registers in the state drawing expects: all planes, replace, no masks.
void plainRegisters() {
  portOut(0x3C4, 2);
  portOut(0x3C5, 0x0F);
  // Pairs of graphics controller register and value; register 8 at FFh lets all eight bits of a
  // byte be written.
  const uint8_t gc[][2] = {{0, 0}, {1, 0}, {3, 0}, {5, 0}, {7, 0x0F}, {8, 0xFF}};
  for (const auto& r : gc) {
    portOut(0x3CE, r[0]);
    portOut(0x3CF, r[1]);
  }
}

}  // namespace

// Matches by name only, so an installed driver must have its place before its image is registered.
int RegisterBGIdriver(const DriverImage* image) {
  const int entry = image ? findEntry(image->name) : -1;
  if (entry < 0) {
    gfx.result = grInvalidDriver;
    return grInvalidDriver;
  }
  table[entry].registered = true;
  if (entry == 0) return CgaDriver;
  if (entry == 1) return EgaDriver;
  return 10 + entry;
}

void resetGraphicsLibrary() {
  // Must come before gfx is replaced, because CloseGraph needs the start mode stored in it.
  if (gfx.active) CloseGraph();
  gfx = GraphicsState{};
  for (int i = 0; i < TableSize; ++i) {
    table[i].registered = false;
    table[i].detect = nullptr;
    if (i >= BuiltinEntries) table[i].name[0] = 0;
  }
  tableUsed = BuiltinEntries;
  forgetFonts();
}

int InstallUserDriver(const char* name, DetectProc detect) {
  if (name == nullptr || *name == 0 || std::strlen(name) > 8) {
    gfx.result = grError;
    return grError;
  }
  // Searched before the table is tested for room, so installing a known name again works even when
  // it is full; that replaces the detection procedure and keeps the registration.
  int entry = findEntry(name);
  if (entry < 0) {
    if (tableUsed == TableSize) {
      gfx.result = grError;
      return grError;
    }
    entry = tableUsed++;
    std::strcpy(table[entry].name, name);
    table[entry].registered = false;
  }
  table[entry].detect = detect;
  return entry < BuiltinEntries ? (entry == 0 ? CgaDriver : EgaDriver) : 10 + entry;
}

// The mode is the last one in the driver's array, except on the 64 KB EGA, which gets mode 0.
void DetectGraph(int& driver, int& mode) {
  switch (adapterKind()) {
    case AdapterKind::Cga: driver = CgaDriver; mode = 4; break;
    case AdapterKind::Mcga: driver = McgaDriver; mode = 5; break;
    case AdapterKind::Ega: driver = EgaDriver; mode = 1; break;
    case AdapterKind::Ega64: driver = Ega64Driver; mode = 0; break;
    case AdapterKind::Vga: driver = VgaDriver; mode = 2; break;
    default:
      driver = grNotDetected;
      mode = 0;
      gfx.result = grNotDetected;
      return;
  }
}

void InitGraph(int& driver, int& mode, const char* path) {
  (void)path;
  if (driver == DetectDriver) {
    DetectGraph(driver, mode);
    if (driver < 0) return;
  }
  const DriverModes dm = driverModes(driver);
  if (dm.entry < 0) return fail(driver, grInvalidDriver);
  if (!table[dm.entry].registered) return fail(driver, grFileNotFound);  // no image linked, no file to load
  if (dm.entry >= BuiltinEntries && table[dm.entry].detect != nullptr) {
    const int answer = table[dm.entry].detect();
    // A negative answer becomes the result code; any other just lets the start go on with the
    // caller's mode.
    if (answer < 0) return fail(driver, answer);
  }
  if (dm.modes == nullptr) return fail(driver, grInvalidDriver);
  if (mode < 0 || mode >= dm.count) return fail(driver, grInvalidMode);
  // The 64 KB EGA cannot hold 640x350 in sixteen colours.
  const ModeInfo& info = dm.modes[mode];
  if (!adapterSupportsMode(adapterKind(), info.hwMode)) return fail(driver, grNotDetected);

  // Saved only once, so calling InitGraph again while in graphics does not make a graphics mode
  // the one to return to.
  if (gfx.startMode < 0) gfx.startMode = biosGetMode();
  biosSetMode(info.hwMode);
  if (biosGetMode() != info.hwMode) return fail(driver, grNotDetected);
  // The third CGA palette has select value 0, so the mode is tested as well or that palette would
  // never be written.
  if (info.cgaSelect != 0 || info.hwMode == HwCga320x4) portOut(0x3D9, info.cgaSelect);
  plainRegisters();

  gfx.active = true;
  gfx.driver = driver;
  gfx.mode = mode;
  gfx.hwMode = info.hwMode;
  gfx.width = info.width;
  gfx.height = info.height;
  gfx.maxColour = info.maxColour;
  gfx.surface = surfaceFor(info.hwMode);
  // Pixel aspect for a 4:3 picture: width of a pixel over its height, times 10000.
  gfx.yAspect = 10000;
  // Adding half the divisor rounds to nearest: 640x350 gives 14000960 / 1920 = 7292, and 640x480
  // gives 10000, a square pixel.
  gfx.xAspect = static_cast<int>((40000L * info.height + 3L * info.width / 2) / (3L * info.width));
  gfx.view = ViewPort{0, 0, info.width - 1, info.height - 1, true};
  gfx.colour = info.maxColour;
  gfx.bkColour = 0;
  gfx.line = LineSettings{};
  gfx.fill = FillSettings{SolidFill, info.maxColour};
  gfx.writeMode = CopyPut;
  gfx.cpX = gfx.cpY = 0;
  resetTextState();
  gfx.result = grOk;
}

void CloseGraph() {
  if (!gfx.active) return;
  biosSetMode(gfx.startMode >= 0 ? static_cast<uint8_t>(gfx.startMode) : uint8_t{HwText80});
  // Falls back to text when the start mode did not take or was never recorded.
  if (biosGetMode() != gfx.startMode) biosSetMode(HwText80);
  gfx.active = false;
}

// Reading clears the code, so a caller needing it twice must keep it.
int GraphResult() {
  const int r = gfx.result;
  gfx.result = grOk;
  return r;
}

bool graphicsActive() { return gfx.active; }
// Not tied to gfx.active: after CloseGraph these still describe the last mode.
int GetMaxX() { return gfx.width - 1; }
int GetMaxY() { return gfx.height - 1; }
int GetMaxColor() { return gfx.maxColour; }
int GetGraphMode() { return gfx.mode; }
// With 7292 and 10000, a square 100 pixels wide is about 73 rows high.
void GetAspectRatio(int& xasp, int& yasp) {
  xasp = gfx.xAspect;
  yasp = gfx.yAspect;
}
