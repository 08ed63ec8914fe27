/*
 * Parsers for the small markup of list rows. TakePrefix matches a tag at the start of a string
 * without regard to letter case and removes it; row markers and cell prefixes are read through it.
 * SplitRowLines removes its line tags wherever they occur, and TakeCellColour removes one colour
 * tag from anywhere in a cell. The functions share no state, and each hands back what it found
 * along with the text left over.
 */
#include "toolkit/ListCellMarkup.h"

#include <algorithm>
#include <cstdlib>

#include "common/LiteralMarkup.h"
#include "common/TextEdit.h"
#include "toolkit/MarkupLabelLayout.h"
#include "toolkit/ReportLayout.h"

namespace odolux::toolkit {

namespace {

// The prefix must be given in lower case, since only the cell's start is lowered. On a mismatch
// `s` is left as it was.
bool TakePrefix(std::string& s, std::string_view prefix) {
  if (s.size() < prefix.size() || AsciiLower(s.substr(0, prefix.size())) != prefix) return false;
  s.erase(0, prefix.size());
  return true;
}

}  // namespace

// At most one marker is taken, tried in this order; "<GROUP>" matches as well.
RowKind TakeRowMarker(std::string& firstCell) {
  if (TakePrefix(firstCell, "<group>")) return RowKind::kGroup;
  if (TakePrefix(firstCell, "<subgroup>")) return RowKind::kSubGroup;
  if (TakePrefix(firstCell, "<line>")) return RowKind::kLine;
  return RowKind::kNormal;
}

// One prefix is taken per turn until the cell starts with none: "<red><b>12,50" gives bold, red
// and "12,50". A later colour prefix replaces an earlier one.
ListCell ParseListCell(std::string_view cell) {
  ListCell c;
  std::string s(cell);
  for (bool again = true; again;) {
    again = true;
    if (TakePrefix(s, "<b>"))
      c.bold = true;
    else if (TakePrefix(s, "<tab>"))
      c.indent = true;
    else if (TakePrefix(s, "<strike>"))
      c.strike = true;
    else if (TakePrefix(s, "<green>"))
      c.colour = ListCell::Colour::kGreen;
    else if (TakePrefix(s, "<red>"))
      c.colour = ListCell::Colour::kRed;
    else if (TakePrefix(s, "<blue>"))
      c.colour = ListCell::Colour::kBlue;
    else if (TakePrefix(s, "<gray>"))
      c.colour = ListCell::Colour::kGray;
    else if (TakePrefix(s, "<icon>")) {
      // "<icon>" and "<proz>" end the parse; whatever follows their number is dropped, so the cell
      // text is empty.
      c.iconCount = std::clamp(LeadingNumber(s), 0, 64);
      s.clear();
      again = false;
    } else if (TakePrefix(s, "<proz>")) {
      c.percentBar = true;
      c.percent = LeadingNumber(s);
      s.clear();
      again = false;
    } else {
      again = false;
    }
  }
  c.text = std::move(s);
  return c;
}

// The product is taken in long long because 100000 × cellWidth can exceed int. For a width of 200:
// 50 → 100, 1 → 2 and raised to 5, 150 → 300 and cut to 198. Widths under 7 still give 5.
int ListPercentBarWidth(int percent, int cellWidth) {
  long long w =
      static_cast<long long>(std::min(std::abs(std::clamp(percent, -100000, 100000)), 100000)) *
      cellWidth / 100;
  return static_cast<int>(std::max<long long>(5, std::min<long long>(w, cellWidth - 2)));
}

// "a\r\nb" gives "a" and "b". An empty cell gives one empty line, and a trailing line feed adds an
// empty last line.
std::vector<RowLine> SplitRowLines(std::string_view cell) {
  std::vector<RowLine> lines;
  size_t start = 0;
  while (true) {
    size_t lf = cell.find('\n', start);
    RowLine line;
    line.text =
        std::string(cell.substr(start, lf == std::string_view::npos ? cell.npos : lf - start));
    if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
    line.bold = RemoveAll(line.text, "<b>");
    line.struck = RemoveAll(line.text, "<x>");
    const std::pair<std::string_view, RowLine::Colour> colours[] = {
        {"<green>", RowLine::Colour::kGreen},
        {"<red>", RowLine::Colour::kRed},
        {"<blue>", RowLine::Colour::kBlue},
        {"<orange>", RowLine::Colour::kOrange},
        {"<gray>", RowLine::Colour::kGray}};
    // All colour tags are removed, and each one found overwrites the colour, so the last found in
    // this list wins.
    for (const auto& [tag, colour] : colours)
      if (RemoveAll(line.text, tag)) line.colour = colour;
    line.text = WithoutLiteralMarks(line.text);
    lines.push_back(std::move(line));
    if (lf == std::string_view::npos) break;
    start = lf + 1;
  }
  return lines;
}

// Tags are tried in list order, not by where they stand in the cell, and only the first occurrence
// is removed: "<green>5<red>" returns red and leaves "<green>5".
Colorref TakeCellColour(std::string& cell, Colorref fallback) {
  const std::pair<std::string_view, Colorref> tags[] = {
      {"<red>", Rgb(164, 0, 0)}, {"<gray>", Rgb(110, 110, 110)}, {"<green>", Rgb(0, 144, 32)}};
  for (const auto& [tag, colour] : tags) {
    size_t pos = cell.find(tag);
    if (pos != std::string::npos) {
      cell.erase(pos, tag.size());
      return colour;
    }
  }
  return fallback;
}

}  // namespace odolux::toolkit
