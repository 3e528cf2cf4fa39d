// vantoly-prn2png: turns what a printer port wrote into one PNG picture a page,
// BASE-1.png, BASE-2.png ..., black dots on white.
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "print/graphics_modes.h"
#include "print/prn_decode.h"
#include "print/prn_models.h"
#include "print/prn_picture.h"

namespace {

// ExitBadInput also covers pages that could not be written: main returns it for an unreadable
// file, a failed save, a stream that does not decode and a stream without a page.
constexpr int ExitOk = 0, ExitBadInput = 1, ExitUsage = 2;

const char Usage[] =
    "Usage: vantoly-prn2png [--printer NAME|INDEX] [--true-aspect] [--scale N] FILE [BASE]\n"
    "       vantoly-prn2png --list\n"
    "Writes each page of the printer stream FILE as BASE-1.png, BASE-2.png ...\n"
    "(BASE: FILE without its extension), one pixel a printer dot. FILE - is the\n"
    "standard input, and then BASE must be given.\n"
    "  --printer NAME|INDEX  the printer model (see --list); found from the stream if not given\n"
    "  --true-aspect         stretch the coarser direction to the page's real proportions\n"
    "  --scale N             make the picture N times smaller (grey levels)\n"
    "  --list                list the printer models\n"
    "  --help                show this text\n";

struct Options {
  // Negative means no printer was named; main then hands -1 to prnDecode, and reportPrinter lists
  // the models that fit instead of one name.
  int model = -1;
  bool trueAspect = false;
  uint32_t scale = 1;
  const char* file = nullptr;
  std::string base;
};

struct Output {
  // Borrowed from main, whose Options must outlive the prnDecode call that runs savePage.
  const Options* options = nullptr;
  struct stat input = {};         // the stream's file, which no picture may replace
  // Counts a page only once its file has its final name, so main can tell from zero that nothing
  // was saved.
  int written = 0;
  bool failed = false;
  uint16_t hDpi = 0, vDpi = 0;   // of the first page
};

// Returns the exit code so that main can report and leave in one statement; a null value leaves
// out the colon and the text after it.
int usageError(const char* what, const char* value) {
  std::fprintf(stderr, "vantoly-prn2png: %s%s%s\n%s", what, value ? ": " : "", value ? value : "", Usage);
  return ExitUsage;
}

void listModels() {
  for (int m = 0; m < PrinterModelCount; ++m) {
    uint16_t h = 0, v = 0;
    printerDpi(PrinterModels[m].printerCode, PrinterModels[m].resolutionCode, h, v);
    const std::string name(prnModelName(m));
    const std::string dpi = std::to_string(h) + " x " + std::to_string(v) + " dpi";
    std::printf("%2d  %-20s %-16s %s\n", m, name.c_str(), dpi.c_str(), prnFamilyName(prnFamilyOfModel(m)));
  }
}

// A stream of more than this is no printout of the program's (a page is a few megabytes at most).
constexpr size_t MaxStreamBytes = size_t(1) << 30;

// The whole file; false with a reason.
bool readWhole(const char* path, std::vector<uint8_t>& data, std::string& reason) {
  const bool standardInput = std::strcmp(path, "-") == 0;
  FILE* f = standardInput ? stdin : std::fopen(path, "rb");
  if (!f) {
    reason = std::strerror(errno);
    return false;
  }
  // Static to keep 64 KB off the stack, so two calls must not run at once.
  static uint8_t buffer[1 << 16];
  size_t n = 0;
  bool tooLarge = false;
  while (!tooLarge && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    // Tested before the insert, so data never grows past the limit; a stream of exactly
    // MaxStreamBytes is still accepted.
    tooLarge = data.size() + n > MaxStreamBytes;
    if (!tooLarge) data.insert(data.end(), buffer, buffer + n);
  }
  // fread returns 0 at the end of the file and on an error alike, and only ferror tells them
  // apart. The reason is taken before fclose, which may change errno. An empty file counts as
  // read, with data left empty.
  const bool failed = std::ferror(f);
  if (failed) reason = std::strerror(errno);
  if (tooLarge) reason = "larger than 1 GB, no printer stream";
  if (!standardInput) std::fclose(f);
  return !failed && !tooLarge;
}

// libpng reports errors by longjmp, so this frame holds no C++ objects: the
// row buffers belong to the caller.
bool writePngRows(FILE* f, const PrnPage& page, const PrnPicture& picture, uint8_t* grey, uint8_t* packed,
                  size_t packedBytes) {
  // With null handlers libpng prints its own message to stderr and then jumps to the setjmp below.
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // An error in a later libpng call comes back here as a nonzero setjmp. Neither png nor info is
  // assigned after this point, so both still hold their values and can be freed.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, picture.width, picture.height, picture.grey ? 8 : 1, PNG_COLOR_TYPE_GRAY,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Pixels per metre as on the paper, so that the picture prints and measures at the page's real size.
  if (page.hDpi && page.vDpi) {
    // 10000 / 254 is the number of inches in a metre, and unit / dotsAcross corrects for
    // stretching or shrinking. At 360 dpi with the two equal this gives 14173.2, stored as 14173;
    // with dotsAcross twice unit it gives 7086.6, stored as 7087. The 10000.0 keeps the whole
    // product in floating point, and 0.5 rounds to nearest.
    const uint32_t h = static_cast<uint32_t>(picture.unit * 10000.0 / 254 * page.hDpi / picture.dotsAcross + 0.5);
    const uint32_t v = static_cast<uint32_t>(picture.unit * 10000.0 / 254 * page.vDpi / picture.dotsDown + 0.5);
    png_set_pHYs(png, info, h, v, PNG_RESOLUTION_METER);
  }
  // Writes the header chunks, so the size and resolution must be set before it.
  png_write_info(png, info);
  for (uint32_t y = 0; y < picture.height; ++y) {
    prnPictureRow(page, picture, y, grey);
    if (picture.grey) {
      png_write_row(png, grey);
      continue;
    }
    // The loop below only sets bits, so those of the previous row have to be cleared first.
    std::memset(packed, 0, packedBytes);
    // Packs eight pixels to a byte, leftmost in the highest bit: x = 10 goes to byte 1 with mask
    // 0x20. A set bit is white in a one-bit grey PNG.
    for (uint32_t x = 0; x < picture.width; ++x)
      if (grey[x]) packed[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    png_write_row(png, packed);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

// Owns the row buffers, so they are freed normally even after libpng has jumped inside
// writePngRows. A packed row is rounded up to whole bytes: 10 pixels take 2.
bool writePngFile(FILE* f, const PrnPage& page, const PrnPicture& picture) {
  std::vector<uint8_t> grey(picture.width), packed((picture.width + 7) / 8);
  return writePngRows(f, page, picture, grey.data(), packed.data(), packed.size());
}

// Written beside its name and renamed over it once complete, so a failed
// write never leaves half a picture in place of an earlier one.
bool savePage(const PrnPage& page, void* context) {
  // The context is the Output that main gave to prnDecode. Each failure here prints its own
  // message and sets failed, which main checks before the decoder's status.
  Output& out = *static_cast<Output*>(context);
  const std::string name = out.options->base + "-" + std::to_string(page.number) + ".png";
  struct stat existing = {};
  // Device and inode are compared rather than names, so another spelling of the path or a link to
  // the stream is caught too.
  if (::stat(name.c_str(), &existing) == 0 && existing.st_dev == out.input.st_dev && existing.st_ino == out.input.st_ino) {
    std::fprintf(stderr, "vantoly-prn2png: %s is the printer stream itself; give another BASE\n", name.c_str());
    out.failed = true;
    return false;
  }
  // mkstemp replaces the six X's in place, so temp then holds the real name. It lies in the same
  // directory as the final name, which lets rename swap it in as one step.
  std::string temp = name + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    std::fprintf(stderr, "vantoly-prn2png: cannot write %s: %s\n", name.c_str(), std::strerror(errno));
    out.failed = true;
    return false;
  }
  FILE* f = ::fdopen(fd, "wb");
  const PrnPicture picture = prnPicture(page, out.options->trueAspect, out.options->scale);
  bool ok = f && writePngFile(f, page, picture);
  // fclose stands first so that it runs even after a failed write. Its result counts because
  // buffered data may reach the disk only now. If fdopen failed, the descriptor still has to be
  // closed by itself.
  if (f) ok = std::fclose(f) == 0 && ok;
  else ::close(fd);
  if (ok) ok = std::rename(temp.c_str(), name.c_str()) == 0;
  if (!ok) {
    std::fprintf(stderr, "vantoly-prn2png: cannot write %s: %s\n", name.c_str(), std::strerror(errno));
    std::remove(temp.c_str());
    out.failed = true;
    return false;
  }
  std::printf("%s: %u x %u dots at %u x %u dpi, %.2f x %.2f inches\n", name.c_str(), page.width, page.height,
              page.hDpi, page.vDpi, page.hDpi ? double(page.width) / page.hDpi : 0.0,
              page.vDpi ? double(page.height) / page.vDpi : 0.0);
  if (++out.written == 1) {
    out.hDpi = page.hDpi;
    out.vDpi = page.vDpi;
  }
  return true;
}

// BASE by default: the file's path without its extension.
std::string defaultBase(const char* file) {
  std::string base(file);
  const size_t slash = base.find_last_of('/');
  const size_t dot = base.find_last_of('.');
  // Only a dot inside the last path component counts, and not as its first character: a/b.prn
  // gives a/b, while a.d/b and a/.prn stay whole.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)) base.erase(dot);
  return base;
}

// The models whose stream this may be: the family's models that print at the
// first page's resolution and send the commands it holds.
void reportPrinter(const PrnResult& result, const Options& options, const Output& out) {
  if (options.model >= 0) {
    std::printf("printer: %s\n", std::string(prnModelName(options.model)).c_str());
    return;
  }
  // Without a named printer, the fitting models are listed with the family in brackets, or the
  // family alone if none fits.
  std::string models;
  for (int m = 0; m < PrinterModelCount; ++m)
    if (prnModelFits(result, m, out.hDpi, out.vDpi)) models.append(models.empty() ? "" : ", ").append(prnModelName(m));
  std::printf("printer: %s%s%s%s\n", models.c_str(), models.empty() ? "" : " (", prnFamilyName(result.family),
              models.empty() ? "" : ")");
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::vector<const char*> operands;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    // Accepts both --scale=4 and --scale 4; the second form moves i past the value so that the
    // loop does not take it for an operand. Null means the option came last with nothing after it.
    auto value = [&](const char* option) -> const char* {
      const size_t n = std::strlen(option);
      if (std::strncmp(a, option, n) == 0 && a[n] == '=') return a + n + 1;
      if (std::strcmp(a, option) == 0 && i + 1 < argc) return argv[++i];
      return nullptr;
    };
    if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
      std::fputs(Usage, stdout);
      return ExitOk;
    } else if (std::strcmp(a, "--list") == 0) {
      listModels();
      return ExitOk;
    } else if (std::strcmp(a, "--true-aspect") == 0) {
      options.trueAspect = true;
    } else if (std::strncmp(a, "--printer", 9) == 0 && (a[9] == 0 || a[9] == '=')) {
      const char* v = value("--printer");
      if (!v) return usageError("--printer needs a model name or index", nullptr);
      options.model = prnFindModel(v);
      if (options.model < 0) return usageError("no such printer (see --list)", v);
    } else if (std::strncmp(a, "--scale", 7) == 0 && (a[7] == 0 || a[7] == '=')) {
      const char* v = value("--scale");
      if (!v) return usageError("--scale needs a number", nullptr);
      char* end = nullptr;
      // strtol sets errno on overflow but never clears it. The other tests reject an empty value
      // and trailing characters such as 4x.
      errno = 0;
      const long n = std::strtol(v, &end, 10);
      if (errno || end == v || *end || n < 1 || n > 64) return usageError("--scale takes a whole number from 1 to 64", v);
      options.scale = static_cast<uint32_t>(n);
    } else if (a[0] == '-' && a[1] != 0) {
      // A lone - does not come here: it is kept as an operand and stands for the standard input.
      return usageError("unknown option", a);
    } else {
      operands.push_back(a);
    }
  }
  if (operands.empty()) return usageError("no printer stream given", nullptr);
  if (operands.size() > 2) return usageError("too many names", operands[2]);
  options.file = operands[0];
  if (operands.size() == 1 && std::strcmp(options.file, "-") == 0)
    return usageError("a stream read from the standard input needs a BASE", nullptr);
  options.base = operands.size() == 2 ? operands[1] : defaultBase(options.file);
  if (options.base.empty()) return usageError("the picture names need a base", nullptr);

  std::vector<uint8_t> data;
  std::string reason;
  if (!readWhole(options.file, data, reason)) {
    std::fprintf(stderr, "vantoly-prn2png: cannot read %s: %s\n", options.file, reason.c_str());
    return ExitBadInput;
  }
  Output out;
  // The options and the stream's identity must be in place before prnDecode, since savePage reads
  // both for each page it is given.
  out.options = &options;
  ::stat(options.file, &out.input);
  const PrnResult result = prnDecode(data.data(), data.size(), options.model, savePage, &out);
  // savePage has already printed the reason, so nothing more is reported.
  if (out.failed) return ExitBadInput;
  if (result.status != PrnStatus::Ok) {
    char text[512];
    prnDescribe(result, text, sizeof text);
    std::fprintf(stderr, "vantoly-prn2png: %s: %s\n", options.file, text);
    if (out.written) std::fprintf(stderr, "vantoly-prn2png: the pages before it are written, the last one as far as it went\n");
    return ExitBadInput;
  }
  if (out.written == 0) {
    std::fprintf(stderr, "vantoly-prn2png: %s holds no printed page\n", options.file);
    return ExitBadInput;
  }
  reportPrinter(result, options, out);
  return ExitOk;
}
