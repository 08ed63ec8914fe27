/*
 * Appends a change appendix to a print document, measured in tenths of a millimetre. It starts a
 * new page unless the document is empty, then sets the heading. Each paragraph is wrapped to the
 * width between the margins, and its lines are laid out one by one, with a page break whenever the
 * next line would cross the bottom margin.
 */
#include "output/ChangeAppendix.h"

#include "output/PrintDocument.h"
#include "toolkit/DrawTextFlags.h"

namespace odolux {

using toolkit::DT_BOTTOM;
using toolkit::DT_SINGLELINE;
using toolkit::DT_VCENTER;

void AppendChangeAppendix(CPrintDocument& document, const std::string& heading,
                          const std::vector<std::string>& paragraphs, const std::string& emptyText,
                          bool landscape, const std::array<int, 4>& marginsMm) {
  // Tenths of a millimetre, as the document measures.
  const int width = landscape ? 2970 : 2100;
  const int height = landscape ? 2100 : 2970;
  // Millimetres become tenths: a 20 mm left margin puts the text at x = 200, and a 15 mm right
  // margin on a portrait page ends it at 2100 - 150 = 1950.
  const int left = marginsMm[0] * 10, top = marginsMm[1] * 10;
  const int right = width - marginsMm[2] * 10, bottom = height - marginsMm[3] * 10;
  constexpr int kLine = 40;     // 8-point text
  constexpr int kHeading = 70;  // 12-point heading
  constexpr int kGap = 20;      // between two paragraphs

  // Without this check, an appendix printed on its own would begin with a blank page.
  if (!document.IsEmpty()) document.AddPageBreak();
  int y = top;
  document.AddText(heading, {left, y, right, y + kHeading}, DT_SINGLELINE | DT_BOTTOM, 12, true);
  y += kHeading + kGap;
  const std::vector<std::string> empty = {emptyText};
  // With no paragraphs, `emptyText` is printed once, as if it were the only paragraph.
  for (const std::string& paragraph : paragraphs.empty() ? empty : paragraphs) {
    const std::vector<std::string> lines = document.WrapText(paragraph, right - left);
    for (const std::string& line : lines) {
      // The check is made per line, so a long paragraph continues on the next page, at the top
      // margin.
      if (y + kLine > bottom) {
        document.AddPageBreak();
        y = top;
      }
      document.AddText(line, {left, y, right, y + kLine}, DT_SINGLELINE | DT_VCENTER, 8);
      y += kLine;
    }
    y += kGap;
  }
}

}  // namespace odolux
