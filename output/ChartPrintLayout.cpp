/*
 * Turns millimetre margins into a rectangle in printer pixels and splits that rectangle into the
 * title, chart and legend areas of a line chart, or the pie and legend areas of a pie chart.
 */
#include "output/ChartPrintLayout.h"

#include <algorithm>

namespace odolux {

toolkit::Rect PrintMarginRect(const PrinterPage& page, const std::array<int, 4>& marginsMm) {
  const auto [left, top, right, bottom] = marginsMm;
  toolkit::Rect r;
  // The margin is converted at 25 mm per inch, then the unprintable offset is taken off, with 0 as
  // the floor. For example, 10 mm at 600 dpi with a 100 pixel offset gives 10*600/25 - 100 = 140.
  r.left = std::max(0, left * page.dpiX / 25 - page.offsetX);
  r.top = std::max(0, top * page.dpiY / 25 - page.offsetY);
  // The unprintable strip on the right is physicalWidth - width - offsetX, so the inset is the
  // margin in pixels less that strip, and at least 0.
  r.right = page.width -
            std::max(0, right * page.dpiX / 25 + page.offsetX + page.width - page.physicalWidth);
  r.bottom = page.height - std::max(0, bottom * page.dpiY / 25 + page.offsetY + page.height -
                                           page.physicalHeight);
  return r;
}

LineChartSheet LayOutLineChartSheet(const toolkit::Rect& margins, int lineHeight) {
  // Title and legend are each three lines tall; a negative line height counts as 0, which gives
  // the chart the whole rectangle.
  const int band = 3 * std::max(0, lineHeight);
  LineChartSheet sheet;
  sheet.title = {margins.left, margins.top, margins.right, margins.top + band};
  sheet.legend = {margins.left, margins.bottom - band, margins.right, margins.bottom};
  sheet.chart = {margins.left, sheet.title.bottom, margins.right, sheet.legend.top};
  return sheet;
}

PieChartSheet LayOutPieChartSheet(const toolkit::Rect& margins) {
  const int width = margins.Width();
  PieChartSheet sheet;
  // With a margin rectangle 1000 pixels wide, the pie ends at left + 650 and the legend starts at
  // left + 700.
  sheet.pie = {margins.left, margins.top, margins.left + width * 65 / 100, margins.bottom};
  sheet.legend = {sheet.pie.right + width / 20, margins.top, margins.right, margins.bottom};
  return sheet;
}

}  // namespace odolux
