#pragma once
// Measuring texts for print documents, in document units (tenths of a millimetre). One measurer
// serves preview, paper and PDF so that they agree. The screen measurer converts the toolkit's
// font metrics; without a screen (and in tests) the fallback uses the Helvetica-Bold glyph
// widths, which are also the widths the PDF writer measures with.
#include <string_view>

#include "toolkit/TextMeasurer.h"

namespace odolux {

struct PrintTextSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const PrintTextSize&, const PrintTextSize&) = default;
};

class PrintMeasurer {
 public:
  virtual ~PrintMeasurer() = default;
  // Size of a single line of UTF-8 text in a face at a size in points.
  virtual PrintTextSize Measure(std::string_view face, int size, bool bold,
                                std::string_view text) const = 0;
};

// Without a screen: width = trunc(sum of the Helvetica-Bold widths of the text's Windows-1252
// characters × size × 35.4 / 10000), height = trunc((size + size × 200 / 1000) × 35.4 / 10).
// Face and weight do not change the result.
class FallbackPrintMeasurer : public PrintMeasurer {
 public:
  PrintTextSize Measure(std::string_view face, int size, bool bold,
                        std::string_view text) const override;
  static const FallbackPrintMeasurer& Instance();
};

// Through the screen's font metrics: width = trunc(extent × 254 / dpi × 1.03), height =
// trunc((height + external leading) × 254 / dpi), the resolution raised to at least 72.
class ScreenPrintMeasurer : public PrintMeasurer {
 public:
  explicit ScreenPrintMeasurer(const toolkit::TextMeasurer& screen) : m_screen(screen) {}
  PrintTextSize Measure(std::string_view face, int size, bool bold,
                        std::string_view text) const override;

 private:
  const toolkit::TextMeasurer& m_screen;
};

}  // namespace odolux
