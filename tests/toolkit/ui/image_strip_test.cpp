/*
 * Tests loading built-in image strips by id. Each strip has one square image size and an image
 * count, images are fetched by index, and Load can also rescale a strip and tint its opaque
 * pixels.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "toolkit/UiAppearance.h"
#include "toolkit/ui/ImageStrip.h"

namespace odolux::ui {
namespace {

namespace strips = toolkit::strips;

// Counts are minimums. A centre pixel with non-zero alpha shows a listed image is drawn. An
// unknown id gives an empty strip, and index 51 or -1 gives a null pixmap.
TEST(ImageStrip, CompiledInStripsHaveTheirSizesAndCounts) {
  struct {
    int id, size, atLeast;
  } cases[] = {{strips::kSymbols32, 32, 51},  {strips::kSymbols16, 16, 51},
               {strips::kCommands, 24, 121},  {strips::kMessageIcons, 32, 31},
               {strips::kInlineIcons, 32, 3}, {strips::kArrows, 32, 2},
               {strips::kHelpToggle, 16, 3},  {strips::kLargeCommands, 32, 121}};
  for (const auto& c : cases) {
    ImageStrip s = ImageStrip::Load(c.id);
    EXPECT_EQ(s.Size(), c.size) << c.id;
    EXPECT_GE(s.Count(), c.atLeast) << c.id;
  }
  // The images the program names are drawn, not blank.
  ImageStrip symbols = ImageStrip::Load(strips::kSymbols32);
  for (int i : {3, 4, 6, 12, 16, 17, 18, 19, 20, 23, 29, 30, 33, 37, 50}) {
    QImage img = symbols.Image(i).toImage();
    EXPECT_GT(qAlpha(img.pixel(16, 16)), 0) << "symbol " << i;
  }
  ImageStrip icons = ImageStrip::Load(strips::kMessageIcons);
  for (int i : {2, 27, 28, 29, 30}) EXPECT_GT(qAlpha(icons.Image(i).toImage().pixel(16, 16)), 0);
  EXPECT_TRUE(ImageStrip::Load(999999).IsEmpty());
  EXPECT_TRUE(symbols.Image(51).isNull());
  EXPECT_TRUE(symbols.Image(-1).isNull());
}

// A size of 12 rescales the images to 12 px. Size 0 with true and white tints the strip; only
// fully opaque pixels are checked, and their red and green must be 255.
TEST(ImageStrip, RescalesAndTintsWhenLoaded) {
  ImageStrip small = ImageStrip::Load(strips::kInlineIcons, 12);
  ASSERT_EQ(small.Size(), 12);
  EXPECT_EQ(small.Image(1).width(), 12);
  ImageStrip white = ImageStrip::Load(strips::kInlineIcons, 0, true, toolkit::Rgb(255, 255, 255));
  QImage gear = white.Image(1).toImage();
  bool opaqueSeen = false;
  for (int y = 0; y < gear.height(); ++y) {
    for (int x = 0; x < gear.width(); ++x) {
      QRgb p = gear.pixel(x, y);
      if (qAlpha(p) == 255) {
        opaqueSeen = true;
        EXPECT_EQ(qRed(p), 255);
        EXPECT_EQ(qGreen(p), 255);
      }
    }
  }
  EXPECT_TRUE(opaqueSeen);
}

}  // namespace
}  // namespace odolux::ui
