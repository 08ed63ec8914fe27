/*
 * Turns markup report rows into print items. Columns are sized from the longest text per column
 * times an average character width, and the font size steps down a point at a time until they fit
 * the content width. PrintReportRows then walks the rows, breaking pages at the bottom margin, and
 * adds rules, percent bars, fills and texts, setting the document's text and line colour before
 * each.
 */
#include "output/ReportPrintout.h"

#include <algorithm>

#include "output/PrintDocument.h"

namespace odolux {

using toolkit::CellAlign;
using toolkit::ReportCell;

namespace {

// Colours of the cells on paper.
constexpr Colorref kRed = 0x0000C0, kBlue = 0x993300, kGreen = 0x148200, kGray = 0x464646,
                   kLightGray = 0x7F7F7F, kRuleColour = 0x464646;
constexpr int kRuleWidth = 3;

bool IsBareCell(const std::string& cell) {
  return cell.empty() || cell == "<line>" || cell == "<dotted>" || cell == "<fill>";
}

// Whole points from tenths, never below 1: 95 gives 9, and 5 gives 1.
int Points(int size10) {
  return std::max(1, size10 / 10);
}

struct Sizes {
  int normal, heading, small;  // points
  int h, hh, hs, g, avg;       // heights, gap, average character width
};

// Headings are 2 points above the normal size and small text is smallStep10 tenths below it;
// heights come from AverageCharWidth, and the gap g is a third of the heading height.
Sizes SizesAt(const CPrintDocument& d, const toolkit::ReportStyle& style, int size10) {
  Sizes s;
  s.normal = Points(size10);
  s.heading = s.normal + 2;
  s.small = Points(size10 - style.smallStep10);
  const PrintTextSize n = d.AverageCharWidth(s.normal);
  s.h = n.height;
  s.avg = std::max(1, n.width);
  s.hh = d.AverageCharWidth(s.heading).height;
  s.hs = d.AverageCharWidth(s.small).height;
  s.g = s.hh / 3;
  return s;
}

int RowHeight(const std::vector<std::string>& cells, const Sizes& s) {
  int height = s.g;  // a row of rules or fills only
  for (const std::string& cell : cells) {
    if (IsBareCell(cell)) continue;
    const ReportCell c = toolkit::ParseReportCell(cell);
    // A heading cell needs its height plus one and a half gaps, and other cells need their height
    // plus one gap; with hh = 60 and g = 20, a heading row is 90 high.
    const int h = c.heading ? s.hh + s.g / 2 + s.g : c.small ? s.hs + s.g : s.h + s.g;
    height = std::max(height, h);
  }
  return height;
}

Colorref TextColour(const ReportCell& c, const toolkit::ReportStyle& style) {
  switch (c.colour) {
    case ReportCell::Colour::kRed:
      return kRed;
    case ReportCell::Colour::kBlue:
      return kBlue;
    case ReportCell::Colour::kGreen:
      return kGreen;
    case ReportCell::Colour::kGray:
      return kGray;
    case ReportCell::Colour::kLightGray:
      return kLightGray;
    default:
      return style.text;
  }
}

// Without a set bar colour the sign decides: negative percentages get one fill, and zero or
// positive ones the other.
Colorref BarFill(const ReportCell& c, int percent) {
  switch (c.bar) {
    case ReportCell::BarColour::kBlue:
      return 0xFFCCAA;
    case ReportCell::BarColour::kGray:
      return 0xD2D2D2;
    case ReportCell::BarColour::kViolet:
      return 0xF0B4D2;
    default:
      return percent < 0 ? 0xC8C8FF : 0xCCFFC2;
  }
}

}  // namespace

ReportPrintLayout LayoutReportForPrint(const std::vector<std::string>& rows,
                                       const toolkit::ReportStyle& style,
                                       const CPrintDocument& document, int contentWidth) {
  std::vector<int> chars;
  std::vector<std::vector<std::string>> split;
  split.reserve(rows.size());
  for (const std::string& row : rows) split.push_back(toolkit::SplitReportRow(row));
  // A row of a single cell may run to the right end; it widens no column unless every row is
  // a single cell.
  const bool allSingle =
      std::all_of(split.begin(), split.end(), [](const auto& cells) { return cells.size() == 1; });
  for (const auto& cells : split) {
    if (cells.size() == 1 && !allSingle) continue;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (chars.size() <= i) chars.resize(i + 1, 0);
      // A text whose right neighbour is empty may run into it and does not widen its column.
      if (i + 1 < cells.size() && cells[i + 1].empty()) continue;
      if (IsBareCell(cells[i])) continue;
      chars[i] = std::max(chars[i], toolkit::Utf8Length(toolkit::ParseReportCell(cells[i]).text));
    }
  }

