#pragma once
// Measuring and font conversion on the screen: FontSpec to QFont and QFontMetrics measurement.
#include <QColor>
#include <QFont>
#include <QRect>

#include "toolkit/Color.h"
#include "toolkit/Geometry.h"
#include "toolkit/TextMeasurer.h"

namespace odolux::ui {

// The desktop's UI face (the application font's family).
QString UiFace();
QFont ToQFont(const toolkit::FontSpec& font);
// The description of a widget font (size in tenths of a point, weight, underline, strike-out).
toolkit::FontSpec ToFontSpec(const QFont& font);

inline QColor ToQColor(toolkit::Colorref c) {
  return QColor(toolkit::RedOf(c), toolkit::GreenOf(c), toolkit::BlueOf(c));
}
inline toolkit::Colorref ToColorref(const QColor& c) {
  return toolkit::Rgb(c.red(), c.green(), c.blue());
}
inline QRect ToQRect(const toolkit::Rect& r) {
  return QRect(r.left, r.top, r.Width(), r.Height());
}
inline toolkit::Rect ToRect(const QRect& r) {
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

class QtTextMeasurer : public toolkit::TextMeasurer {
 public:
  toolkit::FontMetrics Metrics(const toolkit::FontSpec& font) const override;
  int Width(const toolkit::FontSpec& font, std::string_view text) const override;
  int Dpi() const override;

  // The one shared instance.
  static const QtTextMeasurer& Instance();
};

}  // namespace odolux::ui
