/*
 * Checks the in-memory print document that the printouts fill. Items are appended in order and
 * take the document's current colour, width and face. Page breaks split the item list into
 * per-page index ranges, and Reset returns every setting to its default. Fit and FitPage scale a
 * page into a target rectangle while keeping its proportions. It also pins the fallback measurer
 * to its Helvetica Bold width table, and checks the word wrapping built on those widths and the
 * page heading text.
 */
#include "output/PrintDocument.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/StringTable.h"
#include "output/WinAnsi.h"

namespace odolux {
namespace {

using toolkit::Rect;

TEST(PrintDocument, PagesAreTheRunsBetweenPageBreaks) {
  CPrintDocument doc;
  EXPECT_EQ(doc.PageCount(), 1);
  EXPECT_EQ(doc.PageRange(0), std::make_pair(std::size_t{0}, std::size_t{0}));

  doc.AddText("eins", {0, 0, 100, 50}, 0);
  doc.AddPageBreak();
  doc.AddText("zwei", {0, 0, 100, 50}, 0);
  doc.AddLine({1, 2}, {3, 4});
  doc.AddPageBreak();
  ASSERT_EQ(doc.PageCount(), 3);
  EXPECT_EQ(doc.PageRange(0), std::make_pair(std::size_t{0}, std::size_t{1}));
  EXPECT_EQ(doc.PageRange(1), std::make_pair(std::size_t{2}, std::size_t{4}));
  EXPECT_EQ(doc.PageRange(2), std::make_pair(std::size_t{5}, std::size_t{5}));
  EXPECT_EQ(doc.Item(2).text, "zwei");
  EXPECT_EQ(doc.Item(3).kind, kPrintItemLine);
  // Outside the pages: nothing.
  EXPECT_EQ(doc.PageRange(3).first, doc.PageRange(3).second);
  // A negative page is treated like a page past the end and yields an empty range.
  EXPECT_EQ(doc.PageRange(-1).first, doc.PageRange(-1).second);
}

// Settings are read when an item is added, so changing lineColor after the text leaves the text
// item alone. CR is dropped, turning CRLF into LF, and an empty text adds nothing, which is why
// four Add calls give three items.
TEST(PrintDocument, ItemsTakeTheDocumentsCurrentSettings) {
  CPrintDocument doc;
  doc.textColor = 0x141414;
  doc.fontFace = "Helvetica";
  doc.AddText("Fahrt\r\nnach Köln", {10, 20, 300, 80}, toolkit::DT_RIGHT, 12, true,
              kDecorationStrikeOut);
  doc.AddText("", {0, 0, 10, 10}, 0);  // not added
  doc.lineColor = 0xE6B464;
  doc.lineWidth = 4;
  doc.AddLine({5, 6}, {7, 8});
  // The rectangle's colour is passed as an argument and stored as the item's colour, independent
  // of lineColor.
  doc.AddFramedRect({1, 1, 9, 9}, 0xFFF4EA);

  ASSERT_EQ(doc.ItemCount(), 3u);
  const PrintItemView text = doc.Item(0);
  EXPECT_EQ(text.kind, kPrintItemText);
  EXPECT_EQ(text.text, "Fahrt\nnach Köln");
  EXPECT_EQ(text.face, "Helvetica");
  EXPECT_EQ(text.color, 0x141414u);
  EXPECT_EQ(text.size, 12);
  EXPECT_TRUE(text.bold);
  EXPECT_EQ(text.decoration, kDecorationStrikeOut);
  EXPECT_EQ(text.flags, unsigned{toolkit::DT_RIGHT});
  EXPECT_EQ(text.rect, (Rect{10, 20, 300, 80}));

  const PrintItemView line = doc.Item(1);
  EXPECT_EQ(line.color, 0xE6B464u);
  EXPECT_EQ(line.lineWidth, 4);
  EXPECT_EQ(line.rect, (Rect{5, 6, 7, 8}));
  EXPECT_EQ(doc.Item(2).kind, kPrintItemFramedRect);
  EXPECT_EQ(doc.Item(2).color, 0xFFF4EAu);

  // AddItem takes a prepared item whose own face wins over the document's fontFace; lone CRs are
  // still removed, so "a\rb" becomes "ab".
  CPrintItem filled;
  filled.kind = kPrintItemText;
  filled.text = "a\rb";
  filled.face = "Courier";
  doc.AddItem(filled);
  EXPECT_EQ(doc.Item(3).text, "ab");
  EXPECT_EQ(doc.Item(3).face, "Courier");
  EXPECT_EQ(doc.Item(0).face, "Helvetica");  // the face table grew without moving old faces
}

TEST(PrintDocument, ResetRestoresEverySetting) {
  CPrintDocument doc;
  doc.pageRect = kLandscapePage;
  doc.pageOutlineColor = 0xA0A0A0;
  doc.textColor = doc.lineColor = 0x123456;
  doc.lineWidth = 3;
  doc.fontFace = "Courier";
  // Every setting is changed, and a break and a Fit are applied, so that each expectation after
  // Reset shows one default coming back.
  doc.builtByLayout = doc.severalPages = doc.printing = true;
  doc.AddText("x", {0, 0, 1, 1}, 0);
  doc.AddPageBreak();
  doc.Fit(5, {0, 0, 100, 100});

  doc.Reset();
  EXPECT_EQ(doc.ItemCount(), 0u);
  EXPECT_EQ(doc.PageCount(), 1);
  EXPECT_EQ(doc.pageRect, kPortraitPage);
  EXPECT_EQ(doc.pageOutlineColor, 0u);
  EXPECT_EQ(doc.pageBackground, 0xFFFFFFu);
  EXPECT_EQ(doc.textColor, 0u);
  EXPECT_EQ(doc.lineColor, 0u);
  EXPECT_EQ(doc.lineWidth, 1);
  EXPECT_EQ(doc.fontFace, "Arial");
  EXPECT_FALSE(doc.builtByLayout || doc.severalPages || doc.printing);
  EXPECT_EQ(doc.Scale(), 1.0);
  EXPECT_TRUE(doc.FittedRect().IsEmpty());
}

struct FitCase {
  Rect page;
  unsigned flags;
  Rect target;
  Rect fitted;
};

// The scale is the smaller of the two axis ratios; portrait 2100 × 2970 in a 1000 square gives
// 1000 / 2970 and a width of 707. In these cases 5 and 4 centre the page along the axis it does
// not fill ((1000 − 707) / 2 = 146, so 146..853), 2 pushes it right, 8 to the bottom (1010 − 707 =
// 303), and 0 leaves it at the top left.
TEST(PrintDocument, FitKeepsTheProportionsAndAligns) {
  const FitCase cases[] = {
      {kPortraitPage, 5, {0, 0, 1000, 1000}, {146, 0, 853, 1000}},
      {kPortraitPage, 0, {0, 0, 1000, 1000}, {0, 0, 707, 1000}},
      {kPortraitPage, 2, {0, 0, 1000, 1000}, {293, 0, 1000, 1000}},
      {kLandscapePage, 4, {0, 0, 1000, 1000}, {0, 146, 1000, 853}},
      {kLandscapePage, 8, {10, 10, 1010, 1010}, {10, 303, 1010, 1010}},
      {kLandscapePage, 0, {0, 0, 1000, 1000}, {0, 0, 1000, 707}},
      {kPortraitPage, 5, {0, 0, 210, 297}, {0, 0, 210, 297}},
  };
  for (const FitCase& c : cases) {
    const PageFit fit = FitPage(c.page, c.flags, c.target);
    EXPECT_EQ(fit.fitted, c.fitted) << "flags " << c.flags << " page " << c.page.right;
  }
  const PageFit fit = FitPage(kPortraitPage, 5, {0, 0, 1000, 1000});
  EXPECT_DOUBLE_EQ(fit.scale, 1000.0 / 2970);
  // The point page of the PDF writer: 2970 × (595 / 2100) truncates to 842.
  const PageFit pdf = FitPage(kPortraitPage, 5, {0, 0, 595, 842});
  // Map scales a page point into the target: 1000 × 595 / 2100 = 283.3, which comes out as 283 on
  // both axes.
  EXPECT_EQ(pdf.Map(toolkit::Point{1000, 1000}), (toolkit::Point{283, 283}));
}

struct MeasureCase {
  const char* text;
  int size;
  PrintTextSize expected;
};

// The face argument does not change the result; widths come from the bold table. The width is the
// sum of glyph widths × size × 0.00354, truncated, e.g. Köln at 9 points: 2111 × 9 × 0.00354 =
// 67.2, so 67. The height is (size plus a small extra) × 3.54: the extra is one point at 8 and 9
// and two from 10 to 12 in these cases.
TEST(PrintMeasurer, FallbackUsesHelveticaBoldWidths) {
  const MeasureCase cases[] = {
      {"A", 10, {25, 42}},    // 722 × 10 × 35.4 / 10000 = 25.5
      {"0", 8, {15, 31}},     // 556 × 8 × 0.00354 = 15.7; (8 + 1) × 3.54 = 31.9
      {"Köln", 9, {67, 35}},  // K 722, ö (outside 32..122) 500, l 278, n 611
      {"€?", 11, {43, 46}},   // € 500, ? 611
      {"✓", 10, {21, 42}},    // outside Windows-1252: measured as "?"
      {"", 12, {0, 49}},      // (12 + 2) × 3.54 = 49.6
      {"~{|", 10, {53, 42}},  // codes above 122 count 500 each
  };
  const FallbackPrintMeasurer& m = FallbackPrintMeasurer::Instance();
  for (const MeasureCase& c : cases) {
    EXPECT_EQ(m.Measure("Arial", c.size, true, c.text), c.expected) << c.text;
  }
}

// Each row of the reference file is code, width and name. The 91 rows are the codes 32..122, and
// codes outside that range, such as 31, 123 and 0xE4, fall back to 500.
TEST(PrintMeasurer, HelveticaBoldTableMatchesTheReferenceMetrics) {
  std::ifstream in(std::string(ODOLUX_TEST_DATA) + "/helvetica-bold-widths.txt");
  ASSERT_TRUE(in) << "reference widths missing";
  int code = 0, width = 0, rows = 0;
  std::string name;
  while (in >> code >> width >> name) {
    EXPECT_EQ(HelveticaBoldWidth(static_cast<unsigned char>(code)), width) << name;
    ++rows;
  }
  EXPECT_EQ(rows, 91);
  EXPECT_EQ(HelveticaBoldWidth(31), 500);
  EXPECT_EQ(HelveticaBoldWidth(123), 500);
  EXPECT_EQ(HelveticaBoldWidth(0xE4), 500);
}

TEST(PrintDocument, AverageCharWidthDividesTheAlphabetByThirtySix) {
  CPrintDocument doc;
  // The 36 widths add up to 17,889 + 5,560; at 9 points that is 747 units, 20 per character.
  const PrintTextSize avg = doc.AverageCharWidth(9);
  EXPECT_EQ(avg.width, 20);
  EXPECT_EQ(avg.height, 35);
}

struct WrapCase {
  const char* text;
  int width;
  std::vector<std::string> lines;
};

// Each line keeps room for one more "A" (20 units at 8 points). "aa aa" fits in 82 because 31 + 31
// + 20 = 82, while 81 breaks it. The same reserve applies when a single long word is cut: two "ä"
// of 14 plus 20 fill 48 exactly.
TEST(PrintDocument, WrapMovesWordsThatDoNotFitWithRoomForAnA) {
  // At 8 points: "A" 20, "aa" 31, "aaaa" 62 (a = 556), blank 7.
  const WrapCase cases[] = {
      {"aa aa aa", 1000, {"aa aa aa"}},
      {"aa aa", 20 + 31 + 31 - 1, {"aa", "aa"}},  // the line, the word and an "A" exceed
      {"aa aa", 20 + 31 + 31, {"aa aa"}},         // and just fit
      // A word too wide for a line of its own is broken at the edge, between characters.
      {"aaaa aa", 20 + 31, {"aa", "aa", "aa"}},
      {"aa aaaaaa", 20 + 62, {"aa", "aaaa", "aa"}},  // it starts a new line first
      {"aaaa", 10, {"a", "a", "a", "a"}},            // at least one character per line
      {"\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4",
       20 + 28,
       {"\xC3\xA4\xC3\xA4", "\xC3\xA4\xC3\xA4"}},  // "ä" 14: never inside a character
      {"aa\n\naa", 1000, {"aa", "", "aa"}},        // line feeds keep empty lines
      {"aa\n", 1000, {"aa"}},
      {"", 1000, {}},
  };
  CPrintDocument doc;
  for (const WrapCase& c : cases) {
    EXPECT_EQ(doc.WrapText(c.text, c.width), c.lines) << c.text << " / " << c.width;
  }
}

// The page index is zero-based and is printed from one. A total of zero is shown as one page, and
// the heading carries the <h1> tag in front of the localized text.
TEST(PrintDocument, PageHeadingCountsFromOneAndShowsAtLeastOnePage) {
  const StringTable& de = StringTable::German();
  EXPECT_EQ(PrintPageHeading(de, 0, 0), "<h1>Seite 1 von 1");
  EXPECT_EQ(PrintPageHeading(de, 2, 5), "<h1>Seite 3 von 5");
}

}  // namespace
}  // namespace odolux
