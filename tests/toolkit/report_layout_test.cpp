#include <gtest/gtest.h>

#include "toolkit/ReportLayout.h"

namespace odolux::toolkit {
namespace {

TEST(ReportCell, TagsAreRemovedAndOnlyTheFirstColourApplies) {
  ReportCell c = ParseReportCell("<b><gray>Summe<red> <link>");
  EXPECT_EQ(c.text, "Summe ");
  EXPECT_TRUE(c.bold);
  EXPECT_TRUE(c.link);
  EXPECT_EQ(c.colour, ReportCell::Colour::kRed);  // red is tested before gray
  EXPECT_EQ(ParseReportCell("<ltgray>x").colour, ReportCell::Colour::kLightGray);
  ReportCell bar = ParseReportCell("<prozent violett>-12");
  EXPECT_EQ(bar.special, ReportCell::Special::kPercent);
  EXPECT_EQ(bar.bar, ReportCell::BarColour::kViolet);
  EXPECT_EQ(LeadingNumber(bar.text), -12);
  EXPECT_EQ(LeadingNumber("abc"), 0);
  EXPECT_EQ(ParseReportCell("<bg3>Januar").background, 3);
  EXPECT_EQ(ParseReportCell("<bg3>Januar").text, "Januar");
  EXPECT_EQ(ParseReportCell("<H1>x").text, "<H1>x");  // report tags are case-sensitive
}

TEST(ReportCell, PercentBarWidthHasAMinimum) {
  Rect cell{0, 0, 110, 20};
  EXPECT_EQ(PercentBarRect(cell, -50), (Rect{5, 3, 55, 17}));
  EXPECT_EQ(PercentBarRect(cell, 0).Width(), 8);
  EXPECT_EQ(PercentBarColour(ReportCell::BarColour::kSigned, -50), Rgb(255, 200, 200));
  EXPECT_EQ(PercentBarColour(ReportCell::BarColour::kSigned, 5), Rgb(194, 255, 204));
  EXPECT_GT(PercentBarRect(cell, 2147483647).Width(), 0);  // no overflow
}

// Fixed metrics at 10 pt: "0" is 6 px wide, the normal font 13 px high (c = 4), heading 12 pt
// 16 px, small 8 pt 10 px.
TEST(ReportLayout, RowHeightsFollowTheTallestCell) {
  FixedTextMeasurer m;
  ReportStyle style;
  std::vector<std::string> rows = {"Januar\t12,5", "<h1>Verbrauch", "<small>Hinweis", "<line>\t",
                                   "\t"};
  ReportGeometry g = LayoutReport(rows, style, m);
  ASSERT_EQ(g.rowHeights.size(), 5u);
  EXPECT_EQ(g.rowHeights[0], 13 + 4);
  EXPECT_EQ(g.rowHeights[1], 16 + 2 + 4);
  EXPECT_EQ(g.rowHeights[2], 10 + 4);
  EXPECT_EQ(g.rowHeights[3], 4);
  EXPECT_EQ(g.rowHeights[4], 4);
}

TEST(ReportLayout, ColumnWidthsCountCharactersOfCellsThatDoNotSpill) {
  FixedTextMeasurer m;
  ReportStyle style;
  style.columnAlign = {CellAlign::kLeft, CellAlign::kRight};
  std::vector<std::string> rows = {"<b>Monat\t<red>Liter", "Ein sehr langer Titel\t",
                                   "Mai\t123,45"};
  ReportGeometry g = LayoutReport(rows, style, m);
  ASSERT_EQ(g.columnWidth.size(), 2u);
  // "<b>Monat" is 35 px bold: 6 characters of "0". The spilling title is not counted.
  EXPECT_EQ(g.columnWidth[0], 6 * 6);
  EXPECT_EQ(g.columnWidth[1], (6 + 2) * 6);  // right-aligned: two characters more
  EXPECT_EQ(g.columnLeft[1], 36);

  ReportGeometry single = LayoutReport({"kurz", "<b>etwas"}, style, m);
  EXPECT_EQ(single.columnWidth[0], 10 * 6);  // at least ten characters
}

TEST(ReportLayout, RowOpsSpillRightAlignAndRecordLinks) {
  FixedTextMeasurer m;
  ReportStyle style;
  style.columnAlign = {CellAlign::kLeft, CellAlign::kRight, CellAlign::kRight};
  std::vector<std::string> rows = {"Monat\tLiter\tKosten"};
  ReportGeometry g = LayoutReport(rows, style, m);
  std::vector<Rect> links;
  auto ops = ReportRowOps("<link>Mai\t\t<prozent>-50", {20, 100}, 17, g, style, m, &links);
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(ops[0].kind, ReportOp::Kind::kText);
  EXPECT_EQ(ops[0].rect.right, 20 + g.columnLeft[2]);  // spilled over the empty cell
  EXPECT_EQ(ops[0].color, style.link);
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0], (Rect{20, 100, 20 + 18, 117}));
  EXPECT_EQ(ops[1].kind, ReportOp::Kind::kBar);

  // A right-aligned value followed by empty cells stays under its own column.
  auto middle = ReportRowOps("April\t215,0\t", {0, 0}, 17, g, style, m, nullptr);
  ASSERT_EQ(middle.size(), 2u);
  EXPECT_EQ(middle[1].rect.right, g.columnLeft[1] + g.columnWidth[1] - 12);

  auto right = ReportRowOps("\t\t12,50", {0, 0}, 17, g, style, m, nullptr);
  ASSERT_EQ(right.size(), 1u);
  // Right-aligned: a gap of two "0" at the right, and the empty previous column taken over.
  EXPECT_EQ(right[0].rect.right, g.columnLeft[2] + g.columnWidth[2] - 12);
  EXPECT_EQ(right[0].rect.left, g.columnLeft[1]);
}

}  // namespace
}  // namespace odolux::toolkit
