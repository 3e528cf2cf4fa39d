// Measuring texts for the layout: widths without hotkey marks, widths with tab stops.
#include "screen/layout.h"

#include "platform/graphics/graphics.h"
#include "screen/video_modes.h"

// Labels are stripped of hotkey marks and measured by the library, while tabbed text is summed
// from charWidths and tabStops, so those two must be filled for the current mode before
// textWidthTabs is called.
PlainText withoutMarks(std::string_view text) {
  PlainText out;
  int n = 0;
  for (char c : text) {
    // Skipped before the limit is tested, so marks do not use up any of the 254 characters.
    if (c == '~') continue;
    if (n >= 254) break;
    out.text[n++] = c;
  }
  out.length = static_cast<uint8_t>(n);
  out.text[n] = '\0';
  return out;
}

int labelWidth(std::string_view label) { return TextWidth(withoutMarks(label).text); }

int maxLabelWidth(StringList list) {
  int widest = 0;
  for (const uint8_t* p = list; *p != ListEnd; p += *p + 1) {
    const int w = labelWidth(itemText(p));
    if (w > widest) widest = w;
  }
  return widest;
}

int nextTabStop(int offset) {
  // With maxX 639 the stops lie 64 apart, so offset 64 gives 128.
  for (int i = 1; i <= TabStopCount; ++i)
    if (tabStops[i] > offset) return tabStops[i];
  return offset;
}

int textWidthTabs(std::string_view text) {
  int width = 0;
  for (char c : text) {
    if (c == '\t')
      width = nextTabStop(width);
    else
      width += charWidths[static_cast<uint8_t>(c)];
  }
  return width;
}
