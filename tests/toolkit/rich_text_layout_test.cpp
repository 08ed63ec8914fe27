/*
 * Tests the rich text layout against fixed character metrics, so word positions, line tops and
 * total heights can be checked as exact pixel numbers. Each test lays a marked-up string out
 * through the fixture's Layout helper. It then inspects the resulting word rectangles, drawing
 * operations, hot areas and height.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "toolkit/RichTextLayout.h"

namespace odolux::toolkit {
namespace {

// Fixed metrics: 6 px per character, 12 px high, so the default line is 15 px; margins 3/2.
class RichTextLayoutTest : public ::testing::Test {
 protected:
  // Lays the text out at the given width, 200 px unless stated, with the fixture's shared style
  // and measurer.
  RichTextLayout Layout(std::string_view text, int width = 200) {
    return LayoutRichText(text, width, style, measurer);
  }
  static bool HasWord(const RichTextLayout& l, std::string_view w) {
    return std::find(l.words.begin(), l.words.end(), w) != l.words.end();
  }
  FixedTextMeasurer measurer;
  RichTextStyle style;
};

// "wort " is 5 characters, 30 px. With the tab indent the first word on each line sits at 3 + 45 =
// 48, and four words per line give five such lines. Word 4 opens the second line at top 2 + 15.
// After <br> the indent ends and "links" starts at the left margin 3.
TEST_F(RichTextLayoutTest, TabIndentHoldsForWrappedLinesUntilTheNextBreak) {
  std::string text = "<tab45>";
  for (int i = 0; i < 20; ++i) text += "wort ";
  text += "<br>links";
  RichTextLayout l = Layout(text);
  ASSERT_EQ(l.wordRects.size(), 21u);
  int lines = 0;
  for (int i = 0; i < 20; ++i) {
    EXPECT_GE(l.wordRects[i].left, 3 + 45) << i;
    if (l.wordRects[i].left == 48) ++lines;
  }
  EXPECT_EQ(lines, 5);  // four words per line
  EXPECT_EQ(l.wordRects[4].top, 2 + 15);
  EXPECT_EQ(l.wordRects[20].left, 3);
}

// <tab0>, <bmpx> and the label tag <link> stay as words. <img-1> vanishes without drawing, so only
// <img2> produces an image op, with id 2.
TEST_F(RichTextLayoutTest, InvalidNumberedTagsAreTextAndNegativeImagesDrawNothing) {
  RichTextLayout l = Layout("<tab0> <img-1> <img2> <link>x</link> <bmpx>");
  EXPECT_TRUE(HasWord(l, "<tab0>"));
  EXPECT_TRUE(HasWord(l, "<link>"));  // a label tag is not a panel tag
  EXPECT_TRUE(HasWord(l, "<bmpx>"));
  EXPECT_FALSE(HasWord(l, "<img-1>"));
  EXPECT_FALSE(HasWord(l, "<img2>"));
  int images = 0;
  for (const RichTextOp& op : l.ops)
    if (op.kind == RichTextOp::Kind::kImage) {
      ++images;
      EXPECT_EQ(op.id, 2);
    }
  EXPECT_EQ(images, 1);
}

// All eleven addresses fit on one line at width 2000. Only the first ten become hot areas, and the
// eleventh is drawn as ordinary text: plain colour, not underlined.
TEST_F(RichTextLayoutTest, AtMostTenAddressesAreDetected) {
  std::string text;
  for (int i = 0; i < 11; ++i) text += "www.seite" + std::to_string(i) + ".de ";
  RichTextLayout l = Layout(text, 2000);
  ASSERT_EQ(l.hotAreas.size(), 10u);
  EXPECT_EQ(l.hotAreas[9].address, "www.seite9.de");
  const RichTextOp& last = l.ops.back();
  EXPECT_EQ(last.text, "www.seite10.de ");
  EXPECT_EQ(last.color, style.textColor);
  EXPECT_FALSE(last.font.underline);
}

TEST_F(RichTextLayoutTest, MailAddressIsShownWithoutPrefixAndIsAHotArea) {
  RichTextLayout l = Layout("Schreiben Sie an mailto:info@example.org bitte");
  ASSERT_EQ(l.hotAreas.size(), 1u);
  EXPECT_EQ(l.hotAreas[0].kind, HotAreaKind::kMail);
  EXPECT_EQ(l.hotAreas[0].address, "info@example.org");
  EXPECT_TRUE(HasWord(l, "info@example.org "));
  Rect r = l.hotAreas[0].rect;
  EXPECT_EQ(r.Width(), 16 * 6);
  EXPECT_EQ(l.HotAreaAt({r.left + 1, r.top + 1}), 0);
  EXPECT_EQ(l.HotAreaAt({r.right + 1, r.top + 1}), -1);
}

// Only the closed button becomes a hot area. It starts after the left margin 3 plus "vorher ", 7
// characters of 6 px.
TEST_F(RichTextLayoutTest, ButtonsAreHotAreasAndAnOpenButtonIsNotStored) {
  RichTextLayout l = Layout("vorher <button>Weiter</button> und <button>offen");
  ASSERT_EQ(l.hotAreas.size(), 1u);
  EXPECT_EQ(l.hotAreas[0].kind, HotAreaKind::kButton);
  EXPECT_EQ(l.hotAreas[0].rect.left, 3 + 7 * 6);
}

// A single line is top margin 2, line height 15 and bottom margin 2.
TEST_F(RichTextLayoutTest, HeadingAndRulesShapeTheHeight) {
  RichTextLayout plain = Layout("eins");
  EXPECT_EQ(plain.height, 2 + 15 + 2);
  RichTextLayout l = Layout("<h1>Titel</h1><br>Text<hr>unten");
  // Heading line 16 high, body line 15, the rule a full line, then the last line.
  EXPECT_EQ(l.height, 2 + 16 + 15 + 15 + 15 + 2);
}

// The fixed seed makes every run repeat the same 2000 random strings, built from tag fragments and
// given widths below 150. Each must finish with a bounded number of hot areas.
TEST_F(RichTextLayoutTest, HostileInputNeverHangsOrCrashes) {
  std::mt19937 rng(11);
  const std::string alphabet = "<>/ -0123tabimgbmprtabnewline9button hr www.mailto:x";
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    int n = rng() % 80;
    for (int i = 0; i < n; ++i) text += alphabet[rng() % alphabet.size()];
    RichTextLayout l = Layout(text, static_cast<int>(rng() % 150));
    EXPECT_LE(l.hotAreas.size(), 20u);
  }
  // Absurd numbers: text when out of range, clamped when large, never an overflow.
  RichTextLayout l = Layout("<newline99999999999> <tab2147483647>x<newline2147483647>y");
  // A number too large for int leaves the tag as text. The huge tab is clamped to a 100000 px
  // indent, and the height must land between 100000 and 200100.
  EXPECT_TRUE(HasWord(l, "<newline99999999999>"));
  EXPECT_EQ(l.wordRects.back().left, 3 + 100000);  // the clamped tab indent
  EXPECT_GT(l.height, 100000);
  EXPECT_LT(l.height, 200100);
}

}  // namespace
}  // namespace odolux::toolkit
