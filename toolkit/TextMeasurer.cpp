/*
 * Measures text as if every character had the same width: Width multiplies the UTF-8 character
 * count by CharWidth, and Metrics derives the heights from the font size alone.
 */
#include "toolkit/TextMeasurer.h"

#include <algorithm>

namespace odolux::toolkit {

int Utf8Length(std::string_view text) {
  int n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

int FixedTextMeasurer::CharWidth(const FontSpec& font) const {
  return std::max(1, font.size10 / 15) + (font.weight >= 600 ? 1 : 0);
}

FontMetrics FixedTextMeasurer::Metrics(const FontSpec& font) const {
  FontMetrics m;
  m.height = std::max(2, font.size10 * 2 / 15);
  m.descent = m.height / 4;
  m.ascent = m.height - m.descent;
  m.externalLeading = 0;
  m.averageCharWidth = CharWidth(font);
  return m;
}

int FixedTextMeasurer::Width(const FontSpec& font, std::string_view text) const {
  return Utf8Length(text) * CharWidth(font);
}

}  // namespace odolux::toolkit
