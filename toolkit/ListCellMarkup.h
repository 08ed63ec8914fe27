#pragma once
// The small markup of list rows: row markers and cell prefixes of the toolkit's lists, the line
// tags of multi-line rows, and the cell colour tags of owner-data lists.
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/Color.h"

namespace odolux::toolkit {

enum class RowKind { kNormal, kGroup, kSubGroup, kLine };

// The row marker at the start of a row's first cell ("<group>", "<subgroup>", "<line>"; letter
// case ignored), removed from `firstCell`.
RowKind TakeRowMarker(std::string& firstCell);

struct ListCell {
  std::string text;
  bool bold = false, indent = false, strike = false;
  enum class Colour { kDefault, kGreen, kRed, kBlue, kGray } colour = Colour::kDefault;
  int iconCount = -1;  // "<icon>" n: draw the row image n times
  bool percentBar = false;
  int percent = 0;  // "<proz>" n
};

// Strips the cell prefixes (any order, letter case ignored) from the start of a cell.
ListCell ParseListCell(std::string_view cell);

// The bar of a "<proz>" cell: |n| % of the width, at least 5 and at most width − 2.
int ListPercentBarWidth(int percent, int cellWidth);

// One line of a multi-line row cell, with its tags ("<b>", colours, "<x>") removed.
struct RowLine {
  std::string text;
  bool bold = false;
  bool struck = false;  // "<x>"
  enum class Colour { kNormal, kGreen, kRed, kBlue, kOrange, kGray } colour = Colour::kNormal;
};

// Splits a cell at its line feeds and reads each line's tags; the last colour tag present (in the
// order green, red, blue, orange, gray) wins. Typed text made literal with LiteralMarkup
// (common/LiteralMarkup.h) keeps its tag-like parts and loses its marks once the tags are gone.
std::vector<RowLine> SplitRowLines(std::string_view cell);

// Owner-data list cell colours: the first of "<red>", "<gray>", "<green>" found anywhere is
// removed; returns its colour, or `fallback`.
Colorref TakeCellColour(std::string& cell, Colorref fallback);

}  // namespace odolux::toolkit
