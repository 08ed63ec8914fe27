/*
 * Converts the toolkit's FontSpec to and from QFont and measures text through QFontMetrics on the
 * screen. An empty face stands for the application font's family in both directions, and sizes
 * travel in tenths of a point. Instance returns one function-local static measurer.
 */
#include "toolkit/ui/QtTextMeasurer.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

namespace odolux::ui {

QString UiFace() {
  return QApplication::font().family();
}

QFont ToQFont(const toolkit::FontSpec& font) {
  QFont f(font.face.empty() ? UiFace() : QString::fromStdString(font.face));
  // A size10 below 1 is raised to 1, so zero or negative sizes give 0.1 pt; 95 gives 9.5 pt.
  f.setPointSizeF(std::max(1, font.size10) / 10.0);
  f.setWeight(font.weight >= 600 ? QFont::Bold : QFont::Normal);
  f.setItalic(font.italic);
  f.setUnderline(font.underline);
  f.setStrikeOut(font.strikeOut);
  return f;
}

toolkit::FontSpec ToFontSpec(const QFont& font) {
  toolkit::FontSpec s;
  if (font.family() != UiFace()) s.face = font.family().toStdString();
  // Rounds to the nearest tenth: 8.25 pt gives 83. A font set in pixels reports a point size of -1
  // and falls back to 90.
  s.size10 = font.pointSizeF() > 0 ? static_cast<int>(font.pointSizeF() * 10 + 0.5) : 90;
  s.weight = font.bold() ? 700 : 400;
  s.italic = font.italic();
  s.underline = font.underline();
  s.strikeOut = font.strikeOut();
  return s;
}

toolkit::FontMetrics QtTextMeasurer::Metrics(const toolkit::FontSpec& font) const {
  QFontMetrics fm(ToQFont(font));
  toolkit::FontMetrics m;
  m.height = fm.height();
  m.ascent = fm.ascent();
  m.descent = fm.descent();
  m.externalLeading = std::max(0, fm.leading());
  m.averageCharWidth = fm.averageCharWidth();
  return m;
}

int QtTextMeasurer::Width(const toolkit::FontSpec& font, std::string_view text) const {
  QFontMetrics fm(ToQFont(font));
  return fm.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<int>(text.size())));
}

int QtTextMeasurer::Dpi() const {
  QScreen* s = QGuiApplication::primaryScreen();
  // With no screen, or a logical DPI under 96, the result is 96.
  return s ? std::max(96, static_cast<int>(s->logicalDotsPerInchX())) : 96;
}

const QtTextMeasurer& QtTextMeasurer::Instance() {
  static QtTextMeasurer m;
  return m;
}

}  // namespace odolux::ui