  ReportPrintLayout layout;
  // Starts one step above the base so that the first pass tries the base size itself. The loop
  // stops at the first size that fits, or after the pass at size10 60 even if the columns are
  // still too wide; a base at or below 60 is tried once.
  int size10 = style.baseSize10 + 10;
  Sizes s{};
  do {
    size10 -= 10;
    s = SizesAt(document, style, size10);
    std::vector<int> narrowed = chars;
    // Below 8 points, every column except the first that is wider than the average is cut to it
    // (at least 3 characters): {20, 4, 30} averages 18, so the third becomes 18.
    if (s.normal < 8 && narrowed.size() > 1) {
      int total = 0;
      for (int c : narrowed) total += c;
      const int average = total / static_cast<int>(narrowed.size());
      for (std::size_t i = 1; i < narrowed.size(); ++i) {
        if (narrowed[i] > average) narrowed[i] = std::max(3, average);
      }
    }
    layout.columnWidth.clear();
    int sum = 0;
    for (int c : narrowed) {
      // Each column gets two characters of room beyond its longest text.
      layout.columnWidth.push_back((c + 2) * s.avg);
      sum += layout.columnWidth.back();
    }
    if (sum <= contentWidth) break;
  } while (size10 > 60);
  layout.size10 = size10;
  for (const auto& cells : split) layout.rowHeight.push_back(RowHeight(cells, s));
  return layout;
}

