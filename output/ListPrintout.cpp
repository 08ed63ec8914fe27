/*
 * Lays out list printouts into a print document. PrintCostList shrinks the font from 12 points
 * down to 6 until the columns fit, then narrows the first column or scales all of them. It chooses
 * a row height from a dry run of the page breaks and draws each page with a title, "page of
 * pages", a filled header row and ruled rows. PrintReceiptList sizes its columns by character
 * counts at 9 or 8 points, narrows the widest columns if needed, and draws rows of several lines
 * with alternating shading. Both start from Prepare and reset the document's colours when they
 * finish.
 */
#include "output/ListPrintout.h"

#include <algorithm>

#include "common/LiteralMarkup.h"
#include "common/TextEdit.h"
#include "common/TextFormat.h"
#include "output/PrintDocument.h"

namespace odolux {

using toolkit::CellAlign;

namespace {

// A cell with its prefixes stripped: the text to draw and its style. The colour defaults to the
// list's text colour.
struct Cell {
  std::string text;
  bool bold = false, strike = false;
  Colorref colour = 0x141414;
};

// The list prefixes of a cell; what remains is shown literally.
Cell ParseListCell(std::string_view raw) {
  // The tags are removed wherever they occur, not only at the start. When a cell carries several
  // colour tags, the last matching entry of the table wins.
  Cell c;
  std::string s(raw);
  c.bold = RemoveAll(s, "<b>");
  c.strike = RemoveAll(s, "<strike>");
  const std::pair<std::string_view, Colorref> colours[] = {{"<green>", 0x008100},
                                                           {"<red>", 0x000078},
                                                           {"<gray>", 0x505050},
                                                           {"<blue>", 0x993300},
                                                           {"<orange>", 0x0080FF}};
  for (const auto& [tag, colour] : colours)
    if (RemoveAll(s, tag)) c.colour = colour;
  RemoveAll(s, "<tab>");
  c.text = WithoutLiteralMarks(s);
  return c;
}

// Splits at each line feed and keeps empty parts: "a\nb" gives {"a", "b"}, "a\n" gives {"a", ""},
// and "" gives one empty line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t lf = text.find('\n', start);
    lines.push_back(text.substr(start, lf == std::string::npos ? std::string::npos : lf - start));
    if (lf == std::string::npos) return lines;
    start = lf + 1;
  }
}

bool IsSeparator(const std::vector<std::string>& row) {
  return row.size() == 1 && row[0] == "<line>";
}

// Margins are in millimetres and the page is in tenths, so a 15 mm margin moves the edge by 150.
toolkit::Rect Content(const CPrintDocument& d, const std::array<int, 4>& m) {
  return {d.pageRect.left + m[0] * 10, d.pageRect.top + m[1] * 10, d.pageRect.right - m[2] * 10,
          d.pageRect.bottom - m[3] * 10};
}

unsigned AlignFlags(CellAlign a) {
  return a == CellAlign::kRight    ? toolkit::DT_RIGHT
         : a == CellAlign::kCenter ? toolkit::DT_CENTER
                                   : 0u;
}

// Columns without an alignment entry are left-aligned.
CellAlign AlignOf(const PrintList& list, std::size_t i) {
  return i < list.align.size() ? list.align[i] : CellAlign::kLeft;
}

// Both printouts call this first. It sets the page size for the orientation, marks the document as
// built by layout and fixes the font to Arial.
void Prepare(CPrintDocument& d, bool landscape) {
  d.pageRect = landscape ? kLandscapePage : kPortraitPage;
  d.builtByLayout = true;
  d.fontFace = "Arial";
}

}  // namespace

