// Where a chart printed straight to a printer goes: the margin rectangle of the print job, measured
// from the sheet's edges, and the bands of the line chart and pie sheets.
#include "output/ChartPrintLayout.h"

#include <gtest/gtest.h>

namespace odolux {
namespace {

using toolkit::Rect;

TEST(ChartPrintLayout, MarginsAreMeasuredFromTheSheetsEdges) {
  // A4 landscape at 600 dpi with an unprintable border of 100 pixels left and top.
  const PrinterPage laser{600, 600, 6814, 4760, 7016, 4960, 100, 100};
  // A PDF page at 96 dpi: the printable area is the sheet.
  const PrinterPage pdf{96, 96, 1123, 794, 1123, 794, 0, 0};
  // Different resolutions across and down.
  const PrinterPage mixed{300, 600, 2480, 7016, 2480, 7016, 0, 0};
  const struct {
    const char* what;
    PrinterPage page;
    std::array<int, 4> mm;
    Rect expected;
  } cases[] = {
      // 10 mm = 240 px; the offsets are taken off on the left and top, the border beyond the
      // printable area on the right (138) and bottom (140).
      {"laser, line chart margins", laser, {10, 5, 10, 10}, {140, 20, 6676, 4620}},
      {"margins inside the unprintable border", laser, {0, 0, 0, 0}, {0, 0, 6814, 4760}},
      {"4 mm inside a 4.2 mm border", laser, {4, 4, 4, 4}, {0, 0, 6814, 4760}},
      {"pdf, 10 mm", pdf, {10, 10, 10, 10}, {38, 38, 1085, 756}},
      {"each margin its own", pdf, {5, 10, 15, 20}, {19, 38, 1123 - 57, 794 - 76}},
      {"resolutions differ", mixed, {25, 25, 25, 25}, {300, 600, 2180, 6416}},
  };
  for (const auto& c : cases) EXPECT_EQ(PrintMarginRect(c.page, c.mm), c.expected) << c.what;
}

TEST(ChartPrintLayout, LineChartSheetHasTitleAndLegendBandsOfThreeLines) {
  const LineChartSheet sheet = LayOutLineChartSheet({40, 20, 1080, 760}, 15);
  EXPECT_EQ(sheet.title, (Rect{40, 20, 1080, 65}));
  EXPECT_EQ(sheet.chart, (Rect{40, 65, 1080, 715}));
  EXPECT_EQ(sheet.legend, (Rect{40, 715, 1080, 760}));
}

TEST(ChartPrintLayout, PieTakesTheLeftSixtyFivePercentAndTheLegendFollowsAfterAGap) {
  const PieChartSheet sheet = LayOutPieChartSheet({40, 40, 1040, 740});
  EXPECT_EQ(sheet.pie, (Rect{40, 40, 690, 740}));
  EXPECT_EQ(sheet.legend, (Rect{740, 40, 1040, 740}));
}

}  // namespace
}  // namespace odolux
