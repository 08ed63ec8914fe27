/*
 * Checks how list rows and cells read their leading markup: a group marker at the start of a row,
 * cell prefixes for bold, indent, colour, icon count and percent bar, and tags read per line in
 * multi-line cells. It also checks that text escaped with LiteralMarkup comes back unchanged
 * through these parsers without disturbing the surrounding tags. Finally it checks how
 * ProportionalLayout rescales recorded control rectangles when the dialog grows.
 */
#include <gtest/gtest.h>

#include "toolkit/ListCellMarkup.h"

#include "common/LiteralMarkup.h"
#include "toolkit/ProportionalLayout.h"

namespace odolux::toolkit {
namespace {

TEST(ListCellMarkup, RowMarkersAndCellPrefixes) {
  std::string first = "<GROUP>Fahrzeugkosten";
  // The marker is matched without regard to case and removed from the string; a marker placed
  // later in the text is not read as one.
  EXPECT_EQ(TakeRowMarker(first), RowKind::kGroup);
  EXPECT_EQ(first, "Fahrzeugkosten");
  std::string plain = "Tanken <group>";
  EXPECT_EQ(TakeRowMarker(plain), RowKind::kNormal);

  ListCell c = ParseListCell("<b><tab><red>Werkstatt");
  EXPECT_TRUE(c.bold);
  EXPECT_TRUE(c.indent);
  EXPECT_EQ(c.colour, ListCell::Colour::kRed);
  EXPECT_EQ(c.text, "Werkstatt");
  EXPECT_EQ(ParseListCell("<icon>3").iconCount, 3);
  // A count that is not a number reads 0.
  EXPECT_EQ(ParseListCell("<icon>viele").iconCount, 0);
  ListCell bar = ParseListCell("<proz>-40");
  EXPECT_TRUE(bar.percentBar);
  EXPECT_EQ(bar.percent, -40);
  // The bar width is the absolute percent of the given width, at least 5 and at most 98 for a
  // width of 100.
  EXPECT_EQ(ListPercentBarWidth(-40, 100), 40);
  EXPECT_EQ(ListPercentBarWidth(0, 100), 5);
  EXPECT_EQ(ListPercentBarWidth(250, 100), 98);
}

TEST(ListCellMarkup, MultiLineCellsReadTheirTagsPerLine) {
  auto lines = SplitRowLines("<x><b><red>Berlin\n<red>Hauptstr. 1\n<green><gray>grau");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, "Berlin");
  EXPECT_TRUE(lines[0].bold);
  EXPECT_TRUE(lines[0].struck);
  EXPECT_EQ(lines[0].colour, RowLine::Colour::kRed);
  EXPECT_FALSE(lines[1].bold);
  EXPECT_EQ(lines[1].text, "Hauptstr. 1");
  EXPECT_EQ(lines[2].colour, RowLine::Colour::kGray);  // the last tested tag wins

  std::string cell = "12,00 <gray><red>";
  // Only the last tag at the end is taken: red gives Rgb(164, 0, 0), and the earlier gray stays in
  // the text.
  EXPECT_EQ(TakeCellColour(cell, 0), Rgb(164, 0, 0));
  EXPECT_EQ(cell, "12,00 <gray>");
}

TEST(ListCellMarkup, TypedTextKeepsItsTagLikePartsAndAmpersands) {
  // Each typed text, placed after a bold red tag, must come back exactly and leave the line's
  // own tags in force.
  const char* typed[] = {"<red>Köln", "A <b> & <x>", "&lt;", "&amp;lt;", "Tom & Jerry", "<", "&"};
  for (const char* text : typed) {
    SCOPED_TRACE(text);
    // The second line repeats the text without tags, to show that the first line's bold and blue
    // do not carry over.
    auto lines = SplitRowLines("<b><blue>" + LiteralMarkup(text) + "\n" + LiteralMarkup(text));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, text);
    EXPECT_TRUE(lines[0].bold);
    EXPECT_FALSE(lines[0].struck);
    EXPECT_EQ(lines[0].colour, RowLine::Colour::kBlue);
    EXPECT_EQ(lines[1].text, text);
    EXPECT_EQ(lines[1].colour, RowLine::Colour::kNormal);
  }
}

TEST(ProportionalLayout, DoublingTheWidthDoublesControlsButNotBitmaps) {
  ProportionalLayout layout;
  layout.Record(400, 300,
                {{1, {10, 20, 110, 40}, false, false},
                 {2, {200, 20, 300, 44}, true, false},
                 {3, {10, 100, 42, 132}, false, true}});
  ASSERT_TRUE(layout.CanApply(800, 600));
  // Width 800 over 400 doubles left and right; the height stays at 300, so top and bottom are
  // unchanged.
  EXPECT_EQ(layout.Place(0, 800, 300), (Rect{20, 20, 220, 40}));
  EXPECT_EQ(layout.Place(1, 800, 600), (Rect{400, 40, 600, 64}));  // combo keeps its height
  EXPECT_EQ(layout.Place(2, 800, 600), (Rect{20, 200, 52, 232}));  // bitmap keeps its size
  EXPECT_FALSE(layout.CanApply(0, 600));

  ProportionalLayout one;
  one.Record(400, 300, {{1, {10, 20, 110, 40}, false, false}});
  // A layout recorded with a single control refuses to apply.
  EXPECT_FALSE(one.CanApply(800, 600));
}

}  // namespace
}  // namespace odolux::toolkit
