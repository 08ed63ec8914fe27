/*
 * Lays out and draws report rows: tab-separated cells carrying inline attribute tags.
 * ParseReportCell strips the tags into a ReportCell. LayoutReport measures all rows once, giving
 * row heights and column widths counted in widths of "0". ReportRowOps then turns one row into
 * fill, line, bar and text operations from that geometry, and collects link rectangles.
 * PercentBarRect and PercentBarColour size and colour the percent bars.
 */
#include "toolkit/ReportLayout.h"

#include <algorithm>
#include <cstdlib>

#include "common/TextEdit.h"

namespace odolux::toolkit {

// Reads an optional sign and digits after leading blanks and stops at the first other character; "
// -42 %" gives -42. No digits give 0. The magnitude is capped at 1000000000, so the cast to int
// cannot overflow.
int LeadingNumber(std::string_view text) {
  size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0;
  bool negative = false;
  if (text[i] == '-' || text[i] == '+') negative = text[i++] == '-';
  long long v = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    v = std::min<long long>(v * 10 + (text[i++] - '0'), 1000000000LL);
  }
  return static_cast<int>(negative ? -v : v);
}

// There is always at least one cell. "a\t\tb" gives "a", "", "b"; an empty row gives one empty
// cell, and a trailing tab adds an empty last cell.
std::vector<std::string> SplitReportRow(std::string_view row) {
  std::vector<std::string> cells;
  size_t start = 0;
  while (true) {
    size_t tab = row.find('\t', start);
    cells.emplace_back(row.substr(start, tab == std::string_view::npos ? row.npos : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return cells;
}

ReportCell ParseReportCell(std::string_view cell) {
  ReportCell c;
  std::string s(cell);
  c.heading = RemoveAll(s, "<h1>");
  c.small = RemoveAll(s, "<small>");
  c.bold = RemoveAll(s, "<b>");
  c.underline = RemoveAll(s, "<u>");
  c.link = RemoveAll(s, "<link>");
  c.spanTwo = RemoveAll(s, "<2>");
  c.strike = RemoveAll(s, "<strike>");
  c.fill = RemoveAll(s, "<fill>");
  // Only the first colour in this order applies; all are removed.
  const std::pair<std::string_view, ReportCell::Colour> colours[] = {
      {"<red>", ReportCell::Colour::kRed},
      {"<blue>", ReportCell::Colour::kBlue},
      {"<green>", ReportCell::Colour::kGreen},
      {"<gray>", ReportCell::Colour::kGray},
      {"<ltgray>", ReportCell::Colour::kLightGray}};
  // The first colour in list order wins whatever the order in the cell: "<blue><red>x" is red.
  for (const auto& [tag, colour] : colours)
    if (RemoveAll(s, tag) && c.colour == ReportCell::Colour::kDefault) c.colour = colour;
  if (RemoveAll(s, "<line>")) c.special = ReportCell::Special::kLine;
  // "<dotted>" overrides "<line>", and any percent tag below overrides both.
  if (RemoveAll(s, "<dotted>")) c.special = ReportCell::Special::kDotted;
  const std::pair<std::string_view, ReportCell::BarColour> bars[] = {
      {"<prozent blue>", ReportCell::BarColour::kBlue},
      {"<prozent gray>", ReportCell::BarColour::kGray},
      {"<prozent violett>", ReportCell::BarColour::kViolet},
      {"<prozent>", ReportCell::BarColour::kSigned}};
  // Because the coloured forms are removed first, "<prozent>" matches only the plain tag. If
  // several match, the last in list order sets the bar colour.
  for (const auto& [tag, colour] : bars) {
    if (RemoveAll(s, tag)) {
      c.special = ReportCell::Special::kPercent;
      c.bar = colour;
    }
  }
  // Only the first "<bg…>" is read. The number up to ">" becomes the index, negatives turn into 0,
  // and "<bg3>" gives 3. Without a closing ">" the text is left as it is.
  size_t bg = s.find("<bg");
  if (bg != std::string::npos) {
    size_t close = s.find('>', bg);
    if (close != std::string::npos) {
      c.background = std::max(0, LeadingNumber(std::string_view(s).substr(bg + 3, close - bg - 3)));
      s.erase(bg, close + 1 - bg);
    }
  }
  c.text = std::move(s);
  return c;
}

namespace {

// A cell that needs no row height of its own.
bool IsBareCell(std::string_view cell) {
  // These cells add no height. The empty ones also let a neighbour spill into them.
  return cell.empty() || cell == "<line>" || cell == "<dotted>" || cell == "<fill>";
}

// The text counted for column widths: the attribute tags that do not replace the text removed.
std::string WidthText(std::string_view cell) {
  // Tags not listed here, such as "<line>", "<dotted>", "<bg…>" or the percent tags, stay in and
  // count toward the width.
  std::string s(cell);
  for (std::string_view tag : {"<h1>", "<b>", "<u>", "<red>", "<blue>", "<green>", "<gray>",
                               "<ltgray>", "<2>", "<link>", "<small>", "<fill>", "<strike>"})
    RemoveAll(s, tag);
  return s;
}

}  // namespace

ReportGeometry LayoutReport(const std::vector<std::string>& rows, const ReportStyle& style,
                            const TextMeasurer& m) {
  ReportGeometry g;
  FontSpec normal = style.Font(style.baseSize10);
  FontSpec small = style.Font(style.baseSize10 - style.smallStep10);
  FontSpec heading = style.Font(style.baseSize10 + 20);
  FontMetrics nm = m.Metrics(normal), sm = m.Metrics(small), hm = m.Metrics(heading);
  // A third of the normal height serves as vertical padding and as the minimum row height. A
  // normal height of 15 gives c 5.
  int c = nm.height / 3;
  // At least 1, so the division at the width rounding below cannot be by zero.
  g.zeroWidth = std::max(1, m.Width(normal, "0"));

  std::vector<int> chars;
  bool allSingle = true;
  int longestRow = 0;
  for (const std::string& row : rows) {
    std::vector<std::string> cells = SplitReportRow(row);
    allSingle = allSingle && cells.size() == 1;
    int height = c;
    for (size_t i = 0; i < cells.size(); ++i) {
      if (!IsBareCell(cells[i])) {
        ReportCell cell = ParseReportCell(cells[i]);
        // A heading row gets an extra half c of padding.
        int h = cell.heading ? hm.height + hm.externalLeading + c / 2 + c
                : cell.small ? sm.height + sm.externalLeading + c
                             : nm.height + nm.externalLeading + c;
        height = std::max(height, h);
      }
      std::string shown = WidthText(cells[i]);
      int n = Utf8Length(shown);
      // Proportional fonts: a heading or bold text may need more than its character count.
      if (!cells[i].empty() && !IsBareCell(cells[i])) {
        ReportCell cell = ParseReportCell(cells[i]);
        if (cell.special == ReportCell::Special::kNone) {
          FontSpec f = style.Font(cell.heading ? style.baseSize10 + 20
                                  : cell.small ? style.baseSize10 - style.smallStep10
                                               : style.baseSize10);
          if (cell.bold) f.weight = 700;
          int px = m.Width(f, cell.text);
          // Rounds the pixel width up to whole zero-widths: 53 px at 7 px per "0" counts as 8
          // characters.
          n = std::max(n, (px + g.zeroWidth - 1) / g.zeroWidth);
        }
      }
      longestRow = std::max(longestRow, n);
      // A cell followed by an empty cell spills into it and does not widen its own column, though
      // it still counts toward longestRow.
      bool spills = i + 1 < cells.size() && cells[i + 1].empty();
      // The column count grows to the largest cell count of any row.
      if (chars.size() <= i) chars.resize(i + 1, 0);
      if (!spills) chars[i] = std::max(chars[i], n);
    }
    g.rowHeights.push_back(height);
  }
  // When every row is a single cell, the report gets one column as wide as the longest row, at
  // least 10 characters.
  if (allSingle && !rows.empty()) chars.assign(1, std::max(10, longestRow));
  int left = 0;
  for (size_t i = 0; i < chars.size(); ++i) {
    // Right-aligned columns get two extra characters, which match the 2 zero-width inset taken off
    // their text rectangle.
    int n = chars[i] + (style.Align(i) == CellAlign::kRight ? 2 : 0);
    g.columnLeft.push_back(left);
    g.columnWidth.push_back(n * g.zeroWidth);
    left += n * g.zeroWidth;
  }
  g.width = left;
  return g;
}

Rect PercentBarRect(const Rect& cell, int percent) {
  // The sign is dropped here; only PercentBarColour uses it.
  int magnitude = std::min(std::abs(std::clamp(percent, -100000, 100000)), 100000);
  // The bar spans the given percentage of the cell width less 5 px on each side: a cell 110 px
  // wide at 50 gives 50 px.
  long long width = static_cast<long long>(magnitude) * (cell.Width() - 10) / 100;
  // A bar is at least 8 px wide, even at 0; values above 100 reach past the cell.
  int w = static_cast<int>(std::clamp<long long>(width, 8, 1 << 20));
  return {cell.left + 5, cell.top + 3, cell.left + 5 + w, cell.bottom - 3};
}

Colorref PercentBarColour(ReportCell::BarColour kind, int percent) {
  switch (kind) {
    case ReportCell::BarColour::kBlue:
      return Rgb(170, 204, 255);
    case ReportCell::BarColour::kGray:
      return Rgb(210, 210, 210);
    case ReportCell::BarColour::kViolet:
      return Rgb(210, 180, 240);
    default:
      // Signed bars are red below zero and green at zero or above.
      return percent < 0 ? Rgb(255, 200, 200) : Rgb(194, 255, 204);
  }
}

std::vector<ReportOp> ReportRowOps(std::string_view row, Point origin, int rowHeight,
                                   const ReportGeometry& g, const ReportStyle& style,
                                   const TextMeasurer& m, std::vector<Rect>* links) {
  std::vector<ReportOp> ops;
  std::vector<std::string> cells = SplitReportRow(row);
  size_t columns = g.columnWidth.size();
  // Cells beyond the layout's columns are not drawn, and empty cells draw nothing.
  for (size_t i = 0; i < cells.size() && i < columns; ++i) {
    if (cells[i].empty()) continue;
    ReportCell cell = ParseReportCell(cells[i]);
    int left = origin.x + g.columnLeft[i];
    int width = g.columnWidth[i];
    // Text runs on over empty cells to its right; right-aligned text keeps its own column
    // (it would otherwise stand under a later column's heading) and takes over the previous
    // empty column instead, below.
    CellAlign ownAlign = cell.spanTwo ? CellAlign::kCenter : style.Align(i);
    if (cell.special != ReportCell::Special::kPercent && ownAlign != CellAlign::kRight) {
      // Text runs on over the empty cells to its right; percent bars and right-aligned cells keep
      // their own column.
      for (size_t j = i + 1; j < cells.size() && j < columns && cells[j].empty(); ++j)
        width += g.columnWidth[j];
    }
    // A one-cell row spans the whole report (its text may run to the row's full width).
    if (cells.size() == 1) width = std::max(width, g.width);
    // A "<2>" cell covers at least its column and the next, centred.
    if (cell.spanTwo && i + 1 < columns)
      width = std::max(width, g.columnWidth[i] + g.columnWidth[i + 1]);
    Rect r{left, origin.y, left + width, origin.y + rowHeight};
    if (cell.fill) ops.push_back({ReportOp::Kind::kFill, r, {}, {}, style.fill});
    Colorref textColour = style.text;
    // An index past colourList gives white. The text colour then follows the background's
    // contrast, and colour and link tags no longer apply.
    if (cell.background >= 0) {
      Colorref bg = cell.background < static_cast<int>(style.colourList.size())
                        ? style.colourList[cell.background]
                        : Rgb(255, 255, 255);
      ops.push_back({ReportOp::Kind::kFill, r, {}, {}, bg});
      textColour = ContrastTextColor(bg);
    }
    // Rules are inset half a zero-width at each end and drawn 1 px high through the middle of the
    // row.
    int half = g.zeroWidth / 2;
    int mid = r.top + r.Height() / 2;
    if (cell.special == ReportCell::Special::kLine ||
        cell.special == ReportCell::Special::kDotted) {
      ops.push_back({cell.special == ReportCell::Special::kLine ? ReportOp::Kind::kLine
                                                                : ReportOp::Kind::kDottedLine,
                     Rect{r.left + half, mid, r.right - half, mid + 1},
                     {},
                     {},
                     style.line});
      continue;
    }
    if (cell.special == ReportCell::Special::kPercent) {
      int n = LeadingNumber(cell.text);
      ops.push_back(
          {ReportOp::Kind::kBar, PercentBarRect(r, n), {}, {}, PercentBarColour(cell.bar, n)});
      continue;
    }
    int size10 = style.baseSize10 + (cell.heading ? 20 : 0) - (cell.small ? style.smallStep10 : 0);
    FontSpec font = style.Font(size10);
    if (cell.bold) font.weight = 700;
    font.underline = cell.underline || (cell.link && style.underlineLinks);
    font.strikeOut = cell.strike;
    if (cell.background < 0) {
      switch (cell.colour) {
        case ReportCell::Colour::kRed:
          textColour = style.red;
          break;
        case ReportCell::Colour::kBlue:
          textColour = Rgb(0, 51, 153);
          break;
        case ReportCell::Colour::kGreen:
          textColour = Rgb(0, 130, 20);
          break;
        case ReportCell::Colour::kGray:
          textColour = style.gray;
          break;
        case ReportCell::Colour::kLightGray:
          textColour = Rgb(160, 160, 160);
          break;
        default:
          break;
      }
      if (cell.link) textColour = style.link;
    }
    CellAlign align = cell.spanTwo ? CellAlign::kCenter : style.Align(i);
    Rect tr = r;
    if (align == CellAlign::kRight) {
      tr.right -= 2 * g.zeroWidth;
      // A right-aligned cell after an empty one takes that column's width on its left.
      if (i > 0 && cells[i - 1].empty()) tr.left -= g.columnWidth[i - 1];
    }
    // A left-aligned one-cell row runs to the report's right edge.
    if (cells.size() == 1 && align == CellAlign::kLeft) tr.right = origin.x + g.width;
    ops.push_back({ReportOp::Kind::kText, tr, cell.text, font, textColour, align});
    if (cell.link && links) {
      // The link area is the text's width, at most the text rectangle's, placed by alignment and
      // spanning the full row height.
      int w = std::min(m.Width(font, cell.text), tr.Width());
      int x = align == CellAlign::kRight    ? tr.right - w
              : align == CellAlign::kCenter ? tr.left + (tr.Width() - w) / 2
                                            : tr.left;
      links->push_back({x, r.top, x + w, r.bottom});
    }
  }
  return ops;
}

}  // namespace odolux::toolkit
