// Parsing of the machine settings ("adapter=ega,mouse=no,memory=512").
#include "platform/machine/machine.h"

#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

// Turns a comma-separated list of key=value settings into a MachineConfig and holds the one in
// force. parseMachineConfig cuts the text into items, and applyField matches each key and checks
// its value. Whatever depends on two settings waits until the last item is read, so their order in
// the text does not matter. Parsing does not change the configuration in force; that takes a call
// to setMachineConfig. The views in a Field point into the caller's text, which must outlive them.
struct Field {
  std::string_view key;
  std::string_view value;
};

// Folds only ASCII letters, so the result does not depend on the locale.
bool sameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Decimal number within [low, high].
bool parseDecimal(std::string_view s, long low, long high, long& out) {
  // The length limit counts leading zeros too. Signs and inner blanks fail the digit test below,
  // and out stays untouched on failure.
  if (s.empty() || s.size() > 10) return false;
  long v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v < low || v > high) return false;
  out = v;
  return true;
}

// One byte in hex, one or two digits, an "h" suffix allowed (08h).
bool parseHexByte(std::string_view s, int& out) {
  // The suffix goes before the prefix, so 0x08h shrinks to 08. A lone h leaves nothing and is
  // refused.
  if (!s.empty() && (s.back() == 'h' || s.back() == 'H')) s.remove_suffix(1);
  if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s.remove_prefix(2);
  if (s.empty() || s.size() > 2) return false;
  int v = 0;
  for (char c : s) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return false;
    // At most two digits get here, so the result stays within 0 to 255: 1F gives 1 * 16 + 15 = 31.
    v = v * 16 + d;
  }
  out = v;
  return true;
}

bool parseYesNo(std::string_view s, bool& out) {
  if (sameText(s, "yes") || sameText(s, "on") || s == "1") { out = true; return true; }
  if (sameText(s, "no") || sameText(s, "off") || s == "0") { out = false; return true; }
  return false;
}

struct AdapterName {
  const char* name;
  AdapterKind kind;
};
// Names are compared whole, so ega cannot match ega64 and the row order is free.
constexpr AdapterName AdapterNames[] = {
    {"cga", AdapterKind::Cga},   {"mcga", AdapterKind::Mcga}, {"ega", AdapterKind::Ega},
    {"ega64", AdapterKind::Ega64}, {"vga", AdapterKind::Vga}, {"none", AdapterKind::None},
};

// What the BIOS of each adapter answers to function 1Ah when dcc= is not given:
// only VGA and MCGA BIOSes have the function (08h analogue colour, 0Ch MCGA colour).
int defaultDisplayCombination(AdapterKind kind) {
  switch (kind) {
    case AdapterKind::Vga: return 0x08;
    case AdapterKind::Mcga: return 0x0C;
    default: return -1;
  }
}

// The views are not null-terminated, hence the explicit lengths. A caller that wants no message
// may pass a null or zero-sized buffer.
void reportBad(char* error, size_t errorSize, const Field& f, const char* expected) {
  if (!error || errorSize == 0) return;
  std::snprintf(error, errorSize, "bad machine setting %.*s=%.*s: %s", static_cast<int>(f.key.size()),
                f.key.data(), static_cast<int>(f.value.size()), f.value.data(), expected);
}

