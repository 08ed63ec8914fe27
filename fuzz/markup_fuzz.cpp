// Treats arbitrary bytes as markup: the label layout, the rich text layout, report rows and
// list cells must end, stay in bounds and never crash, whatever the tags and numbers say.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/ListCellMarkup.h"
#include "toolkit/MarkupLabelLayout.h"
#include "toolkit/ReportLayout.h"
#include "toolkit/RichTextLayout.h"
#include "toolkit/TextMeasurer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 20000) return 0;
  using namespace odolux::toolkit;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  FixedTextMeasurer measurer;

  LabelStyle label;
  LayoutLabelMarkup(text, Rect{0, 0, 300, 200}, label, measurer);
  LayoutLabelMarkup(text, Rect{0, 0, 1, 1}, label, measurer, false);

  RichTextStyle rich;
  LayoutRichText(text, 400, rich, measurer);
  LayoutRichText(text, 0, rich, measurer);

  std::vector<std::string> rows;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n') {
      rows.emplace_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  ReportStyle report;
  ReportGeometry g = LayoutReport(rows, report, measurer);
  std::vector<Rect> links;
  for (const std::string& row : rows)
    ReportRowOps(row, Point{0, 0}, 17, g, report, measurer, &links);

  std::string first(text);
  TakeRowMarker(first);
  for (const RowLine& line : SplitRowLines(text)) (void)line;
  ParseListCell(text);
  return 0;
}
