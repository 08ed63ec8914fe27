#pragma once
// The one interface through which the toolkit measures text. The widgets measure with the
// screen's font metrics; tests and the no-screen case use FixedTextMeasurer.
#include <string>
#include <string_view>

namespace odolux::toolkit {

struct FontSpec {
  std::string face;  // empty = the desktop's UI face
  int size10 = 90;   // tenths of a point
  int weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;

  FontSpec Bold(bool on = true) const {
    FontSpec f = *this;
    f.weight = on ? 700 : 400;
    return f;
  }
  FontSpec Sized(int tenths) const {
    FontSpec f = *this;
    f.size10 = tenths;
    return f;
  }
  friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

struct FontMetrics {
  int height = 0;  // ascent + descent
  int ascent = 0;
  int descent = 0;
  int externalLeading = 0;
  int averageCharWidth = 0;
};

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  virtual FontMetrics Metrics(const FontSpec& font) const = 0;
  // Width in pixels of a single line of UTF-8 text.
  virtual int Width(const FontSpec& font, std::string_view text) const = 0;
  // The DPI that font sizes are converted at (96 = 1 point = 4/3 pixel).
  virtual int Dpi() const { return 96; }
};

// Every character is equally wide: size10 / 15 pixels (6 at 9 pt), one more when bold; the
// height is size10 * 2 / 15 (12 at 9 pt, 16 at 12 pt). Counts UTF-8 characters, not bytes.
class FixedTextMeasurer : public TextMeasurer {
 public:
  FontMetrics Metrics(const FontSpec& font) const override;
  int Width(const FontSpec& font, std::string_view text) const override;
  int CharWidth(const FontSpec& font) const;
};

// Number of Unicode characters in UTF-8 text.
int Utf8Length(std::string_view text);

}  // namespace odolux::toolkit
