#include <gtest/gtest.h>

#include "toolkit/Color.h"
#include "toolkit/Scale.h"
#include "toolkit/UiAppearance.h"

namespace odolux::toolkit {
namespace {

TEST(UiAppearance, StartupDefaultsGiveTheDocumentedSlots) {
  UiAppearance a;
  Colorref outerBefore = a.Palette(2);
  a.ApplyStartupDefaults();
  struct {
    int slot;
    Colorref value;
  } expected[] = {{0, Rgb(255, 255, 255)},  {1, Rgb(0, 0, 0)},        {2, Rgb(210, 220, 235)},
                  {3, Rgb(191, 214, 248)},  {4, Rgb(255, 255, 255)},  {5, Rgb(40, 40, 40)},
                  {6, Rgb(224, 224, 224)},  {18, 0xFFFFFF},           {19, 0x141414},
                  {26, 0x1E140A},           {27, 0xFFFFFF},           {39, Rgb(86, 162, 224)},
                  {44, Rgb(0, 51, 153)},    {50, Rgb(163, 190, 219)}, {55, 0xFFFFFF},
                  {57, 0x141414},           {58, Rgb(210, 220, 235)}, {59, Rgb(0, 0, 0)},
                  {60, Rgb(40, 40, 40)},    {63, Rgb(225, 240, 255)}, {67, Rgb(0, 51, 153)},
                  {69, Rgb(255, 255, 255)}, {74, Rgb(205, 10, 0)},    {77, Rgb(140, 140, 140)}};
  for (const auto& e : expected) EXPECT_EQ(a.Palette(e.slot), e.value) << "slot " << e.slot;
  EXPECT_EQ(a.Palette(54), outerBefore);

  const int settings[][2] = {{0, 1}, {1, 2},  {2, 120}, {5, 0}, {6, 2},
                             {7, 0}, {10, 0}, {11, 1},  {12, 1}};
  for (const auto& s : settings) EXPECT_EQ(a.Setting(s[0]), s[1]) << "setting " << s[0];
  EXPECT_EQ(a.ImageSlot(8), 145);
  EXPECT_EQ(a.ImageSlot(3), 146);
  EXPECT_EQ(a.ImageSlot(13), 24700);
  EXPECT_EQ(a.CommandImages().ImageOf(32794), 36);
  EXPECT_EQ(a.CommandImages().ImageOf(32777), 120);
  EXPECT_EQ(a.CommandImages().ImageOf(32806), 36);
  EXPECT_EQ(a.CommandImages().ImageOf(12345), -1);
}

TEST(UiAppearance, OutOfRangeIndicesReadAsFallbacks) {
  UiAppearance a;
  a.SetPalette(1, Rgb(1, 2, 3));
  a.SetPalette(80, Rgb(9, 9, 9));  // ignored
  EXPECT_EQ(a.Palette(80), Rgb(255, 255, 255));
  EXPECT_EQ(a.Palette(-1), Rgb(255, 255, 255));
  a.SetImageSlot(0, 77);
  a.SetImageSlot(18, 99);
  EXPECT_EQ(a.ImageSlot(18), 99);
  EXPECT_EQ(a.ImageSlot(19), 77);
  EXPECT_EQ(a.ImageSlot(1000), 77);
}

TEST(CommandImageMap, ReplacesKnownCommandsAndFillsUpToCapacity) {
  CommandImageMap map;
  ASSERT_TRUE(map.Set(100, 5));
  ASSERT_TRUE(map.Set(100, 7));
  EXPECT_EQ(map.ImageOf(100), 7);
  EXPECT_EQ(map.size(), 1);
  for (int i = 1; i < CommandImageMap::kCapacity; ++i) ASSERT_TRUE(map.Set(1000 + i, i));
  EXPECT_FALSE(map.Set(5000, 1));
  EXPECT_EQ(map.ImageOf(5000), -1);
  EXPECT_TRUE(map.Set(100, 8));  // a known command can still be changed when full
  EXPECT_EQ(map.ImageOf(100), 8);
}

TEST(ColorHelpers, ContrastShadeAndLightenOrDarken) {
  EXPECT_NEAR(Luminance(Rgb(255, 255, 255)), 255.0, 1e-9);
  EXPECT_NEAR(Luminance(Rgb(0, 255, 0)), 0.7152 * 255, 1e-9);
  // Luminance 150.3: just below the 151 threshold.
  EXPECT_EQ(ContrastTextColor(Rgb(0, 210, 0)), Rgb(255, 255, 255));
  EXPECT_EQ(ContrastTextColor(Rgb(0, 212, 0)), Rgb(20, 20, 20));
  EXPECT_EQ(Shade(Rgb(250, 5, 100), 10), Rgb(255, 15, 110));
  EXPECT_EQ(Shade(Rgb(250, 5, 100), -10), Rgb(240, 0, 90));
  EXPECT_EQ(LightenOrDarken(Rgb(100, 100, 100), 30), Rgb(130, 130, 130));
  EXPECT_EQ(LightenOrDarken(Rgb(200, 200, 200), 30), Rgb(170, 170, 170));
}

TEST(ScaleRules, SizeAndFontFactors) {
  struct {
    int dpi, px, scaled;
  } sizes[] = {{96, 45, 45},  {120, 45, 45}, {144, 45, 68},
               {192, 45, 90}, {400, 45, 90}, {72, 45, 45}};
  for (const auto& c : sizes) EXPECT_EQ(ScaleSize(c.px, c.dpi), c.scaled) << c.dpi;
  EXPECT_EQ(ScaleFontSize(120, 144, false), 120);
  EXPECT_EQ(ScaleFontSize(120, 144, true), 80);
  EXPECT_EQ(ScaleFontSize(90, 144, true), 80);   // raised to 8 pt
  EXPECT_EQ(ScaleFontSize(120, 300, true), 80);  // factor clamped at 1.5
  EXPECT_EQ(ScaleFontSize(120, 96, true), 120);
}

}  // namespace
}  // namespace odolux::toolkit
