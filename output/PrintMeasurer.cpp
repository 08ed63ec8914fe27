/*
 * Measures one line of text in document units, either from fixed Helvetica-Bold glyph widths when
 * there is no screen, or from the screen's font metrics.
 */
#include "output/PrintMeasurer.h"

#include <algorithm>
#include <string>

#include "output/WinAnsi.h"

namespace odolux {

PrintTextSize FallbackPrintMeasurer::Measure(std::string_view /*face*/, int size, bool /*bold*/,
                                             std::string_view text) const {
  const long glyphs = HelveticaBoldUtf8Width(text);
  PrintTextSize out;
  // Example: "A" at 10 points sums 722, so width = trunc(722 × 10 × 35.4 / 10000) = 25 and height
  // = trunc(12 × 35.4 / 10) = 42; size × 200 / 1000 is integer division, so it adds nothing below
  // 5 points.
  out.width = static_cast<int>(static_cast<double>(glyphs) * size * 35.4 / 10000);
  out.height = static_cast<int>((size + size * 200 / 1000) * 35.4 / 10);
  return out;
}

const FallbackPrintMeasurer& FallbackPrintMeasurer::Instance() {
  // Built on the first call and shared by every caller afterwards.
  static const FallbackPrintMeasurer instance;
  return instance;
}

PrintTextSize ScreenPrintMeasurer::Measure(std::string_view face, int size, bool bold,
                                           std::string_view text) const {
  toolkit::FontSpec font;
  font.face = std::string(face);
  font.size10 = size * 10;
  font.weight = bold ? 700 : 400;
  // 254 tenths of a millimetre make an inch, so pixels × 254 / dpi gives document units; at 96 dpi
  // an extent of 100 pixels becomes trunc(100 × 254 / 96 × 1.03) = 272, and the floor of 72 keeps
  // a zero resolution out of the division.
  const double dpi = std::max(72, m_screen.Dpi());
  const toolkit::FontMetrics metrics = m_screen.Metrics(font);
  PrintTextSize out;
  out.width = static_cast<int>(m_screen.Width(font, text) * 254 / dpi * 1.03);
  out.height = static_cast<int>((metrics.height + metrics.externalLeading) * 254 / dpi);
  return out;
}

}  // namespace odolux