void PrintReportRows(const std::vector<std::string>& reportRows, const toolkit::ReportStyle& style,
                     CPrintDocument& d, bool landscape, const std::string& title,
                     const std::array<int, 4>& margins) {
  d.pageRect = landscape ? kLandscapePage : kPortraitPage;
  d.builtByLayout = true;
  // Margins come in millimetres and are multiplied by 10 for document units, so a 10 mm left
  // margin puts the content at x = 100.
  const toolkit::Rect content{d.pageRect.left + margins[0] * 10, d.pageRect.top + margins[1] * 10,
                              d.pageRect.right - margins[2] * 10,
                              d.pageRect.bottom - margins[3] * 10};
  std::vector<std::string> rows;
  std::size_t titleRows = 0;
  if (!title.empty()) {
    std::size_t start = 0;
    while (true) {
      const std::size_t lf = title.find('\n', start);
      rows.push_back(title.substr(start, lf == std::string::npos ? std::string::npos : lf - start));
      if (lf == std::string::npos) break;
      start = lf + 1;
    }
    // The empty row counts as a title row, and AddText drops its empty text, so it adds only its
    // row height.
    rows.emplace_back();
    titleRows = rows.size();
  }
  rows.insert(rows.end(), reportRows.begin(), reportRows.end());
  if (reportRows.empty() && title.empty()) return;

  const ReportPrintLayout layout = LayoutReportForPrint(rows, style, d, content.Width());
  const Sizes s = SizesAt(d, style, layout.size10);
  std::vector<int> left{content.left};
  // left holds one more edge than there are columns: left[i] and left[i + 1] bound column i.
  for (int w : layout.columnWidth) left.push_back(left.back() + w);

  int y = content.top;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const int height = layout.rowHeight[r];
    // A row that does not fit starts a new page, except at the top of a page, so a row taller than
    // the content is still placed instead of breaking again and again.
    if (y + height > content.bottom && y > content.top) {
      d.AddPageBreak();
      y = content.top;
    }
    if (r < titleRows) {
      // The title is the user's text: shown literally, across the page.
      d.textColor = style.text;
      d.AddText(rows[r], {content.left, y, content.right, y + height},
                toolkit::DT_SINGLELINE | toolkit::DT_VCENTER, s.normal);
      y += height;
      continue;
    }
    const std::vector<std::string> cells = toolkit::SplitReportRow(rows[r]);
    // Cells beyond the measured columns have no right edge and are dropped, as are columns
    // starting at or past the right margin.
    for (std::size_t i = 0; i < cells.size() && i + 1 < left.size(); ++i) {
      if (left[i] >= content.right || cells[i].empty()) continue;
      const ReportCell c = toolkit::ParseReportCell(cells[i]);
      toolkit::Rect cell{left[i], y, left[i + 1], y + height};
      if (cells.size() == 1) cell.right = content.right;
      // A text runs on over the empty cells to its right, as on the screen; to the right end when
      // the rest of the row is empty.
      if (style.Align(i) != CellAlign::kRight && i + 1 < cells.size() && cells[i + 1].empty()) {
        std::size_t j = i + 1;
        while (j < cells.size() && cells[j].empty()) ++j;
        // Example: with cells {"a", "", "", "b"}, "a" runs to left[3]; with {"a", "", ""}, it runs
        // to the content's right edge.
        cell.right = j == cells.size() || j + 1 >= left.size() ? content.right : left[j];
      }
      // Plain and dotted rules are drawn alike: a width-3 line across the middle of the cell, half
      // a character in from each end, with the width set back to 1 afterwards.
      if (c.special == ReportCell::Special::kLine || c.special == ReportCell::Special::kDotted) {
        d.lineColor = kRuleColour;
        d.lineWidth = kRuleWidth;
        const int mid = y + height / 2;
        d.AddLine({cell.left + s.avg / 2, mid}, {cell.right - s.avg / 2, mid});
        d.lineWidth = 1;
        continue;
      }
      if (c.special == ReportCell::Special::kPercent) {
        const int percent = toolkit::LeadingNumber(c.text);
        // The bar takes percent of the cell width less 10, and at least one character: -40 in a
        // cell 510 wide gives 200.
        const int width = std::max(s.avg, std::abs(percent) * (cell.Width() - 10) / 100);
        const int inset = height / 8;
        d.AddFramedRect(
            {cell.left + s.avg, y + inset, cell.left + s.avg + width, y + height - inset},
            BarFill(c, percent));
        continue;
      }
      Colorref colour = TextColour(c, style);
      if (c.background >= 0) {
        // A background index outside the style's colour list fills white, and the text then takes
        // a contrasting colour instead of its own.
        const Colorref fill = static_cast<std::size_t>(c.background) < style.colourList.size()
                                  ? style.colourList[static_cast<std::size_t>(c.background)]
                                  : 0xFFFFFF;
        d.AddFilledRect(cell, fill);
        colour = toolkit::ContrastTextColor(fill);
      }
      if (c.text.empty()) continue;
      const CellAlign align = style.Align(i);
      toolkit::Rect text = cell;
      unsigned flags = toolkit::DT_SINGLELINE | toolkit::DT_VCENTER;
      if (align == CellAlign::kRight) {
        flags |= toolkit::DT_RIGHT;
        text.right -= s.avg;
        // A right-aligned text takes over an empty cell to its left.
        if (i > 0 && cells[i - 1].empty()) text.left = left[i - 1];
      } else if (align == CellAlign::kCenter) {
        flags |= toolkit::DT_CENTER;
      }
      d.textColor = colour;
      const int size = c.heading ? s.heading : c.small ? s.small : s.normal;
      d.AddText(c.text, text, flags, size, c.bold,
                c.strike ? kDecorationStrikeOut : kDecorationNone);
    }
    y += height;
  }
  // Leaves the text and line colours at 0, their reset values, for whatever adds items next.
  d.textColor = 0;
  d.lineColor = 0;
}

}  // namespace odolux
