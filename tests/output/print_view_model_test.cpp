#include <gtest/gtest.h>

#include "output/PreviewModel.h"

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

}  // namespace
}  // namespace odolux