void PrintCostList(const PrintList& list, CPrintDocument& d, const std::string& title,
                   bool landscape, const std::array<int, 4>& margins, Colorref ruleColour,
                   const std::string& pageOfPages) {
  Prepare(d, landscape);
  // With all four margins at zero, the page rectangle is used as it is.
  const bool anyMargin = margins[0] || margins[1] || margins[2] || margins[3];
  const toolkit::Rect content = anyMargin ? Content(d, margins) : d.pageRect;
  const std::size_t columns = list.headers.size();
  // Without headers nothing is laid out; the document keeps only what Prepare set.
  if (columns == 0) return;

  // Each column is as wide as its widest bold text at `size`, plus the width of one "0" on each
  // side. Cells beyond the header count and separator rows are ignored, and a cell containing
  // "<proz>" is measured as ten X's.
  auto widthsAt = [&](int size) {
    const int zero = d.MeasureText(d.fontFace, size, true, "0").width;
    std::vector<int> w(columns, 0);
    auto widen = [&](std::size_t i, const std::string& raw) {
      if (i >= columns) return;
      const Cell c = ParseListCell(raw);
      const std::string text = raw.find("<proz>") != std::string::npos ? "XXXXXXXXXX" : c.text;
      w[i] = std::max(w[i], d.MeasureText(d.fontFace, size, true, text).width + 2 * zero);
    };
    for (std::size_t i = 0; i < columns; ++i) widen(i, list.headers[i]);
    for (const auto& row : list.rows)
      if (!IsSeparator(row))
        for (std::size_t i = 0; i < row.size(); ++i) widen(i, row[i]);
    for (std::size_t i = 0; i < list.footer.size(); ++i) widen(i, list.footer[i]);
    return w;
  };
  auto sum = [](const std::vector<int>& w) {
    int s = 0;
    for (int x : w) s += x;
    return s;
  };
  // The font steps down from 12 points, one point at a time, until the columns fit or it reaches
  // 6.
  int size = 12;
  std::vector<int> widths = widthsAt(size);
  while (sum(widths) > content.Width() && size > 6) widths = widthsAt(--size);
  // Still too wide at 6 points: the excess comes off the first column if that column can lose it;
  // widths {300, 200, 200} in 650 give {250, 200, 200}. Otherwise the first column shrinks to its
  // header, and if that is not enough every width is scaled by (content - one zero) / sum.
  if (sum(widths) > content.Width()) {
    const int excess = sum(widths) - content.Width();
    if (excess < widths[0]) {
      widths[0] -= excess;
    } else {
      const int zero = d.MeasureText(d.fontFace, size, true, "0").width;
      widths[0] = d.MeasureText(d.fontFace, size, true, list.headers[0]).width + 2 * zero;
      if (sum(widths) > content.Width()) {
        const double f = double(content.Width() - zero) / sum(widths);
        for (int& w : widths) w = static_cast<int>(w * f);
      }
    }
  }
  // The zero and line heights are taken at the final size, so the insets match the chosen font.
  const int zero = d.MeasureText(d.fontFace, size, true, "0").width;
  const int h = d.MeasureText(d.fontFace, size, false, "Abq").height;
  const int titleHeight = d.MeasureText(d.fontFace, 14, true, "Abq").height;

  // Rows of the body, the footer counted as a row.
  std::vector<std::vector<std::string>> rows = list.rows;
  // The footer goes below a separator, so it is ruled off as a last row and counts in the page
  // breaks like any other row.
  if (!list.footer.empty()) {
    rows.push_back({"<line>"});
    rows.push_back(list.footer);
  }
  // The title band is one 14-point line per title line (at least one) plus half a body line. The
  // header row below it is 1.5 body lines tall.
  const int headerTop = content.top + titleHeight * std::max<int>(1, Lines(title).size()) + h / 2;
  const int bodyTop = headerTop + 3 * h / 2;
  // A dry run of the drawing loop below with a given row height: separators take h/8, and a row
  // that would pass the bottom starts a new page.
  auto pagesAt = [&](int rowHeight) {
    int pages = 1, y = bodyTop;
    for (const auto& row : rows) {
      const int rh = IsSeparator(row) ? h / 8 : rowHeight;
      if (y + rh > content.bottom) {
        ++pages;
        y = bodyTop;
      }
      y += rh;
    }
    return pages;
  };
  // Rows are 1.5 lines tall by default. If 1.25 lines saves a page, the height drops one unit at a
  // time only as far as needed; with h = 40 it moves from 60 towards 50.
  int rowHeight = 3 * h / 2;
  const int pages = pagesAt(rowHeight);
  if (pagesAt(5 * h / 4) < pages) {
    // Fill the pages evenly with the smallest height that still needs the fewer pages.
    const int fewer = pagesAt(5 * h / 4);
    while (rowHeight > 5 * h / 4 && pagesAt(rowHeight) > fewer) --rowHeight;
  }
  // This count must come from the same row height the drawing uses, or "page of pages" would be
  // wrong.
  const int pageCount = pagesAt(rowHeight);

  // Column edges are running sums, so left.back() is where the table ends; it can lie left of
  // content.right.
  std::vector<int> left{content.left};
  for (int w : widths) left.push_back(left.back() + w);
  int page = 0;
  int y = 0;
  // Each page repeats the title, the page number (right-aligned at the foot of the title band), a
  // grey header band with the headers, and a rule in `ruleColour`. The line colour and width set
  // here also serve the row rules below.
  auto startPage = [&] {
    if (page > 0) d.AddPageBreak();
    ++page;
    d.textColor = 0x141414;
    d.AddText(title, {content.left, content.top, content.right, headerTop}, toolkit::DT_NOPREFIX,
              14, true);
    d.AddText(FormatText(pageOfPages, {page, pageCount}),
              {content.left, content.top, content.right, headerTop},
              toolkit::DT_SINGLELINE | toolkit::DT_BOTTOM | toolkit::DT_RIGHT, size);
    d.AddFilledRect({content.left, headerTop, left.back(), bodyTop}, 0xE6E6E6);
    for (std::size_t i = 0; i < columns; ++i) {
      d.AddText(list.headers[i], {left[i] + zero, headerTop, left[i + 1] - zero, bodyTop},
                toolkit::DT_SINGLELINE | toolkit::DT_VCENTER | AlignFlags(AlignOf(list, i)), size,
                true);
    }
    d.lineColor = ruleColour;
    d.lineWidth = 4;
    d.AddLine({content.left, bodyTop}, {left.back(), bodyTop});
    y = bodyTop;
  };
  startPage();
  for (const auto& row : rows) {
    const bool separator = IsSeparator(row);
    const int rh = separator ? h / 8 : rowHeight;
    // The same test as pagesAt, so the drawn pages match pageCount.
    if (y + rh > content.bottom) startPage();
    if (separator) {
      // A separator is a line through the middle of its h/8 band.
      d.AddLine({content.left, y + rh / 2}, {left.back(), y + rh / 2});
      y += rh;
      continue;
    }
    for (std::size_t i = 0; i < row.size() && i < columns; ++i) {
      const Cell c = ParseListCell(row[i]);
      d.textColor = c.colour;
      d.AddText(c.text, {left[i] + zero, y, left[i + 1] - zero, y + rh},
                toolkit::DT_SINGLELINE | toolkit::DT_VCENTER | AlignFlags(AlignOf(list, i)), size,
                c.bold, c.strike ? kDecorationStrikeOut : kDecorationNone);
    }
    y += rh;
    d.AddLine({content.left, y}, {left.back(), y});
  }
  // Puts the document's colours and line width back to black and 1 for whatever is drawn next.
  d.textColor = 0;
  d.lineColor = 0;
  d.lineWidth = 1;
}

