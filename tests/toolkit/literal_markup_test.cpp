/*
 * Runs every text in kHostileTexts, each holding something a markup could read as a tag or prefix,
 * through LiteralMarkup and then through each toolkit parser. The parsers covered are the label
 * tokenizer and layout, report and list cells, row lines and the rich text layout. Each must give
 * back the typed text and add no font, colour, link, line break or attribute. Label and rich-text
 * output is compared with the typed text directly, while cell text is compared after
 * WithoutLiteralMarks. A last test checks that escaping twice changes nothing and that the escape
 * is undone exactly.
 */
#include <gtest/gtest.h>

#include "common/LiteralMarkup.h"
#include "toolkit/ListCellMarkup.h"
#include "toolkit/MarkupLabelLayout.h"
#include "toolkit/ReportLayout.h"
#include "toolkit/RichTextLayout.h"

namespace odolux::toolkit {
namespace {

// Texts a user might type into a plate, a name, a place or a file name, each containing
// something one of the toolkit's markups would otherwise take as a tag or prefix.
const char* const kHostileTexts[] = {
    "<b>x</b>",
    "1<2",
    "1<2 3",
    "F-äö 12;<b>x</b>",
    "<b>Max</b> Müller 1<2",
    "Müller & Söhne &amp; &lt;",
    "</link>",
    "<link>klick</link> hier",
    "<iview><igear>",
    "<h1>Titel</h1><br><br>",
    "<red>rot</red> <mark>",
    "<group>Gruppe",
    "<b><tab><red>Zelle",
    "<2><prozent>50",
    "<bg3>x <icon>3",
    "<tab45>eingerückt <img1> <hr>",
    "<button>b</button>",
    "<<b>>",
    "<",
    "a<",
    "  zwei  Blanks  ",
};

class LiteralMarkupTest : public ::testing::TestWithParam<const char*> {
 protected:
  std::string Typed() const { return GetParam(); }
  FixedTextMeasurer measurer;
};

TEST_P(LiteralMarkupTest, LabelShowsTheTextAsTypedWithoutAnyTagEffect) {
  // The user's text sits between a bold run and a plain word, as in a navigation bar entry.
  const std::string markup = "<b>Kennzeichen:</b> " + LiteralMarkup(Typed()) + " Ende";
  std::string words;
  int tags = 0;
  for (const LabelToken& t : TokenizeLabelMarkup(markup)) {
    if (t.isTag)
      ++tags;
    else
      words += t.word;
  }
  // A typed text full of tags must add no tag tokens of its own, however many brackets it holds.
  EXPECT_EQ(tags, 2);  // only the surrounding "<b>" and "</b>"
  EXPECT_EQ(words, "Kennzeichen: " + Typed() + " Ende");
  EXPECT_FALSE(LabelTextHasLink(markup));

  LabelStyle style;
  LabelLayout l = LayoutLabelMarkup(markup, Rect{0, 0, 4000, 400}, style, measurer);
  EXPECT_TRUE(l.links.empty());
  std::string drawn;
  for (const LabelOp& op : l.ops) {
    ASSERT_EQ(op.kind, LabelOp::Kind::kText) << op.text;
    // The bold label run is skipped; every other piece must be in the plain base font and text
    // colour.
    if (op.text.starts_with("Kennzeichen")) continue;
    EXPECT_EQ(op.font.weight, 400) << op.text;
    EXPECT_FALSE(op.font.underline) << op.text;
    EXPECT_EQ(op.font.size10, style.baseFont.size10) << op.text;
    EXPECT_EQ(op.color, style.textColor) << op.text;
    drawn += op.text;
  }
  EXPECT_EQ(drawn, " " + Typed() + " Ende");
  // One line: no "<br>" or heading of the user moved anything down.
  EXPECT_EQ(l.height, l.lineHeight);
}

TEST_P(LiteralMarkupTest, ReportAndListCellsKeepTheTextAndGainNoAttribute) {
  const std::string cell = LiteralMarkup(Typed());
  ReportCell r = ParseReportCell(cell);
  EXPECT_EQ(WithoutLiteralMarks(r.text), Typed());
  EXPECT_FALSE(r.heading || r.small || r.bold || r.underline || r.link || r.spanTwo || r.strike ||
               r.fill);
  EXPECT_EQ(r.colour, ReportCell::Colour::kDefault);
  EXPECT_EQ(r.special, ReportCell::Special::kNone);
  // -1 is the no-background value, so a typed "<bg3>" must not set one.
  EXPECT_EQ(r.background, -1);

  std::string first = cell;
  EXPECT_EQ(TakeRowMarker(first), RowKind::kNormal);
  ListCell c = ParseListCell(cell);
  EXPECT_EQ(WithoutLiteralMarks(c.text), Typed());
  EXPECT_FALSE(c.bold || c.indent || c.strike || c.percentBar);
  EXPECT_EQ(c.colour, ListCell::Colour::kDefault);
  // -1 means no icon prefix: an escaped "<icon>3" must not set a count, unlike the unescaped cell,
  // which reads 3.
  EXPECT_EQ(c.iconCount, -1);

  std::string coloured = cell;
  // With no colour tag at the end, TakeCellColour returns the fallback it was given.
  EXPECT_EQ(TakeCellColour(coloured, Rgb(1, 2, 3)), Rgb(1, 2, 3));
  for (const RowLine& line : SplitRowLines(cell)) {
    EXPECT_FALSE(line.bold || line.struck);
    EXPECT_EQ(line.colour, RowLine::Colour::kNormal);
  }
}

TEST_P(LiteralMarkupTest, RichTextPanelDrawsOnlyWordsInTheNormalFont) {
  RichTextStyle style;
  RichTextLayout l = LayoutRichText(LiteralMarkup(Typed()), 4000, style, measurer);
  // No typed "<link>" may create a clickable area.
  EXPECT_TRUE(l.hotAreas.empty());
  std::string drawn;
  for (const RichTextOp& op : l.ops) {
    ASSERT_EQ(op.kind, RichTextOp::Kind::kText) << op.text;
    EXPECT_EQ(op.font.weight, 400) << op.text;
    EXPECT_EQ(op.color, style.textColor) << op.text;
    drawn += op.text;
  }
  EXPECT_EQ(drawn, Typed());
}

INSTANTIATE_TEST_SUITE_P(HostileTexts, LiteralMarkupTest, ::testing::ValuesIn(kHostileTexts));

TEST(LiteralMarkup, IsStableAndReversible) {
  for (const char* typed : kHostileTexts) {
    const std::string once = LiteralMarkup(typed);
    // Escaping an already escaped text must change nothing, so text that passes through twice is
    // not escaped twice.
    EXPECT_EQ(LiteralMarkup(once), once) << typed;
    EXPECT_EQ(WithoutLiteralMarks(once), typed);
  }
  // A text with no angle bracket passes through unchanged.
  EXPECT_EQ(LiteralMarkup("ohne Klammer"), "ohne Klammer");
}

}  // namespace
}  // namespace odolux::toolkit
