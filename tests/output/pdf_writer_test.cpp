/*
 * Tests the PDF output from its smallest helpers upward: colour and Ascii85 formatting, the UTF-8
 * to Windows-1252 mapping, the content-stream operators CPdfWriter emits for text and shapes, and
 * whole documents built as CPrintDocument and rendered with RenderPdf or saved with
 * SavePrintDocumentAsPdf. A CPdfWriter is started with Begin, or with BeginKnownPages when the
 * page count is announced, is drawn on, and is closed with Finish before Output holds the file.
 * Writer coordinates are given from the top-left, while the emitted operators measure y from the
 * bottom of the 842-point page. Finished files are compared with golden files and checked by
 * running qpdf and pdftotext.
 */
#include "output/PdfWriter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "output/OutputMessages.h"
#include "output/PrintDocument.h"
#include "output/WinAnsi.h"
#include "support/FileBytes.h"
#include "support/RunCommand.h"
#include "support/ScriptedInteraction.h"
#include "support/TempDir.h"

namespace odolux {
namespace {

using toolkit::DT_CENTER;
using toolkit::DT_RIGHT;
using toolkit::DT_SINGLELINE;
using toolkit::DT_VCENTER;
using toolkit::DT_WORDBREAK;
using toolkit::Rect;

// Reads in binary mode so the CR LF line ends written by the PDF code are compared byte for byte.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

using test::RunCommand;

// Each component is the byte divided by 255 and rounded to two decimals: 128 gives 0.502 → 0.50,
// 250 gives 0.980 → 0.98, and 1 gives 0.004 → 0.00.
TEST(PdfWriter, ColourComponentsAreRoundedHundredths) {
  const std::pair<int, const char*> cases[] = {
      {255, "1.00"}, {128, "0.50"}, {20, "0.08"},  {0, "0.00"},
      {1, "0.00"},   {250, "0.98"}, {100, "0.39"},  // 390 + 5 → 39
  };
  for (const auto& [v, text] : cases) EXPECT_EQ(PdfColorComponent(v), text) << v;
}

// Each four-byte group becomes five characters, a full group of zeros becomes z, a last partial
// group of n bytes becomes n + 1 characters, and every result ends with ~>; three zero bytes form
// a partial group, so they give !!!! rather than z.
TEST(PdfWriter, Ascii85EncodesGroupsOfFourBytes) {
  const std::pair<std::string, std::string> cases[] = {
      {std::string(), "~>"},
      {std::string("\0", 1), "!!~>"},
      {"M", "9`~>"},
      {"Ma", "9jn~>"},
      {"Man", "9jqo~>"},
      {"Man ", "9jqo^~>"},
      {std::string(4, '\0'), "z~>"},
      {std::string(5, '\0'), "z!!~>"},
      {std::string(3, '\0'), "!!!!~>"},
      {std::string(4, '\xff'), "s8W-!~>"},
      {"Man is", "9jqo^Bla~>"},
  };
  for (const auto& [data, encoded] : cases) EXPECT_EQ(Ascii85(data), encoded) << data.size();
}

// Each unmappable character or malformed sequence becomes a single question mark, so a sequence
// cut short at the end or broken by a plain byte yields one ?, while tab and newline pass
// unchanged.
TEST(WinAnsi, MapsUtf8ToWindows1252AndTheRestToQuestionMarks) {
  const std::pair<std::string, std::string> cases[] = {
      {"Köln Straße",
       "K\xf6ln Stra\xdf"
       "e"},
      {"ÄÖÜäöü", "\xc4\xd6\xdc\xe4\xf6\xfc"},
      {"10 € – „gut“ …", "10 \x80 \x96 \x84gut\x93 \x85"},
      {"Š š Ž ž Ÿ ™", "\x8a \x9a \x8e \x9e \x9f \x99"},
      {"✓ 中 😀", "? ? ?"},
      {"5 − 3", "5 - 3"},  // the minus sign prints as the hyphen that stands for it
      {"\xc2\x81", "?"},   // a C1 control: not a character of the code page
      {"a\xff"
       "b",
       "a?b"},          // not UTF-8
      {"a\xc3", "a?"},  // cut sequence at the end
      {"\xe2\x82"
       "x",
       "?x"},  // cut sequence in the middle
      {"tab\tnl\n", "tab\tnl\n"},
  };
  for (const auto& [utf8, ansi] : cases) EXPECT_EQ(WinAnsiFromUtf8(utf8), ansi) << utf8;
}

// One call to CPdfWriter::Text, with its rectangle in top-down page units, its format flags and
// whether texts may be shortened, together with the content it must produce.
struct TextCase {
  const char* name;
  std::string text;
  Rect rect;
  unsigned flags;
  bool shorten;
  std::string expected;  // operators after the font selection
};

// With the rectangle top at 42 the text starts at 842 − 42 − 10 = 790; centring in the 20-point
// height lowers it by 5 to 785; right alignment starts at 200 − 14 = 186 and centring at 100 +
// (100 − 14) / 2 = 143. Text wider than its rectangle falls back to the left edge unless
// shortening cuts it to AB, which then sits right-aligned at 120 − 14 = 106. Lines step down 12
// points, CR LF and LF both break them, and cutting to the height keeps at least the first line.
TEST(PdfWriter, PlacesTextInItsRectangle) {
  // Page height 842, size 10; "AB" is 14 points wide, "(a)\" 19.
  const TextCase cases[] = {
      {"left at the top",
       "AB",
       {100, 42, 200, 62},
       DT_SINGLELINE,
       false,
       "BT\r\n/F1 10 Tf\r\n100 790 Td\r\n(AB) Tj\r\nET\r\n"},
      {"centred vertically",
       "AB",
       {100, 42, 200, 62},
       DT_SINGLELINE | DT_VCENTER,
       false,
       "BT\r\n/F1 10 Tf\r\n100 785 Td\r\n(AB) Tj\r\nET\r\n"},
      {"right",
       "AB",
       {100, 42, 200, 62},
       DT_SINGLELINE | DT_RIGHT,
       false,
       "BT\r\n/F1 10 Tf\r\n186 790 Td\r\n(AB) Tj\r\nET\r\n"},
      {"centred",
       "AB",
       {100, 42, 200, 62},
       DT_SINGLELINE | DT_CENTER,
       false,
       "BT\r\n/F1 10 Tf\r\n143 790 Td\r\n(AB) Tj\r\nET\r\n"},
      {"right but too wide",
       "ABABAB",
       {100, 42, 120, 62},
       DT_SINGLELINE | DT_RIGHT,
       false,
       "BT\r\n/F1 10 Tf\r\n100 790 Td\r\n(ABABAB) Tj\r\nET\r\n"},
      {"shortened",
       "ABABAB",
       {100, 42, 120, 62},
       DT_SINGLELINE | DT_RIGHT,
       true,
       "BT\r\n/F1 10 Tf\r\n106 790 Td\r\n(AB) Tj\r\nET\r\n"},
      {"escaped",
       "(a)\\",
       {0, 0, 100, 20},
       DT_SINGLELINE,
       false,
       "BT\r\n/F1 10 Tf\r\n0 832 Td\r\n(\\(a\\)\\\\) Tj\r\nET\r\n"},
      {"umlaut and foreign",
       "Ä✓",
       {0, 0, 100, 20},
       DT_SINGLELINE,
       false,
       "BT\r\n/F1 10 Tf\r\n0 832 Td\r\n(\xc4?) Tj\r\nET\r\n"},
      {"lines",
       "A\r\nB\nC",
       {0, 0, 100, 100},
       0,
       false,
       "BT\r\n/F1 10 Tf\r\n0 832 Td\r\n(A) Tj\r\nET\r\n"
       "BT\r\n/F1 10 Tf\r\n0 820 Td\r\n(B) Tj\r\nET\r\n"
       "BT\r\n/F1 10 Tf\r\n0 808 Td\r\n(C) Tj\r\nET\r\n"},
      {"lines cut to the height",
       "A\nB\nC",
       {0, 0, 100, 25},
       0,
       true,
       "BT\r\n/F1 10 Tf\r\n0 832 Td\r\n(A) Tj\r\nET\r\n"
       "BT\r\n/F1 10 Tf\r\n0 820 Td\r\n(B) Tj\r\nET\r\n"},
      {"at least one line",
       "A\nB",
       {0, 0, 100, 5},
       0,
       true,
       "BT\r\n/F1 10 Tf\r\n0 832 Td\r\n(A) Tj\r\nET\r\n"},
      {"word break",
       "AB AB AB",
       {0, 0, 40, 100},
       DT_WORDBREAK,
       false,
       "BT\r\n/F1 10 Tf\r\n0 832 Td\r\n(AB AB) Tj\r\nET\r\n"
       "BT\r\n/F1 10 Tf\r\n0 820 Td\r\n(AB) Tj\r\nET\r\n"},
  };
  for (const TextCase& c : cases) {
    // A fresh writer per case keeps each content stream free of output from earlier cases.
    CPdfWriter w;
    w.Begin(kPdfA4Width, kPdfA4Height);
    w.SetShortenTexts(c.shorten);
    w.SelectFont("Arial", true, 10);
    w.Text(c.text, c.rect, c.flags);
    EXPECT_EQ(w.CurrentContent(), c.expected) << c.name;
  }
}

// Colours keep red in the low byte: 0xE6B464 is red 0x64 = 100 → 0.39, green 0xB4 = 180 → 0.70 and
// blue 0xE6 = 230 → 0.90. A y of 20 maps to 842 − 20 = 822, and the re operands are the left edge,
// the bottom 842 − 70 = 772, the width 100 and the height 50.
TEST(PdfWriter, ShapesUsePdfSpaceFromTheBottomLeft) {
  CPdfWriter w;
  w.Begin(kPdfA4Width, kPdfA4Height);
  w.SetTextColor(0x141414);
  w.SetLineColor(0xE6B464);
  w.Line(10, 20, 30, 900);  // below the page: clamped to 0
  w.Frame({10, 20, 110, 70});
  // Filling sets the same rg colour the text uses, so the expected stream ends with the text
  // colour 0.08 restored.
  w.FilledRect(0x0000FF, {10, 20, 110, 70});
  EXPECT_EQ(w.CurrentContent(),
            "0.08 0.08 0.08 rg\r\n"
            "0.39 0.70 0.90 RG\r\n"
            "10 822 m\r\n30 0 l\r\nS\r\n"
            "10 772 100 50 re\r\nS\r\n"
            "1.00 0.00 0.00 rg\r\n10 772 100 50 re\r\nf\r\n0.08 0.08 0.08 rg\r\n");
}

// Draws two pages with an empty one between them.
void DrawTwoPages(CPdfWriter& w) {
  w.SelectFont("Arial", false, 9);
  w.Text("eins", {10, 10, 100, 30}, DT_SINGLELINE);
  w.NewPage();
  w.NewPage();
  w.FilledRect(0xFF0000, {10, 10, 50, 50});
}

// Writing pages as they end must give the same bytes as keeping them; the empty middle page is not
// counted, so two pages are expected.
TEST(PdfWriter, PagesWrittenAsTheyEndGiveTheSameFile) {
  CPdfWriter kept, streamed;
  kept.Begin(kPdfA4Width, kPdfA4Height);
  DrawTwoPages(kept);
  ASSERT_TRUE(kept.Finish());
  streamed.BeginKnownPages(kPdfA4Width, kPdfA4Height, 2);
  DrawTwoPages(streamed);
  ASSERT_TRUE(streamed.Finish());
  EXPECT_EQ(streamed.Output(), kept.Output());
  EXPECT_EQ(kept.PageCount(), 2);

  // An announced count below or above the two pages drawn makes Finish fail and leaves the output
  // empty.
  for (const int wrong : {1, 3}) {
    CPdfWriter miscounted;
    miscounted.BeginKnownPages(kPdfA4Width, kPdfA4Height, wrong);
    DrawTwoPages(miscounted);
    EXPECT_FALSE(miscounted.Finish()) << wrong;
    EXPECT_TRUE(miscounted.Output().empty()) << wrong;
  }
}

// Trailing page breaks add no pages, and one page adds two objects to the file: /Size 9 with one
// page against 7 with none.
TEST(PdfWriter, EmptyPagesAreNotWritten) {
  CPrintDocument doc;
  doc.AddText("nur eine Seite", {100, 100, 1000, 200}, DT_SINGLELINE);
  doc.AddPageBreak();
  doc.AddPageBreak();
  doc.AddPageBreak();
  const std::string pdf = RenderPdf(doc, false);
  EXPECT_NE(pdf.find("/Kids [4 0 R\r\n]\r\n/Count 1\r\n"), std::string::npos);
  EXPECT_NE(pdf.find("trailer\r\n<< /Size 9\r\n"), std::string::npos);

  const std::string empty = RenderPdf(CPrintDocument{}, false);
  EXPECT_NE(empty.find("/Kids []\r\n/Count 0\r\n"), std::string::npos);
  EXPECT_NE(empty.find("trailer\r\n<< /Size 7\r\n"), std::string::npos);
}

// Two pages: lines, a framed filled rectangle, coloured text over several lines, an umlaut and
// a character outside Windows-1252; the second page lying in the landscape test.
CPrintDocument SmallDocument() {
  CPrintDocument doc;
  doc.builtByLayout = true;
  doc.lineColor = 0xE6B464;
  doc.lineWidth = 3;
  doc.AddLine({100, 100}, {2000, 100});
  doc.AddFramedRect({100, 150, 1000, 400}, 0xFFF4EA);
  doc.textColor = 0x0000CD;
  doc.AddText("Fahrtenbuch (Köln)", {100, 450, 2000, 550}, DT_SINGLELINE | DT_VCENTER, 12, true);
  doc.textColor = 0x505050;
  doc.AddText("Zeile eins\nZeile zwei ✓", {100, 600, 1000, 900}, 0, 9);
  doc.AddPageBreak();
  doc.AddFilledRect({100, 100, 500, 200}, 0x7F7F7F);
  doc.textColor = 0x141414;
  doc.AddText("Seite 2 von 2", {100, 2800, 2000, 2900}, DT_SINGLELINE | DT_RIGHT, 8);
  return doc;
}

// Setting ODOLUX_WRITE_GOLDEN rewrites the golden files from the current output before the
// comparison, which then cannot fail; leave it unset to test.
TEST(PdfWriter, SmallDocumentMatchesTheGoldenFile) {
  for (const bool landscape : {false, true}) {
    CPrintDocument doc = SmallDocument();
    if (landscape) doc.pageRect = kLandscapePage;
    const std::string golden = std::string(ODOLUX_TEST_DATA) + "/golden/print-small" +
                               (landscape ? "-landscape" : "") + ".pdf";
    const std::string pdf = RenderPdf(doc, landscape);
    if (std::getenv("ODOLUX_WRITE_GOLDEN")) std::ofstream(golden, std::ios::binary) << pdf;
    ASSERT_TRUE(std::filesystem::exists(golden)) << golden;
    EXPECT_EQ(pdf, ReadText(golden)) << golden;
  }
}

// Each file, portrait, landscape and empty, must make qpdf exit with status 0 and print no
// warning.
TEST(PdfWriter, GeneratedFilesPassQpdfCheck) {
  test::TempDir dir;
  const std::pair<CPrintDocument, bool> documents[] = {
      {SmallDocument(), false}, {SmallDocument(), true}, {CPrintDocument{}, false}};
  int i = 0;
  for (const auto& [doc, landscape] : documents) {
    const std::string path = dir.File("check" + std::to_string(i++) + ".pdf");
    ASSERT_TRUE(SavePrintDocumentAsPdf(doc, landscape, path));
    const auto [status, output] = RunCommand("qpdf --check '" + path + "'");
    EXPECT_EQ(status, 0) << path << "\n" << output;
    EXPECT_EQ(output.find("WARNING"), std::string::npos) << output;
  }
}

// The check mark outside Windows-1252 comes back as ?, while the umlaut in Köln survives the round
// trip through the code page.
TEST(PdfWriter, PdftotextReadsTheUmlautsBack) {
  test::TempDir dir;
  const std::string path = dir.File("text.pdf");
  ASSERT_TRUE(SavePrintDocumentAsPdf(SmallDocument(), false, path));
  const auto [status, output] = RunCommand("pdftotext -enc UTF-8 '" + path + "' -");
  ASSERT_EQ(status, 0) << output;
  EXPECT_NE(output.find("Fahrtenbuch (Köln)"), std::string::npos) << output;
  EXPECT_NE(output.find("Zeile zwei ?"), std::string::npos) << output;
  EXPECT_NE(output.find("Seite 2 von 2"), std::string::npos) << output;
}

TEST(PdfWriter, FailedSaveLeavesTheOldFileAndTellsWhenMailing) {
  test::TempDir dir;
  const std::string missingFolder = dir.File("fehlt/dokument.pdf");
  test::ScriptedInteraction ui;
  const MessageContext messages{ui, StringTable::German()};
  // The folder does not exist, so saving fails, exactly one kPdfNotCreated message is shown and no
  // file appears.
  EXPECT_FALSE(WritePdfOrTell(SmallDocument(), false, missingFolder, messages));
  EXPECT_EQ(ui.ShownIds(), std::vector<int>{msg::kPdfNotCreated});
  EXPECT_EQ(ui.shown.at(0).style, 64u);
  EXPECT_FALSE(std::filesystem::exists(missingFolder));

  // Saving over an existing file replaces it as a whole.
  const std::string existing = dir.File("alt.pdf");
  std::ofstream(existing) << "alt";
  EXPECT_TRUE(SavePrintDocumentAsPdf(SmallDocument(), false, existing));
  EXPECT_EQ(ReadText(existing), RenderPdf(SmallDocument(), false));
  // SavePrintDocumentAsPdf shows nothing itself, so the count stays at the one message from the
  // failed WritePdfOrTell.
  EXPECT_EQ(ui.shown.size(), 1u);

  // A folder in the way: nothing written, the folder stays.
  const std::string folder = dir.File("ordner.pdf");
  std::filesystem::create_directory(folder);
  EXPECT_FALSE(SavePrintDocumentAsPdf(SmallDocument(), false, folder));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

}  // namespace
}  // namespace odolux
