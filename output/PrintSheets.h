#pragma once
// Which pages of a print document become sheets of paper.
#include <vector>

namespace odolux {

class CPrintDocument;

// The page indexes (0-based) that produce a sheet: pages with at least one item, limited to
// the pages first … last (1-based, as the print dialog shows them) when a range was chosen
// (first > 0). Empty pages produce no sheet.
std::vector<int> PrintedPages(const CPrintDocument& document, int first = 0, int last = 0);

}  // namespace odolux