void PrintReceiptList(const PrintList& list, CPrintDocument& d, const std::string& title,
                      bool landscape, const std::array<int, 4>& margins,
                      const std::string& pageNumber) {
  Prepare(d, landscape);
  // Two thirds of an average 8-point character is kept free on each side of the margins. The
  // header rule below reaches back out over this inset.
  const int inset8 = d.AverageCharWidth(8).width * 2 / 3;
  toolkit::Rect content = Content(d, margins);
  content.left += inset8;
  content.right -= inset8;
  const std::size_t columns = list.headers.size();
  if (columns == 0) return;

  // Column widths in characters: a column's header length, or its longest cell line plus 2 if that
  // is more. A header of 4 characters and a cell "12,50" give 7.
  std::vector<int> chars(columns, 0);
  for (std::size_t i = 0; i < columns; ++i) chars[i] = toolkit::Utf8Length(list.headers[i]);
  for (const auto& row : list.rows) {
    for (std::size_t i = 0; i < row.size() && i < columns; ++i) {
      for (const std::string& line : Lines(ParseListCell(row[i]).text))
        chars[i] = std::max(chars[i], toolkit::Utf8Length(line) + 2);
    }
  }
  int size = 9;
  std::vector<int> widths;
  // Widths are the character counts times the average character width at size `s`, at least 1;
  // returns their sum.
  auto layout = [&](int s) {
    const int avg = std::max(1, d.AverageCharWidth(s).width);
    widths.assign(columns, 0);
    int total = 0;
    for (std::size_t i = 0; i < columns; ++i) total += widths[i] = chars[i] * avg;
    return total;
  };
  int total = layout(size);
  // One step down only, from 9 points to 8.
  if (total > content.Width()) total = layout(--size);
  // Too wide at 8 points: narrow the widest columns first.
  while (total > content.Width()) {
    // Each pass the widest column gives up the excess, but at most half its width; with total
    // 1200, content 1000 and widest 500, it loses 200. The loop stops once nothing more can be
    // taken.
    auto widest = std::max_element(widths.begin(), widths.end());
    const int excess = total - content.Width();
    const int take = std::min(excess, *widest / 2);
    if (take <= 0) break;
    *widest -= take;
    total -= take;
  }
  const int avg = std::max(1, d.AverageCharWidth(size).width);
  // Line pitch and row gap come from the 10-point height whatever the chosen size: h10 = 50 gives
  // lines of 60 and gaps of 12.
  const int h10 = d.AverageCharWidth(10).height;
  const int lineHeight = h10 * 6 / 5;
  const int rowGap = h10 * 6 / 25;
  const int titleHeight = d.AverageCharWidth(size + 1).height * 3 / 2;
  std::vector<int> left{content.left};
  for (int w : widths) left.push_back(left.back() + w);

  int page = 0, y = 0;
  // Each page repeats the title and page number in one band, then the bold headers and a thin grey
  // rule, then a row gap.
  auto startPage = [&] {
    if (page > 0) d.AddPageBreak();
    ++page;
    d.textColor = 0x141414;
    const toolkit::Rect head{content.left, content.top, content.right, content.top + titleHeight};
    d.AddText(title, head, toolkit::DT_SINGLELINE | toolkit::DT_VCENTER, size + 1, true);
    d.AddText(FormatText(pageNumber, {page}), head,
              toolkit::DT_SINGLELINE | toolkit::DT_VCENTER | toolkit::DT_RIGHT, size);
    y = head.bottom;
    for (std::size_t i = 0; i < columns; ++i) {
      d.AddText(list.headers[i], {left[i] + avg / 2, y, left[i + 1] - avg / 2, y + lineHeight},
                toolkit::DT_SINGLELINE | toolkit::DT_VCENTER | AlignFlags(AlignOf(list, i)), size,
                true);
    }
    y += lineHeight;
    d.lineColor = 0xA0A0A0;
    d.lineWidth = 1;
    d.AddLine({content.left - inset8, y}, {content.right + inset8, y});
    y += rowGap;
  };
  startPage();
  bool shadeNext = false;  // the first row is not shaded
  for (const auto& row : list.rows) {
    if (IsSeparator(row)) {
      shadeNext = true;  // the row after a separator always is
      d.AddLine({content.left, y + rowGap / 2}, {content.right, y + rowGap / 2});
      y += rowGap;
      continue;
    }
    // Every cell is split at its line feeds, and the row is as tall as its cell with the most
    // lines. Cells beyond the header count are dropped.
    std::vector<std::vector<std::string>> cellLines;
    std::size_t lines = 1;
    for (std::size_t i = 0; i < row.size() && i < columns; ++i) {
      cellLines.push_back(Lines(ParseListCell(row[i]).text));
      lines = std::max(lines, cellLines.back().size());
    }
    const int height = static_cast<int>(lines) * lineHeight;
    // The whole row moves to the next page; rows are not split between pages.
    if (y + height > content.bottom) {
      startPage();
    }
    if (shadeNext) d.AddFilledRect({content.left, y, content.right, y + height}, 0xF0F0F0);
    // Shading alternates from row to row until the next separator.
    shadeNext = !shadeNext;
    for (std::size_t i = 0; i < cellLines.size(); ++i) {
      // The cell is parsed again to get its colour and style; only the split lines were kept.
      const Cell c = ParseListCell(row[i]);
      d.textColor = c.colour;
      for (std::size_t l = 0; l < cellLines[i].size(); ++l) {
        const int top = y + static_cast<int>(l) * lineHeight;
        d.AddText(cellLines[i][l],
                  {left[i] + avg / 2, top, left[i + 1] - avg / 2, top + lineHeight},
                  toolkit::DT_SINGLELINE | toolkit::DT_VCENTER | AlignFlags(AlignOf(list, i)), size,
                  c.bold, c.strike ? kDecorationStrikeOut : kDecorationNone);
      }
    }
    y += height + rowGap;
  }
  // Restores black text and lines for later drawing; the line width is already 1.
  d.textColor = 0;
  d.lineColor = 0;
}

}  // namespace odolux
