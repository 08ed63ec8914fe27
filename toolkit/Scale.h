#pragma once
// The size and font scale rules for screens above 96 DPI.
#include <algorithm>
#include <cmath>

namespace odolux::toolkit {

// Factor for pixel sizes: DPI / 96 clamped to 1..2.
inline double SizeScaleFactor(int dpi) {
  return std::clamp(dpi / 96.0, 1.0, 2.0);
}

// A pixel size on this screen. Small factors (up to 1.25) are ignored so that nearly-96-DPI
// screens keep the exact pixel layout; a size never shrinks.
inline int ScaleSize(int pixels, int dpi) {
  double f = SizeScaleFactor(dpi);
  if (f <= 1.25) return pixels;
  return std::max(pixels, static_cast<int>(std::lround(pixels * f)));
}

// Factor by which font sizes are divided when kSettingDivideFontSizes is on: DPI / 96 clamped
// to 1..1.5.
inline double FontScaleFactor(int dpi) {
  return std::clamp(dpi / 96.0, 1.0, 1.5);
}

// A font size in tenths of a point after the font scale rule (only when `divide` is on):
// divided by the factor, rounded, and at least 8 points.
inline int ScaleFontSize(int tenthsOfPoint, int dpi, bool divide) {
  if (!divide) return tenthsOfPoint;
  int scaled = static_cast<int>(std::lround(tenthsOfPoint / FontScaleFactor(dpi)));
  return std::max(80, scaled);
}

}  // namespace odolux::toolkit
