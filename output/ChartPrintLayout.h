#pragma once
// A chart printed straight to a printer: the margin rectangle of the print job in device
// pixels, and where a line chart or a pie with its title and legend goes on the sheet.
#include <array>

#include "toolkit/Geometry.h"

namespace odolux {

// What a printer reports about its sheet, in device pixels.
struct PrinterPage {
  int dpiX = 0;
  int dpiY = 0;
  int width = 0;  // the printable area (HORZRES, VERTRES)
  int height = 0;
  int physicalWidth = 0;  // the whole sheet
  int physicalHeight = 0;
  int offsetX = 0;  // where the printable area starts on the sheet
  int offsetY = 0;
};

// Margins in millimetres (left, top, right, bottom), measured from the sheet's edges, as a
// rectangle in the printable area's coordinates; never outside the printable area. Integer
// arithmetic with 25 millimetres to the inch.
toolkit::Rect PrintMarginRect(const PrinterPage& page, const std::array<int, 4>& marginsMm);

// The line charts print inside fixed margins; the pies inside the logbook's print margins.
inline constexpr std::array<int, 4> kLineChartMarginsMm{10, 5, 10, 10};

struct LineChartSheet {
  toolkit::Rect title;   // the top three lines
  toolkit::Rect chart;   // between title and legend
  toolkit::Rect legend;  // the bottom three lines
};
// `lineHeight` is the height of "aBq" in the printer's font.
LineChartSheet LayOutLineChartSheet(const toolkit::Rect& margins, int lineHeight);

struct PieChartSheet {
  toolkit::Rect pie;     // the left 65 % of the width
  toolkit::Rect legend;  // from a twentieth of the width right of the pie to the right margin
};
PieChartSheet LayOutPieChartSheet(const toolkit::Rect& margins);

}  // namespace odolux
