/*
 * Exercises the builders that lay printouts into a CPrintDocument: the report from tab-separated
 * rows with cell tags, the receipt and cost lists with their repeated headings, the choice of
 * pages worth printing, and the naming and mailing of PDF files. Two helpers read back a page's
 * texts through PageRange and find an item by its text, so every check runs on the finished item
 * list. The page is assumed to be 2100 × 2970 units (2970 × 2100 in landscape), and each margin
 * unit counts ten page units.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "app/Paths.h"
#include "output/ListPrintout.h"
#include "output/PdfOutput.h"
#include "output/PrintDocument.h"
#include "output/PrintSheets.h"
#include "output/ReportPrintout.h"
#include "support/MapTextSource.h"
#include "support/TempDir.h"

namespace odolux {
namespace {

// Left, top, right and bottom; the layout turns 10 into 100 page units, so content starts at 100
// and ends at 2970 − 100.
constexpr std::array<int, 4> kMargins{10, 10, 10, 10};

// The texts of a page in item order.
std::vector<std::string> TextsOfPage(const CPrintDocument& d, int page) {
  std::vector<std::string> texts;
  // PageRange leaves out the break items, so only the page's own items are scanned.
  auto [begin, end] = d.PageRange(page);
  for (std::size_t i = begin; i < end; ++i)
    if (d.Item(i).kind == kPrintItemText) texts.emplace_back(d.Item(i).text);
  return texts;
}

// Only the first text item with exactly this text is found; a later duplicate is never returned.
std::optional<PrintItemView> FindText(const CPrintDocument& d, std::string_view text) {
  for (std::size_t i = 0; i < d.ItemCount(); ++i) {
    if (d.Item(i).kind == kPrintItemText && d.Item(i).text == text) return d.Item(i);
  }
  return std::nullopt;
}

// The first column is left-aligned and the rest right-aligned. The two colourList entries are the
// backgrounds that the CellKinds test expects behind its <bg0> and <bg1> cells.
toolkit::ReportStyle Style(int columns) {
  toolkit::ReportStyle style;
  style.columnAlign.assign(static_cast<std::size_t>(columns), toolkit::CellAlign::kRight);
  style.columnAlign[0] = toolkit::CellAlign::kLeft;
  style.colourList = {0x00A0A0, 0xF0F0F0};  // dark yellow, light grey
  return style;
}

TEST(ReportPrintout, TitleRowsComeFirstOnTheFirstPageOnly) {
  std::vector<std::string> rows;
  for (int i = 0; i < 120; ++i) rows.push_back("Monat " + std::to_string(i) + "\t12,50");
  CPrintDocument d;
  // 120 rows need more than one page. The title is split at its line feed into two items, and its
  // "<b>" is printed as written, while a tag at the start of a row cell is interpreted.
  PrintReportRows(rows, Style(2), d, false, "Verbrauch 2024\n(VW <b>K-AB 1)", kMargins);
  ASSERT_GT(d.PageCount(), 1);
  EXPECT_TRUE(d.builtByLayout);
  const std::vector<std::string> first = TextsOfPage(d, 0);
  ASSERT_GE(first.size(), 3u);
  EXPECT_EQ(first[0], "Verbrauch 2024");
  EXPECT_EQ(first[1], "(VW <b>K-AB 1)");  // the user's text stays literal
  EXPECT_EQ(first[2], "Monat 0");
  // The following pages start with the next row at the content top; no title is repeated.
  const std::vector<std::string> second = TextsOfPage(d, 1);
  ASSERT_FALSE(second.empty());
  EXPECT_NE(second[0], "Verbrauch 2024");
  auto [begin, end] = d.PageRange(1);
  // The next page's first item sits at the top margin of 10 × 10 = 100, so no space is kept for a
  // title there.
  EXPECT_EQ(d.Item(begin).rect.top, 100);
  // Every row is on exactly one page, in order.
  int next = 0;
  for (int page = 0; page < d.PageCount(); ++page) {
    for (const std::string& t : TextsOfPage(d, page)) {
      // rfind at position 0 is a starts-with test. It skips other texts, while the counter checks
      // order and completeness across the page breaks.
      if (t.rfind("Monat ", 0) == 0) {
        EXPECT_EQ(t, "Monat " + std::to_string(next++));
      }
    }
  }
  EXPECT_EQ(next, 120);
  // Nothing runs below the content bottom.
  for (std::size_t i = 0; i < d.ItemCount(); ++i) EXPECT_LE(d.Item(i).rect.bottom, 2970 - 100);
}

// Tagged cells become styled items: <bgN> gives a filled rectangle and a text colour chosen by the
// background's luminance, <line> a rule, <red> a colour, a negative <prozent> a framed rectangle,
// <strike> a strike-out and <h1> a larger size. The counts tie the two lines to the two <line>
// cells and the two filled rectangles to the two <bg> cells.
TEST(ReportPrintout, CellKinds) {
  const std::vector<std::string> rows = {"<bg0>Dunkel\t<bg1>Hell", "<line>\t<line>",
                                         "<red>Rot\t<prozent>-40", "<strike>Alt\t<h1>Summe"};
  CPrintDocument d;
  PrintReportRows(rows, Style(2), d, false, "", kMargins);
  ASSERT_TRUE(FindText(d, "Dunkel") && FindText(d, "Hell") && FindText(d, "Summe"));
  EXPECT_EQ(FindText(d, "Dunkel")->color, 0xFFFFFFu);  // luminance below 151: white text
  EXPECT_EQ(FindText(d, "Hell")->color, 0x141414u);
  EXPECT_EQ(FindText(d, "Rot")->color, 0x0000C0u);
  EXPECT_EQ(FindText(d, "Alt")->decoration, kDecorationStrikeOut);
  EXPECT_GT(FindText(d, "Summe")->size, FindText(d, "Alt")->size);
  int lines = 0, framed = 0, filled = 0;
  for (std::size_t i = 0; i < d.ItemCount(); ++i) {
    const PrintItemView it = d.Item(i);
    if (it.kind == kPrintItemLine) {
      ++lines;
      EXPECT_EQ(it.color, 0x464646u);
      EXPECT_EQ(it.lineWidth, 3);
    }
    if (it.kind == kPrintItemFramedRect) {
      ++framed;
      EXPECT_EQ(it.color, 0xC8C8FFu);  // a negative share
    }
    if (it.kind == kPrintItemFilledRect) ++filled;
  }
  EXPECT_EQ(lines, 2);
  EXPECT_EQ(framed, 1);
  EXPECT_EQ(filled, 2);
}

// A text followed by empty cells runs over them (to the right end when the rest of the row is
// empty) instead of being cut at its own column, which it does not widen.
TEST(ReportPrintout, TextRunsOverTheEmptyCellsToItsRight) {
  // The short first row fixes the column widths. The long note with only empty cells after it
  // reaches the right content edge 2100 − 100, while "Zwei Spalten" covers just the empty middle
  // cell and stops short of that edge.
  const std::vector<std::string> rows = {"Monat\tkWh\tEUR", "Ein langer Hinweis zum Ladestrom\t\t",
                                         "Zwei Spalten\t\tEUR"};
  CPrintDocument d;
  PrintReportRows(rows, Style(3), d, false, "", kMargins);
  const auto month = FindText(d, "Monat");
  const auto wide = FindText(d, "Ein langer Hinweis zum Ladestrom");
  const auto two = FindText(d, "Zwei Spalten");
  ASSERT_TRUE(month && wide && two);
  EXPECT_EQ(wide->rect.right, 2100 - kMargins[2] * 10);
  EXPECT_GT(two->rect.right, month->rect.right);
  EXPECT_LT(two->rect.right, wide->rect.right);
}

// size10 is the size in tenths of a point, so 100 is 10 points, and 1900 is the page width less
// two margins of 100. The size drops while the cells are too wide, stops at 60, and then the
// column widths are allowed to exceed 1900.
TEST(ReportPrintout, SizeShrinksUntilTheColumnsFitButNotBelowSixPoints) {
  CPrintDocument d;
  const toolkit::ReportStyle style = Style(3);
  const std::vector<std::string> narrow = {"a\tb\tc"};
  EXPECT_EQ(LayoutReportForPrint(narrow, style, d, 1900).size10, 100);
  const std::vector<std::string> wide = {std::string(60, 'x') + "\t" + std::string(60, 'y') +
                                         "\t1"};
  const ReportPrintLayout mid = LayoutReportForPrint(wide, style, d, 1900);
  EXPECT_LT(mid.size10, 100);
  EXPECT_GT(mid.size10, 60);
  const std::vector<std::string> huge = {std::string(400, 'x') + "\t1"};
  const ReportPrintLayout tiny = LayoutReportForPrint(huge, style, d, 1900);
  EXPECT_EQ(tiny.size10, 60);
  int sum = 0;
  for (int w : tiny.columnWidth) sum += w;
  EXPECT_GT(sum, 1900);  // printed at 6 points, running beyond the margin
}

// Each row has a two-line group cell and a bold amount, so the tests count rows by the "Aral" line
// and check that <b> makes the text bold.
PrintList Receipts(int count) {
  PrintList list;
  list.headers = {"Datum", "Gruppe", "Betrag"};
  list.align = {toolkit::CellAlign::kLeft, toolkit::CellAlign::kLeft, toolkit::CellAlign::kRight};
  for (int i = 0; i < count; ++i)
    list.rows.push_back({"01.02.2024", "Tanken\nAral", "<b>" + std::to_string(i) + ",00"});
  return list;
}

TEST(ReceiptListPrintout, PagesRepeatTitleAndHeadersAndEverySecondRowIsShaded) {
  CPrintDocument d;
  PrintReceiptList(Receipts(80), d, "Tankbelege  (VW K-AB 1)", false, kMargins, "Seite %d");
  ASSERT_GT(d.PageCount(), 1);
  for (int page = 0; page < d.PageCount(); ++page) {
    const std::vector<std::string> texts = TextsOfPage(d, page);
    ASSERT_GE(texts.size(), 5u);
    EXPECT_EQ(texts[0], "Tankbelege  (VW K-AB 1)");
    // The page label is "Seite %d" filled with the one-based page number.
    EXPECT_EQ(texts[1], "Seite " + std::to_string(page + 1));
    EXPECT_EQ(texts[2], "Datum");
  }
  // Rows 1, 3, 5 … are shaded; a cell's lines are printed side by side.
  auto [begin, end] = d.PageRange(0);
  int shaded = 0, rows = 0;
  for (std::size_t i = begin; i < end; ++i) {
    if (d.Item(i).kind == kPrintItemFilledRect) ++shaded;
    if (d.Item(i).kind == kPrintItemText && d.Item(i).text == "Aral") ++rows;
  }
  // Rows are shaded every second one, so a page with n rows has n / 2 rectangles, rounded down;
  // each "Aral" text marks one row.
  EXPECT_EQ(shaded, rows / 2);
  EXPECT_TRUE(FindText(d, "0,00")->bold);
}

// With one receipt, a <line> separator and one more row, exactly one filled rectangle appears, the
// one behind the row after the separator.
TEST(ReceiptListPrintout, TheRowAfterASeparatorIsShaded) {
  PrintList list = Receipts(1);
  list.rows.push_back({"<line>"});
  list.rows.push_back({"02.02.2024", "Wäsche", "5,00"});
  CPrintDocument d;
  PrintReceiptList(list, d, "T", false, kMargins, "Seite %d");
  int shaded = 0;
  for (std::size_t i = 0; i < d.ItemCount(); ++i) shaded += d.Item(i).kind == kPrintItemFilledRect;
  EXPECT_EQ(shaded, 1);
}

// Zero margins place the title at the page corner, and the fourth argument selects the landscape
// page. The label is filled with both page and total, the <green> tag colours its cell, and the
// colour argument is used for every rule line.
TEST(CostListPrintout, WithoutMarginsTheWholePageIsUsedAndPagesAreCounted) {
  PrintList list;
  list.headers = {"Gruppe", "Jan", "Summe"};
  for (int i = 0; i < 90; ++i) list.rows.push_back({"<b>Gruppe", "1,00", "<green>12,00"});
  list.footer = {"Summe", "90,00", "1.080,00"};
  CPrintDocument d;
  PrintCostList(list, d, "Kosten 2024", true, {0, 0, 0, 0}, 0x7F7F7F, "Seite %d von %d");
  ASSERT_GT(d.PageCount(), 1);
  EXPECT_EQ(d.pageRect, kLandscapePage);
  const std::optional<PrintItemView> title = FindText(d, "Kosten 2024");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->rect.left, 0);
  EXPECT_EQ(title->rect.top, 0);
  const std::string last =
      "Seite " + std::to_string(d.PageCount()) + " von " + std::to_string(d.PageCount());
  EXPECT_TRUE(FindText(d, "Seite 1 von " + std::to_string(d.PageCount())));
  EXPECT_TRUE(FindText(d, last));
  EXPECT_EQ(FindText(d, "12,00")->color, 0x008100u);
  EXPECT_TRUE(FindText(d, "1.080,00"));
  for (std::size_t i = 0; i < d.ItemCount(); ++i) {
    const PrintItemView it = d.Item(i);
    if (it.kind == kPrintItemLine) {
      EXPECT_EQ(it.color, 0x7F7F7Fu);
    }
    // Every item stays within the landscape page height of 2100.
    EXPECT_LE(it.rect.bottom, 2100);
  }
}

TEST(PrintedPages, RangeAndEmptyPages) {
  CPrintDocument d;
  for (int page = 0; page < 5; ++page) {
    if (page > 0) d.AddPageBreak();
    if (page != 3) d.AddText("Seite", {0, 0, 10, 10}, 0);  // page 4 stays empty
  }
  EXPECT_EQ(PrintedPages(d), (std::vector<int>{0, 1, 2, 4}));
  EXPECT_EQ(PrintedPages(d, 2, 3), (std::vector<int>{1, 2}));
  EXPECT_EQ(PrintedPages(d, 4, 4), std::vector<int>{});
  EXPECT_EQ(PrintedPages(CPrintDocument()), std::vector<int>{});  // an empty printout: no sheet
}

TEST(PdfOutput, FileNames) {
  // ".pdf" is recognised in any letter case and only at the end of the name; otherwise it is
  // appended, even to an empty name.
  const std::pair<const char*, const char*> cases[] = {{"dokument", "dokument.pdf"},
                                                       {"a.PDF", "a.PDF"},
                                                       {"a.pdf.txt", "a.pdf.txt.pdf"},
                                                       {"", ".pdf"},
                                                       {"x.Pdf", "x.Pdf"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(PdfFileName(in), out) << in;
}

// Records each message instead of opening a mail program and always reports kMailSent.
class RecordingLauncher : public platform::MailLauncher {
 public:
  int Send(const platform::MailMessage& message) override {
    sent.push_back(message);
    return platform::kMailSent;
  }
  std::vector<platform::MailMessage> sent;
};

// MailPdf writes the file through the callback and then mails it with the default name as subject
// and the file as the only attachment. The temporary folder is used only once it exists;
// DataFolder already ends with a separator, while TempFolder gets "/" added.
TEST(PdfOutput, MailGoesThroughTheTemporaryFolderOrElseTheDataFolder) {
  test::TempDir dir;
  Paths paths(dir.Path() + "/");
  test::MapTextSource texts({{msg::kTextPdfDefaultName, "dokument"}});
  std::filesystem::create_directories(paths.DataFolder());
  std::vector<std::string> written;
  auto write = [&](const std::string& path) {
    written.push_back(path);
    return true;
  };
  RecordingLauncher launcher;
  // Without a temporary folder the file goes into the data folder.
  ASSERT_TRUE(MailPdf(paths, texts, write, launcher));
  EXPECT_EQ(written.back(), paths.DataFolder() + "dokument.pdf");
  std::filesystem::create_directories(paths.TempFolder());
  ASSERT_TRUE(MailPdf(paths, texts, write, launcher));
  EXPECT_EQ(written.back(), paths.TempFolder() + "/dokument.pdf");
  ASSERT_EQ(launcher.sent.size(), 2u);
  EXPECT_EQ(launcher.sent[1].address, "");
  EXPECT_EQ(launcher.sent[1].subject, "dokument.pdf");
  EXPECT_EQ(launcher.sent[1].body, "");
  EXPECT_EQ(launcher.sent[1].attachments, std::vector<std::string>{written.back()});
  // A file that cannot be written is not mailed.
  EXPECT_FALSE(MailPdf(
      paths, texts, [](const std::string&) { return false; }, launcher));
  EXPECT_EQ(launcher.sent.size(), 2u);
}

}  // namespace
}  // namespace odolux
