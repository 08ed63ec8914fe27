#pragma once
// The printouts of lists: the cost report's monthly list and the receipt lists of the cost and
// fuel views. Each page repeats the title, the page number and the column headers.
#include <string>
#include <vector>

#include <array>

#include "toolkit/ReportLayout.h"

namespace odolux {

class CPrintDocument;

// A list as it is printed: header texts and alignments, the rows' cells and an optional footer
// row. Cells may carry the list prefixes "<b>", "<green>", "<red>", "<gray>", "<blue>",
// "<orange>", "<strike>"; a row of the single cell "<line>" is a separator.
struct PrintList {
  std::vector<std::string> headers;
  std::vector<toolkit::CellAlign> align;
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> footer;
};

// The rule colour of the list printouts while the print options were not confirmed.
inline constexpr toolkit::Colorref kListRuleColourAtOpen = 0x323232;

// The cost report's list (Arial, 12 points down to 6, filled header row, rules in the list
// printouts' rule colour, "Seite %d von %d" from `pageOfPages`).
void PrintCostList(const PrintList& list, CPrintDocument& document, const std::string& title,
                   bool landscape, const std::array<int, 4>& margins, toolkit::Colorref ruleColour,
                   const std::string& pageOfPages);

// A receipt list (9 or 8 points, every second row shaded, "Seite %d" from `pageNumber`).
void PrintReceiptList(const PrintList& list, CPrintDocument& document, const std::string& title,
                      bool landscape, const std::array<int, 4>& margins,
                      const std::string& pageNumber);

}  // namespace odolux
