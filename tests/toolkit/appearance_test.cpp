/*
 * Checks the toolkit's appearance store, its command-to-image map, the colour helpers and the DPI
 * scaling rules against fixed expected values. UiAppearance is checked slot by slot after
 * ApplyStartupDefaults, across palette, settings, image strips and command images. It is also
 * checked at indices outside its tables, where reads give fallback values instead of failing.
 * CommandImageMap is filled to capacity to show that a full map refuses only new commands. The
 * colour and scale tests pin exact numbers, so any change to a threshold, weight or clamp fails
 * here.
 */
#include <gtest/gtest.h>

#include "common/CommandIds.h"
#include "toolkit/Color.h"
#include "toolkit/Scale.h"
#include "toolkit/UiAppearance.h"

namespace odolux::toolkit {
namespace {

TEST(UiAppearance, StartupDefaultsGiveTheDocumentedSlots) {
  UiAppearance a;
  // Read before the defaults are applied, because afterwards the saved-outer slot must hold
  // exactly this earlier view-top-line colour.
  Colorref outerBefore = a.Palette(kPaletteViewTopLine);
  a.ApplyStartupDefaults();
  struct {
    int slot;
    Colorref value;
  } expected[] = {{kPaletteWhite, Rgb(255, 255, 255)},
                  {kPaletteBlack, Rgb(0, 0, 0)},
                  {kPaletteViewTopLine, Rgb(210, 220, 235)},
                  {kPaletteOuterBackground, Rgb(191, 214, 248)},
                  {kPaletteContentBackground, Rgb(255, 255, 255)},
                  {kPaletteContentText, Rgb(40, 40, 40)},
                  {kPaletteFramePen, Rgb(224, 224, 224)},
                  {kPaletteStartupLight1, 0xFFFFFF},
                  {kPaletteStartupDark1, 0x141414},
                  {kPaletteStartupDeep, 0x1E140A},
                  {kPaletteStartupLight2, 0xFFFFFF},
                  {kPaletteAccent, Rgb(86, 162, 224)},
                  {kPaletteLink, Rgb(0, 51, 153)},
                  {kPaletteCaptionBackground, Rgb(163, 190, 219)},
                  {kPaletteStartupLight3, 0xFFFFFF},
                  {kPaletteStartupDark2, 0x141414},
                  {kPaletteLine, Rgb(210, 220, 235)},
                  {kPaletteCaptionText, Rgb(0, 0, 0)},
                  {kPaletteOuterText, Rgb(40, 40, 40)},
                  {kPaletteFocusBackground, Rgb(225, 240, 255)},
                  {kPaletteBlue, Rgb(0, 51, 153)},
                  {kPaletteGroupFill, Rgb(255, 255, 255)},
                  {kPaletteRed, Rgb(205, 10, 0)},
                  {kPaletteBlueDisabled, Rgb(140, 140, 140)}};
  // The slot number goes into the failure message, so a mismatch names the slot that broke.
  for (const auto& e : expected) EXPECT_EQ(a.Palette(e.slot), e.value) << "slot " << e.slot;
  EXPECT_EQ(a.Palette(kPaletteSavedOuter), outerBefore);

  // Pairs of setting id and the value it must have after startup.
  const int settings[][2] = {
      {kSettingGradientBackground, 1}, {kSettingListVariant, 2},    {kSettingHeadingSize, 120},
      {kSettingViewTopLine, 0},        {kSettingLook, 2},           {kSettingDimBehindDialogs, 0},
      {kSettingDivideFontSizes, 0},    {kSettingSeparatorWidth, 1}, {kSettingHelpShown, 1}};
  for (const auto& s : settings) EXPECT_EQ(a.Setting(s[0]), s[1]) << "setting " << s[0];
  EXPECT_EQ(a.ImageSlot(kImageSymbols32), strips::kSymbols32);
  EXPECT_EQ(a.ImageSlot(kImageSymbols16), strips::kSymbols16);
  EXPECT_EQ(a.ImageSlot(kImageLargeCommands), strips::kLargeCommands);
  // kNewLogbook and kRecentLast share image 36, and a command that was never registered reads -1.
  EXPECT_EQ(a.CommandImages().ImageOf(command::kNewLogbook), 36);
  EXPECT_EQ(a.CommandImages().ImageOf(command::kShowTrips), 120);
  EXPECT_EQ(a.CommandImages().ImageOf(command::kRecentLast), 36);
  EXPECT_EQ(a.CommandImages().ImageOf(12345), -1);
}

TEST(UiAppearance, OutOfRangeIndicesReadAsFallbacks) {
  UiAppearance a;
  a.SetPalette(kPaletteBlack, Rgb(1, 2, 3));
  a.SetPalette(UiAppearance::kPaletteSlots, Rgb(9, 9, 9));  // ignored
  // Reads below zero, or at kPaletteSlots and beyond, give white, and the write at kPaletteSlots
  // leaves no trace.
  EXPECT_EQ(a.Palette(UiAppearance::kPaletteSlots), Rgb(255, 255, 255));
  EXPECT_EQ(a.Palette(-1), Rgb(255, 255, 255));
  // Out-of-range image reads fall back to the hand-cursor slot, so it is set to 77 to make the
  // fallback visible; the last valid index still keeps its own value.
  a.SetImageSlot(kImageHandCursor, 77);
  a.SetImageSlot(UiAppearance::kImageSlots - 1, 99);
  EXPECT_EQ(a.ImageSlot(UiAppearance::kImageSlots - 1), 99);
  EXPECT_EQ(a.ImageSlot(UiAppearance::kImageSlots), 77);
  EXPECT_EQ(a.ImageSlot(1000), 77);
}

TEST(CommandImageMap, ReplacesKnownCommandsAndFillsUpToCapacity) {
  CommandImageMap map;
  ASSERT_TRUE(map.Set(100, 5));
  ASSERT_TRUE(map.Set(100, 7));
  EXPECT_EQ(map.ImageOf(100), 7);
  EXPECT_EQ(map.size(), 1);
  // Command 100 already takes one entry, so kCapacity − 1 more distinct commands fill the map
  // exactly.
  for (int i = 1; i < CommandImageMap::kCapacity; ++i) ASSERT_TRUE(map.Set(1000 + i, i));
  // Once the map is full, a new command is refused and stays unmapped.
  EXPECT_FALSE(map.Set(5000, 1));
  EXPECT_EQ(map.ImageOf(5000), -1);
  EXPECT_TRUE(map.Set(100, 8));  // a known command can still be changed when full
  EXPECT_EQ(map.ImageOf(100), 8);
}

TEST(ColorHelpers, ContrastShadeAndLightenOrDarken) {
  EXPECT_NEAR(Luminance(Rgb(255, 255, 255)), 255.0, 1e-9);
  // The green weight is 0.7152, so pure green at 255 gives 182.376.
  EXPECT_NEAR(Luminance(Rgb(0, 255, 0)), 0.7152 * 255, 1e-9);
  // Luminance 150.3: just below the 151 threshold.
  EXPECT_EQ(ContrastTextColor(Rgb(0, 210, 0)), Rgb(255, 255, 255));
  // 0.7152 × 212 ≈ 151.6 reaches the threshold and switches to the dark text colour.
  EXPECT_EQ(ContrastTextColor(Rgb(0, 212, 0)), Rgb(20, 20, 20));
  // Shade adds the amount to each channel and keeps the result within 0..255: 250 + 10 stops at
  // 255, and 5 − 10 stops at 0.
  EXPECT_EQ(Shade(Rgb(250, 5, 100), 10), Rgb(255, 15, 110));
  EXPECT_EQ(Shade(Rgb(250, 5, 100), -10), Rgb(240, 0, 90));
  // Grey 100 is lightened by 30 and grey 200 is darkened by 30, so the direction depends on how
  // light the input is.
  EXPECT_EQ(LightenOrDarken(Rgb(100, 100, 100), 30), Rgb(130, 130, 130));
  EXPECT_EQ(LightenOrDarken(Rgb(200, 200, 200), 30), Rgb(170, 170, 170));
}

TEST(ScaleRules, SizeAndFontFactors) {
  struct {
    int dpi, px, scaled;
  } sizes[] = {{96, 45, 45},  {120, 45, 45}, {144, 45, 68},
               {192, 45, 90}, {400, 45, 90}, {72, 45, 45}};
  // Traced: 96, 120 and 72 dpi leave 45 unchanged, 144 dpi gives 45 × 1.5 = 67.5 → 68, 192 dpi
  // doubles it to 90, and 400 dpi also gives 90, so the size factor stops at 2.
  for (const auto& c : sizes) EXPECT_EQ(ScaleSize(c.px, c.dpi), c.scaled) << c.dpi;
  // Font sizes are in tenths of a point; with the flag false nothing changes, and with it true 120
  // / 1.5 = 80 at 144 dpi.
  EXPECT_EQ(ScaleFontSize(120, 144, false), 120);
  EXPECT_EQ(ScaleFontSize(120, 144, true), 80);
  EXPECT_EQ(ScaleFontSize(90, 144, true), 80);   // raised to 8 pt
  EXPECT_EQ(ScaleFontSize(120, 300, true), 80);  // factor clamped at 1.5
  EXPECT_EQ(ScaleFontSize(120, 96, true), 120);
}

}  // namespace
}  // namespace odolux::toolkit
