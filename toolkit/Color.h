#pragma once
// Colours in the 0x00BBGGRR layout that every toolkit table uses, and the helpers that derive
// text and shade colours from a background.
#include <algorithm>
#include <cstdint>

namespace odolux::toolkit {

using Colorref = std::uint32_t;

// The value that means "transparent: the parent paints behind the control".
inline constexpr Colorref kTransparent = 0x010101;

constexpr Colorref Rgb(int r, int g, int b) {
  return static_cast<Colorref>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(Colorref c) {
  return static_cast<int>(c & 0xFF);
}
constexpr int GreenOf(Colorref c) {
  return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int BlueOf(Colorref c) {
  return static_cast<int>((c >> 16) & 0xFF);
}

// Perceived brightness on the 0..255 scale.
inline double Luminance(Colorref c) {
  return 0.2126 * RedOf(c) + 0.7152 * GreenOf(c) + 0.0722 * BlueOf(c);
}

// Text colour that stays readable on the background: white on dark, near-black on light.
inline Colorref ContrastTextColor(Colorref background) {
  return Luminance(background) < 151 ? Rgb(255, 255, 255) : Rgb(20, 20, 20);
}

// Adds d to each channel, clamped to 0..255.
inline Colorref Shade(Colorref c, int d) {
  auto ch = [d](int v) { return std::clamp(v + d, 0, 255); };
  return Rgb(ch(RedOf(c)), ch(GreenOf(c)), ch(BlueOf(c)));
}

// Lightens dark colours and darkens light ones by d.
inline Colorref LightenOrDarken(Colorref c, int d) {
  return Shade(c, Luminance(c) < 161 ? d : -d);
}

}  // namespace odolux::toolkit