// Stores one setting in c, or leaves a message and returns false. A repeated key overwrites the
// earlier value.
bool applyField(const Field& f, MachineConfig& c, bool& emsFreeGiven, char* error, size_t errorSize) {
  auto bad = [&](const char* expected) {
    reportBad(error, errorSize, f, expected);
    return false;
  };
  long n = 0;
  if (sameText(f.key, "adapter")) {
    for (const AdapterName& a : AdapterNames)
      if (sameText(f.value, a.name)) { c.adapter.kind = a.kind; return true; }
    return bad("expected cga, mcga, ega, ega64, vga or none");
  }
  if (sameText(f.key, "dcc")) {
    // Setting dccGiven along with -1 keeps the adapter's default from replacing an explicit none.
    if (sameText(f.value, "none")) { c.adapter.displayCombination = -1; c.dccGiven = true; return true; }
    int v = 0;
    if (!parseHexByte(f.value, v)) return bad("expected a hex byte such as 08 or none");
    c.adapter.displayCombination = v;
    c.dccGiven = true;
    return true;
  }
  if (sameText(f.key, "egaswitch")) {
    if (!parseDecimal(f.value, 0, 15, n)) return bad("expected a switch setting from 0 to 15");
    c.adapter.egaSwitch = static_cast<int>(n);
    return true;
  }
  if (sameText(f.key, "mouse")) {
    if (!parseYesNo(f.value, c.mouse)) return bad("expected yes or no");
    return true;
  }
  if (sameText(f.key, "memory")) {
    if (!parseDecimal(f.value, 1, 1048576, n)) return bad("expected a size in KB from 1 to 1048576");
    c.memoryKb = static_cast<size_t>(n);
    return true;
  }
  if (sameText(f.key, "ems")) {
    // No EMS is -1, which differs from ems=0, a present EMS with zero pages.
    if (sameText(f.value, "no") || sameText(f.value, "none")) { c.emsPages = -1; return true; }
    if (!parseDecimal(f.value, 0, 2048, n)) return bad("expected a page count from 0 to 2048 or no");
    c.emsPages = static_cast<int>(n);
    return true;
  }
  if (sameText(f.key, "emsfree")) {
    if (!parseDecimal(f.value, 0, 2048, n)) return bad("expected a page count from 0 to 2048");
    c.emsFreePages = static_cast<int>(n);
    // The comparison with ems has to wait, since ems may follow later in the text.
    emsFreeGiven = true;
    return true;
  }
  // The position in this table is the index into lptStatus, so lpt2status fills element 1.
  static constexpr std::string_view LptKeys[3] = {"lpt1status", "lpt2status", "lpt3status"};
  for (int i = 0; i < 3; ++i) {
    if (!sameText(f.key, LptKeys[i])) continue;
    int v = 0;
    if (!parseHexByte(f.value, v)) return bad("expected a status byte in hex such as 90");
    c.lptStatus[i] = v;
    return true;
  }
  if (error && errorSize)
    std::snprintf(error, errorSize, "unknown machine setting %.*s", static_cast<int>(f.key.size()), f.key.data());
  return false;
}

MachineConfig current;

}  // namespace

// Null text counts as empty and yields the defaults.
bool parseMachineConfig(const char* text, MachineConfig& config, char* error, size_t errorSize) {
  if (error && errorSize) error[0] = '\0';
  // Work on a local copy, so that a failure halfway leaves the caller's config unchanged.
  MachineConfig c;
  bool emsFreeGiven = false;
  std::string_view rest = text ? std::string_view(text) : std::string_view();
  while (!rest.empty()) {
    size_t comma = rest.find(',');
    std::string_view item = trim(rest.substr(0, comma));
    // Without a further comma the item took all that was left, and emptying rest ends the loop.
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    // Doubled or trailing commas are harmless.
    if (item.empty()) continue;
    size_t eq = item.find('=');
    if (eq == std::string_view::npos || trim(item.substr(0, eq)).empty()) {
      if (error && errorSize)
        std::snprintf(error, errorSize, "machine setting %.*s is not key=value",
                      static_cast<int>(item.size()), item.data());
      return false;
    }
    // The first equals sign splits the item; later ones belong to the value.
    Field f{trim(item.substr(0, eq)), trim(item.substr(eq + 1))};
    if (!applyField(f, c, emsFreeGiven, error, errorSize)) return false;
  }
  // The adapter is final only now: adapter=vga alone gives 08h, while dcc=none with it keeps -1.
  if (!c.dccGiven) c.adapter.displayCombination = defaultDisplayCombination(c.adapter.kind);
  // Only an explicit emsfree is checked, so a small ems alone is not refused over a default. With
  // ems=no the comparison is skipped.
  if (emsFreeGiven && c.emsPages >= 0 && c.emsFreePages > c.emsPages) {
    if (error && errorSize)
      std::snprintf(error, errorSize, "bad machine setting emsfree=%d: more than the %d pages of ems",
                    c.emsFreePages, c.emsPages);
    return false;
  }
  config = c;
  return true;
}

// The reference is to the live object, so a later setMachineConfig shows through it.
const MachineConfig& machineConfig() { return current; }

void setMachineConfig(const MachineConfig& config) { current = config; }
