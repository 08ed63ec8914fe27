/*
 * Checks LayoutLabelMarkup and its tokenizer against fixed text metrics, so every expected
 * position follows from character counts. Text starts 4 px from the left edge of the given
 * rectangle. The tests trace wrapping, heading line heights, the widest line, the colours of blue
 * text and links, and the pen moves of tab, right and square tags. They also cover horizontal
 * lines and hit-testing of links that wrap. A last test feeds random markup at random widths and
 * checks that every piece lies inside the measured height and that all non-tag text is drawn in
 * order.
 */
#include <gtest/gtest.h>

#include <random>

#include "toolkit/MarkupLabelLayout.h"

namespace odolux::toolkit {
namespace {

// Fixed metrics: 9 pt base = 6 px per character, 12 px high (ascent 9); 12 pt heading = 8 px,
// 16 px high (ascent 12). The default line is therefore 16 px and base text sits 3 px lower.
class LabelLayoutTest : public ::testing::Test {
 protected:
  // Height 400 leaves room for every case here; only the width varies between tests.
  LabelLayout Layout(std::string_view text, int width = 300) {
    return LayoutLabelMarkup(text, Rect{0, 0, width, 400}, style, measurer);
  }
  // Returns the first text op with exactly this text, or nullptr if there is none.
  static const LabelOp* FindText(const LabelLayout& l, std::string_view text) {
    for (const LabelOp& op : l.ops)
      if (op.kind == LabelOp::Kind::kText && op.text == text) return &op;
    return nullptr;
  }
  FixedTextMeasurer measurer;
  LabelStyle style;
};

TEST_F(LabelLayoutTest, TokenizerRecognisesTagsIgnoringCaseAndKeepsUnknownOnesAsText) {
  auto t = TokenizeLabelMarkup("<B>fett</b> <foo>bar <abc def <unterminated");
  // Nine tokens: tags are matched regardless of case, an unknown "<foo>" becomes the word "<foo"
  // with its ">" dropped, a blank inside a tag ends it, and an unterminated tag stays a word.
  ASSERT_EQ(t.size(), 9u);
  EXPECT_TRUE(t[0].isTag);
  EXPECT_EQ(t[0].tag, LabelTag::kBold);
  EXPECT_EQ(t[1].word, "fett");
  EXPECT_EQ(t[2].tag, LabelTag::kBoldEnd);
  EXPECT_EQ(t[3].word, " ");
  EXPECT_EQ(t[4].word, "<foo");  // unknown tag: text without its ">"
  EXPECT_EQ(t[5].word, "bar ");
  EXPECT_EQ(t[6].word, "<abc");  // a blank ends a tag: a word, the blank is dropped
  EXPECT_EQ(t[7].word, "def ");
  EXPECT_EQ(t[8].word, "<unterminated");
}

TEST_F(LabelLayoutTest, UnknownTagIsDrawnJoinedToTheFollowingWord) {
  LabelLayout l = Layout("<foo>bar");
  const LabelOp* tag = FindText(l, "<foo");
  const LabelOp* word = FindText(l, "bar");
  ASSERT_TRUE(tag && word);
  EXPECT_EQ(tag->rect.left, 4);
  // "<foo" is 4 characters at 6 px each, so "bar" starts at 4 + 24 = 28 on the same line.
  EXPECT_EQ(word->rect.left, 4 + 4 * 6);
  EXPECT_EQ(word->rect.top, tag->rect.top);
}

TEST_F(LabelLayoutTest, EmptyTextMeasuresOneLine) {
  LabelLayout l = Layout("");
  // Even with no text the height is one default line of 16 px, and nothing is drawn.
  EXPECT_EQ(l.height, 16);
  EXPECT_EQ(l.widestLine, 0);
  EXPECT_TRUE(l.ops.empty());
}

TEST_F(LabelLayoutTest, HeadingLineAndTheEmptyLineAfterItAreHeadingTall) {
  LabelLayout l = Layout("<h1><red>Titel</red></h1><br><br>Die Datei fehlt.");
  const LabelOp* title = FindText(l, "Titel");
  const LabelOp* body = FindText(l, "Die ");
  ASSERT_TRUE(title && body);
  EXPECT_EQ(title->textTop, 0);  // heading text at the line's top
  EXPECT_EQ(title->font.size10, 120);
  EXPECT_EQ(title->color, style.red);
  // The heading line and the empty line after it are 16 px each, so the body starts at 32 and the
  // label is three lines tall.
  EXPECT_EQ(body->rect.top, 2 * 16);
  EXPECT_EQ(body->textTop, 2 * 16 + 3);  // base text lowered onto the heading baseline
  EXPECT_EQ(body->font.size10, 90);
  EXPECT_EQ(body->color, style.textColor);
  EXPECT_EQ(l.height, 3 * 16);
}

TEST_F(LabelLayoutTest, WordsWrapButAnOverlongWordStaysOnItsLine) {
  // Width 68 less 4 px on each side leaves 60 px, which is ten characters: "eins " and "zwei "
  // fill 30 + 30 px, and "drei" wraps.
  LabelLayout l = Layout("eins zwei drei", 4 + 60 + 4);  // ten characters per line
  EXPECT_EQ(FindText(l, "eins ")->rect.top, 0);
  EXPECT_EQ(FindText(l, "zwei ")->rect.top, 0);
  EXPECT_EQ(FindText(l, "drei")->rect.top, 16);
  EXPECT_EQ(l.height, 32);

  LabelLayout lo = Layout("a Donaudampfschifffahrt", 40);
  const LabelOp* word = FindText(lo, "Donaudampfschifffahrt");
  EXPECT_EQ(word->rect.top, 0);
  // At width 40 the long word fits nowhere, so it stays after "a " (2 × 6 = 12 px) instead of
  // opening an empty line.
  EXPECT_EQ(word->rect.left, 4 + 12);
  EXPECT_EQ(lo.height, 16);
}

TEST_F(LabelLayoutTest, WidthModeReportsTheWidestLineIncludingTheLast) {
  // The last line "abcdefgh" is 8 × 6 = 48 px and must count even though no "<br>" follows it.
  EXPECT_EQ(Layout("<b>abc</b><br>abcdefgh").widestLine, 48);
  EXPECT_EQ(Layout("abcdefgh<br><b>abc</b>").widestLine, 48);
  EXPECT_EQ(Layout("ab<br>abcdefghij").widestLine, 60);
}

TEST_F(LabelLayoutTest, BlueDependsOnEnabledStateOrALinkInTheText) {
  style.enabled = false;
  // When disabled, blue text turns blueDisabled unless the text holds a link, and a disabled link
  // is itself gray.
  EXPECT_EQ(FindText(Layout("<blue>Hinweis"), "Hinweis")->color, style.blueDisabled);
  EXPECT_EQ(FindText(Layout("<blue>Hinweis</blue> <LINK>mehr</link>"), "Hinweis")->color,
            style.blue);
  EXPECT_EQ(FindText(Layout("<link>mehr</link>"), "mehr")->color, style.gray);
  style.enabled = true;
  LabelLayout l = Layout("<link>mehr</link>");
  EXPECT_EQ(FindText(l, "mehr")->color, style.link);
  EXPECT_TRUE(FindText(l, "mehr")->font.underline);
}

TEST_F(LabelLayoutTest, ClosingTagResetsToDefaultNotToTheOuterState) {
  LabelLayout l = Layout("<blue><red>rot </red>danach");
  // After "</red>" the colour returns to textColor, not to the blue that was open before.
  EXPECT_EQ(FindText(l, "rot ")->color, style.red);
  EXPECT_EQ(FindText(l, "danach")->color, style.textColor);
}

TEST_F(LabelLayoutTest, LinkWrappedOverTwoLinesIsHitOnBothLinesButNotBeforeItsStart) {
  // 100 px wide: text from x 4 to 96. "Ein " ends at 28; "Verweis" wraps.
  LabelLayout l = Layout("Ein <link>langer Verweis</link> Ende", 100);
  ASSERT_EQ(l.links.size(), 1u);
  EXPECT_TRUE(l.links[0].multiLine);
  // "Ein " is 24 px, so the link starts at 28; on the first line it is hit from there up to the
  // right edge, at y 5.
  EXPECT_EQ(l.LinkAt({30, 5}), 0);
  EXPECT_EQ(l.LinkAt({95, 5}), 0);
  EXPECT_EQ(l.LinkAt({20, 5}), -1);  // left of the start on the first line
  // On the last line "Verweis" spans 4 to 4 + 42 = 46, so x 45 hits and x 50 misses.
  EXPECT_EQ(l.LinkAt({5, 20}), 0);
  EXPECT_EQ(l.LinkAt({45, 20}), 0);
  EXPECT_EQ(l.LinkAt({50, 20}), -1);  // after the end on the last line
  EXPECT_EQ(l.LinkAt({30, 40}), -1);
}

TEST_F(LabelLayoutTest, LinkWhoseFirstWordWrapsStartsAtTheNewLine) {
  // "Ein langer " ends at 4 + 66 = 70, and adding "Verweis" (42 px) would pass 96, so the whole
  // link moves to the second line and its bounds cover only that line.
  LabelLayout l = Layout("Ein langer <link>Verweis</link> und", 100);
  ASSERT_EQ(l.links.size(), 1u);
  EXPECT_FALSE(l.links[0].multiLine);
  EXPECT_EQ(l.links[0].bounds, (Rect{4, 16, 4 + 42, 32}));
  // Nothing on the first line belongs to the link.
  EXPECT_EQ(l.LinkAt({90, 5}), -1);
}

TEST_F(LabelLayoutTest, TabRightMarkAndSquaresPlaceThePen) {
  style.tabPosition = 50;
  LabelLayout l = Layout("a<tab>b<right>rechts nach<iblue>x");
  // tabPosition is measured from the 4 px text start, so "b" lands at 54.
  EXPECT_EQ(FindText(l, "b")->rect.left, 4 + 50);
  const LabelOp* right = FindText(l, "rechts ");
  EXPECT_TRUE(right->alignRight);
  EXPECT_EQ(FindText(l, "nach")->rect.top, 16);  // the line ends after the right word
  bool square = false;
  for (const LabelOp& op : l.ops) {
    if (op.kind == LabelOp::Kind::kSquare) {
      square = true;
      // "nach" ends at 28; the square starts 4 px later, is 12 px wide and sits inside the second
      // line, from 17 to 30.
      EXPECT_EQ(op.rect, (Rect{4 + 24 + 4, 17, 4 + 24 + 16, 30}));
      EXPECT_EQ(op.color, Rgb(170, 204, 255));
    }
  }
  EXPECT_TRUE(square);
  // The square takes 20 px of pen advance in total, so "x" follows at 48.
  EXPECT_EQ(FindText(l, "x")->rect.left, 4 + 24 + 20);
}

TEST_F(LabelLayoutTest, LinesBreakAndTakeFourPixels) {
  LabelLayout l = Layout("oben<line>unten");
  const LabelOp* line = nullptr;
  for (const LabelOp& op : l.ops)
    if (op.kind == LabelOp::Kind::kLine) line = &op;
  ASSERT_TRUE(line);
  // The line spans the full label width 2 px below the first line's 16 px, and the next text
  // starts at 20, so a line takes four pixels in all.
  EXPECT_EQ(line->rect, (Rect{0, 18, 300, 19}));
  EXPECT_EQ(FindText(l, "unten")->rect.top, 20);
}

TEST_F(LabelLayoutTest, HelpPanelsDrawOtherTagsAsText) {
  // In this mode bold still works, while the square tag and the colour tag are drawn as literal
  // text and no square appears.
  style.helpTagsOnly = true;
  LabelLayout l = Layout("<b>Fett</b> <iblue><green>grün");
  EXPECT_EQ(FindText(l, "Fett")->font.weight, 700);
  EXPECT_TRUE(FindText(l, "<iblue>"));
  EXPECT_TRUE(FindText(l, "<green>"));
  EXPECT_EQ(FindText(l, "grün")->color, style.textColor);
  for (const LabelOp& op : l.ops) EXPECT_NE(op.kind, LabelOp::Kind::kSquare);
}

TEST_F(LabelLayoutTest, HostileInputNeverHangsOrCrashes) {
  // A fixed seed makes every failing text reproducible.
  std::mt19937 rng(7);
  const std::string alphabet = "<>/ bBlinkbr.h1tagx\t\xc3\xa4";
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    int n = rng() % 60;
    for (int i = 0; i < n; ++i) text += alphabet[rng() % alphabet.size()];
    // Widths from 0 to 119 include ones narrower than the 8 px of margins, where no word fits at
    // all.
    const int width = static_cast<int>(rng() % 120);
    LabelLayout l = Layout(text, width);
    // At least one line, and every drawn piece inside the measured height.
    EXPECT_GE(l.height, 16) << text;
    std::string drawn, expected;
    for (const LabelOp& op : l.ops) {
      EXPECT_GE(op.rect.top, 0) << text;
      EXPECT_LE(op.rect.bottom, l.height) << text;
      if (op.kind == LabelOp::Kind::kText) drawn += op.text;
    }
    // Every word of the text is drawn, in order; only tags and blanks make no text.
    for (const LabelToken& t : TokenizeLabelMarkup(text))
      if (!t.isTag) expected += t.word;
    // Blanks are removed from both strings before comparing, so only the non-blank characters must
    // match, in order.
    std::erase(drawn, ' ');
    std::erase(expected, ' ');
    EXPECT_EQ(drawn, expected) << text;
  }
}

}  // namespace
}  // namespace odolux::toolkit
