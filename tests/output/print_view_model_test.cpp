#include <gtest/gtest.h>

#include "output/PreviewModel.h"
#include "output/PrintOptions.h"

namespace odolux {
namespace {

TEST(PreviewScroll, StaysWithinTheRangeOfTheZoomedPage) {
  PreviewScroll s;
  s.SetTarget(600, 848, 400);  // a zoomed A4 page in a 600 × 400 client area
  ASSERT_EQ(s.Maximum(), 448);
  for (int i = 0; i < 50; ++i) s.PageDown();
  EXPECT_EQ(s.Position(), 448);  // stops exactly at the maximum
  s.LineUp();
  EXPECT_EQ(s.Position(), 447);
  s.Wheel(-120);  // one notch down: 24 pixels, clamped
  EXPECT_EQ(s.Position(), 448);
  s.Wheel(240);
  EXPECT_EQ(s.Position(), 400);
  s.SetPosition(-5);
  EXPECT_EQ(s.Position(), 0);
  s.PageUp();
  EXPECT_EQ(s.Position(), 0);

  // A wider client makes the page taller; a smaller one shrinks the range and keeps the
  // position inside it.
  s.SetPosition(300);
  s.SetTarget(300, 424, 400);
  EXPECT_EQ(s.Maximum(), 24);
  EXPECT_EQ(s.Position(), 24);
  // The same target again leaves the position alone.
  s.SetPosition(10);
  s.SetTarget(300, 424, 400);
  EXPECT_EQ(s.Position(), 10);
  // A page shorter than the client does not scroll.
  s.SetTarget(200, 282, 400);
  EXPECT_EQ(s.Maximum(), 0);
  EXPECT_EQ(s.Position(), 0);
}

TEST(PreviewScroll, ZoomedHeightFollowsThePageOrA4) {
  struct Case {
    int clientWidth, pageWidth, pageHeight;
    bool landscape;
    int height;
  } cases[] = {
      {1000, 2100, 2970, false, 1414}, {1000, 2970, 2100, true, 707}, {1000, 0, 0, false, 1414},
      {1000, 0, 0, true, 707},         {0, 2100, 2970, false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ZoomedPageHeight(c.clientWidth, c.pageWidth, c.pageHeight, c.landscape), c.height)
        << c.clientWidth << " " << c.pageWidth << "x" << c.pageHeight;
  }
}

TEST(PrintViewState, PagingZoomAndOrientation) {
  PrintViewState s;
  s.StartPrintout(false);
  EXPECT_FALSE(s.StepPage(0, 3));  // not before the first page
  EXPECT_TRUE(s.StepPage(1, 3));
  EXPECT_TRUE(s.StepPage(1, 3));
  EXPECT_FALSE(s.StepPage(1, 3));  // not beyond the last
  EXPECT_EQ(s.Page(), 2);
  PrintViewState empty;
  EXPECT_FALSE(empty.StepPage(1, 0));  // an empty document still has its one page
  EXPECT_FALSE(empty.StepPage(0, 0));

  ASSERT_TRUE(s.ToggleZoom());
  EXPECT_TRUE(s.Zoom());
  // Landscape turns zoom off, starts at page 0 and does not zoom; back to portrait keeps it off.
  s.ToggleOrientation();
  EXPECT_TRUE(s.Landscape());
  EXPECT_FALSE(s.Zoom());
  EXPECT_EQ(s.Page(), 0);
  EXPECT_FALSE(s.ToggleZoom());
  EXPECT_FALSE(s.Zoom());
  s.ToggleOrientation();
  EXPECT_FALSE(s.Landscape());
  EXPECT_FALSE(s.Zoom());

  // Zoom lasts from one printout to the next unless the printout opens in landscape.
  s.ToggleZoom();
  s.StepPage(1, 4);
  s.StartPrintout(false);
  EXPECT_TRUE(s.Zoom());
  EXPECT_EQ(s.Page(), 0);
  s.StartPrintout(true);
  EXPECT_TRUE(s.Landscape());
  EXPECT_FALSE(s.Zoom());
}

TEST(PrintOptions, MarginsOfTheOptionText) {
  struct Case {
    const char* text;
    PrintMargins margins;
  } cases[] = {
      {"5,15,5,20", {5, 15, 5, 20}},
      {" 0, 0 ,0,0", {0, 0, 0, 0}},
      {"", {}},
      {"5,15,5", {}},
      {"5,15,5,20,1", {}},
      {"5,x,5,20", {}},
      {"5,,5,20", {}},
      {"-3,0,0,0", {-3, 0, 0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseMargins(c.text), c.margins) << c.text;
  EXPECT_EQ(MarginsText({5, 15, 5, 20}), "5,15,5,20");
  EXPECT_EQ(ParseMargins(MarginsText({1, 2, 3, 4})), (PrintMargins{1, 2, 3, 4}));
}

TEST(PrintOptions, RuleColoursAndMarginFields) {
  const toolkit::Colorref colours[] = {0xE6E6E6, 0x7F7F7F, 0x000000, 0xE6B464, 0xE6E6E6, 0xE6E6E6};
  const int indexes[] = {0, 1, 2, 3, 4, -1};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(RuleColour(indexes[i]), colours[i]) << indexes[i];
  EXPECT_EQ(MarginOfField("15 mm"), 15);
  EXPECT_EQ(MarginOfField(" 7mm"), 7);
  EXPECT_EQ(MarginOfField("mm"), 0);
  EXPECT_EQ(MarginOfField(""), 0);
}

}  // namespace
}  // namespace odolux
