#pragma once
// Report rows: tab-separated cells whose attribute tags apply to the whole cell. Parsing the
// attributes, the row heights and column widths, and the drawing operations of one row.
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/Color.h"
#include "toolkit/Geometry.h"
#include "toolkit/TextMeasurer.h"

namespace odolux::toolkit {

enum class CellAlign { kLeft, kRight, kCenter };

struct ReportCell {
  std::string text;  // without attribute tags
  bool heading = false, small = false, bold = false, underline = false, link = false;
  bool spanTwo = false, strike = false, fill = false;
  enum class Colour { kDefault, kRed, kBlue, kGreen, kGray, kLightGray } colour = Colour::kDefault;
  enum class Special { kNone, kLine, kDotted, kPercent } special = Special::kNone;
  enum class BarColour { kSigned, kBlue, kGray, kViolet } bar = BarColour::kSigned;
  int background = -1;  // "<bg" n ">": entry of the report's colour list
};

ReportCell ParseReportCell(std::string_view cell);
// Splits a row at its tab characters.
std::vector<std::string> SplitReportRow(std::string_view row);
// The leading integer of a text; anything that is no number counts as 0.
int LeadingNumber(std::string_view text);

struct ReportStyle {
  int baseSize10 = 100;
  int smallStep10 = 20;
  Colorref background = 0xFFFFFF, text = 0x1E1E1E, line = 0xA0A0A0, gray = 0x464646;
  Colorref red = 0x0000C0, link = 0x993300;
  Colorref fill = 0xE1D2B4, fill2 = 0xFFF0E6;
  bool underlineLinks = true;
  std::vector<Colorref> colourList;    // for "<bg" n ">"
  std::vector<CellAlign> columnAlign;  // missing columns are left-aligned
  FontSpec Font(int size10) const {
    FontSpec f;
    f.size10 = size10;
    return f;
  }
  CellAlign Align(size_t column) const {
    return column < columnAlign.size() ? columnAlign[column] : CellAlign::kLeft;
  }
};

struct ReportGeometry {
  std::vector<int> rowHeights;
  std::vector<int> columnLeft;  // relative to the report's left margin
  std::vector<int> columnWidth;
  int width = 0;      // sum of the column widths
  int zeroWidth = 0;  // width of "0" in the normal font
};

ReportGeometry LayoutReport(const std::vector<std::string>& rows, const ReportStyle& style,
                            const TextMeasurer& m);

struct ReportOp {
  enum class Kind { kFill, kLine, kDottedLine, kBar, kText };
  Kind kind = Kind::kText;
  Rect rect;
  std::string text;
  FontSpec font;
  Colorref color = 0;
  CellAlign align = CellAlign::kLeft;
};

// The percentage bar of a cell: inset 5/3 pixels, |n| percent of the width less 10, at least 8.
Rect PercentBarRect(const Rect& cell, int percent);
Colorref PercentBarColour(ReportCell::BarColour kind, int percent);

// Drawing operations of one row whose top-left corner is `origin`; link rectangles are added
// to `links`.
std::vector<ReportOp> ReportRowOps(std::string_view row, Point origin, int rowHeight,
                                   const ReportGeometry& g, const ReportStyle& style,
                                   const TextMeasurer& m, std::vector<Rect>* links);

}  // namespace odolux::toolkit
