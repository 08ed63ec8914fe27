#pragma once
// The printout of a markup report (rows of tab-separated cells): the consumption and cost
// reports. The rows flow down the pages at the largest size, from the report's base size down
// to 6 points, at which the columns fit the page.
#include <string>
#include <vector>

#include <array>

#include "toolkit/ReportLayout.h"

namespace odolux {

class CPrintDocument;

struct ReportPrintLayout {
  int size10 = 0;  // the chosen size in tenths of a point
  std::vector<int> columnWidth;
  std::vector<int> rowHeight;
};

// The size and the column widths and row heights in document units at which the rows are
// printed into a content width.
ReportPrintLayout LayoutReportForPrint(const std::vector<std::string>& rows,
                                       const toolkit::ReportStyle& style,
                                       const CPrintDocument& document, int contentWidth);

// Lays the report out into the document (upright or lying A4 page); a title (lines split at
// line feeds) and an empty row go before the rows on the first page.
void PrintReportRows(const std::vector<std::string>& rows, const toolkit::ReportStyle& style,
                     CPrintDocument& document, bool landscape, const std::string& title,
                     const std::array<int, 4>& margins);

}  // namespace odolux
