/*
 * Picks the pages of a print document that become paper sheets, dropping empty pages and those
 * outside a chosen range.
 */
#include "output/PrintSheets.h"

#include "output/PrintDocument.h"

namespace odolux {

std::vector<int> PrintedPages(const CPrintDocument& document, int first, int last) {
  std::vector<int> pages;
  for (int page = 0; page < document.PageCount(); ++page) {
    // With first = 2 and last = 3, only indices 1 and 2 pass; first = 0 keeps every page.
    if (first > 0 && (page + 1 < first || page + 1 > last)) continue;
    auto [begin, end] = document.PageRange(page);
    bool any = false;
    for (std::size_t i = begin; i < end && !any; ++i) {
      any = document.Item(i).kind != kPrintItemPageBreak;
    }
    if (any) pages.push_back(page);
  }
  return pages;
}

}  // namespace odolux
