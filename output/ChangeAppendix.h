#pragma once
// The appendix of a printed logbook that lists changes: a heading on a new page, then one
// paragraph per change, wrapped to the page and continued on further pages.
#include <array>
#include <string>
#include <vector>

namespace odolux {

class CPrintDocument;

// Appends the appendix to a laid-out document; an empty list prints `emptyText` under the
// heading. Margins in millimetres (left, top, right, bottom).
void AppendChangeAppendix(CPrintDocument& document, const std::string& heading,
                          const std::vector<std::string>& paragraphs, const std::string& emptyText,
                          bool landscape, const std::array<int, 4>& marginsMm);

}  // namespace odolux
