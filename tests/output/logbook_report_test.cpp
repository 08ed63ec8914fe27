#include "output/LogbookReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "common/StringTable.h"
#include "common/Zeitraum.h"
#include "data/CEreignis.h"
#include "data/OptionTable.h"
#include "ledger/TripListModel.h"
#include "output/PdfWriter.h"
#include "output/PrintDocument.h"
#include "output/PrintOptions.h"
#include "support/LogbookFixture.h"

namespace odolux {
namespace {

using toolkit::Rect;

const CZeitraum kAll(true, {}, {});
const std::vector<int> kDefaultColumns = {kColumnDate, kColumnStart,    kColumnDestination,
                                          kColumnKm,   kColumnOdometer, kColumnRouteAndPurpose,
                                          kColumnNote};

// With the fallback measurer: u = 15 ("0" at 8 points bold), h9 = 35, h = 46.
constexpr int kU = 15;
constexpr int kH9 = 35;
constexpr int kH = 46;

class LogbookReportTest : public test::LogbookFixture {
 protected:
  void SetUp() override { ASSERT_FALSE(Create(false).empty()); }

  // A business trip of 10 km on 2 January 2026 from Köln to Bonn, appended after the last one.
  static TripEntry Trip() {
    TripEntry e;
    e.type = CFahrt::kBusiness;
    e.startDate = {2, 1, 2026};
    e.distance = 100;
    e.start = {"Domplatz 1", "Köln"};
    e.destination = {"Markt 2", "Bonn"};
    e.purpose = "Kundentermin Müller";
    return e;
  }
  void Add(TripEntry e) {
    e.id = m_nextId++;
    e.startOdometer = m_odometer;
    m_odometer = e.EndOdometer();
    ctx.document.ledger.Append(std::move(e));
    ctx.document.ledger.Sort();
  }
  void ClearTrips() {
    ctx.document.ledger.Clear();
    m_odometer = 120000;
  }
  void AddMany(int count) {
    for (int i = 0; i < count; ++i) Add(Trip());
  }

  CPrintDocument Build(bool landscape, const std::vector<int>& columns = kDefaultColumns,
                       const std::array<int, 4>& margins = {10, 10, 10, 10},
                       const CZeitraum& period = kAll) {
    CPrintDocument doc;
    BuildLogbookReport(doc, LogbookReportSourceOf(ctx), period, columns, landscape, margins);
    return doc;
  }

  // The text items with exactly this text.
  static std::vector<PrintItemView> Find(const CPrintDocument& doc, std::string_view text) {
    std::vector<PrintItemView> out;
    for (std::size_t i = 0; i < doc.ItemCount(); ++i) {
      const PrintItemView v = doc.Item(i);
      if (v.kind == kPrintItemText && v.text == text) out.push_back(v);
    }
    return out;
  }
  // The same among the cells of the trip rows (9 points and below).
  static std::vector<PrintItemView> FindInRows(const CPrintDocument& doc, std::string_view text) {
    std::vector<PrintItemView> out = Find(doc, text);
    std::erase_if(out, [](const PrintItemView& v) { return v.size > 9; });
    return out;
  }
  static bool Has(const CPrintDocument& doc, std::string_view text) {
    return !Find(doc, text).empty();
  }
  // The top of every row band of the first page: the filled rectangles and the row rules.
  static std::vector<PrintItemView> ItemsOfKind(const CPrintDocument& doc, int kind) {
    std::vector<PrintItemView> out;
    for (std::size_t i = 0; i < doc.ItemCount(); ++i) {
      if (doc.Item(i).kind == kind) out.push_back(doc.Item(i));
    }
    return out;
  }

  std::uint32_t m_nextId = 1000;
  int m_odometer = 120000;
};

TEST_F(LogbookReportTest, APeriodWithoutTripsLeavesBothDocumentsEmpty) {
  AddMany(3);
  const CZeitraum january2025(false, {1, 1, 2025}, {31, 1, 2025});
  LayOutLogbookReport(ctx, january2025, kDefaultColumns);
  EXPECT_TRUE(ctx.printPortrait.IsEmpty());
  EXPECT_TRUE(ctx.printLandscape.IsEmpty());
  EXPECT_EQ(ctx.printPortrait.PageCount(), 1);

  LayOutLogbookReport(ctx, kAll, kDefaultColumns);
  EXPECT_FALSE(ctx.printPortrait.IsEmpty());
  EXPECT_EQ(ctx.printPortrait.pageRect, kPortraitPage);
  EXPECT_EQ(ctx.printLandscape.pageRect, kLandscapePage);
  EXPECT_TRUE(ctx.printPortrait.builtByLayout && ctx.printLandscape.builtByLayout);
}

TEST_F(LogbookReportTest, MarginsGiveTheContentRectangle) {
  Add(Trip());
  const CPrintDocument doc = Build(false, kDefaultColumns, {5, 15, 5, 20});
  // Content (50, 150, 2050, 2770): the title starts at its top left, the mode line ends at its
  // bottom, the rules span its width.
  const auto title = Find(doc, "Fahrtenbuch");
  ASSERT_EQ(title.size(), 1u);
  EXPECT_EQ(title[0].rect, (Rect{50 + kU, 150, 2050, 150 + kH}));
  EXPECT_EQ(title[0].size, 12);
  EXPECT_TRUE(title[0].bold);
  const auto mode = Find(doc, "Freier Modus - Änderungen wurden nicht dokumentiert.");
  ASSERT_EQ(mode.size(), 1u);
  EXPECT_EQ(mode[0].rect, (Rect{50 + kU, 2770 - kH9, 2050 - kU, 2770}));
  for (const PrintItemView& line : ItemsOfKind(doc, kPrintItemLine)) {
    if (line.color == 0x282828) continue;  // strike lines
    EXPECT_EQ(line.rect.left, 50);
    EXPECT_EQ(line.rect.right, 2050);
  }
}

TEST_F(LogbookReportTest, HeadingSummaryAndFooterOfTheFirstPage) {
  TripEntry privat = Trip();
  privat.type = CFahrt::kPrivate;
  privat.distance = 300;
  Add(Trip());
  Add(privat);
  ctx.options.SetText(OptionKey::kMake, "VW Golf");
  ctx.options.SetText(OptionKey::kPlate, "K-AB 1");
  const CPrintDocument doc = Build(false);
  EXPECT_EQ(doc.PageCount(), 1);
  for (const char* text :
       {"Seite 1 von 1", "02.01.2026 - 02.01.2026", "Fahrzeug:", "VW Golf",
        "Kennzeichen:", "K-AB 1", "12.000,0 km", "12.040,0 km", "Auswertung",
        "Kilometerstand Beginn", "Summe gefahrene Kilometer", "40,0 km", "25,00 %", "30,0 km",
        "75,00 %", "Auflistung der Fahrten", "Erstellt mit dem Karvello Fahrtenbuch 3.06",
        "Ausdruck am 15.12.2026"}) {
    EXPECT_TRUE(Has(doc, text)) << text;
  }
  // The business row of the summary is bold, the others are not.
  EXPECT_TRUE(Find(doc, "Geschäftliche Fahrten").at(0).bold);
  EXPECT_FALSE(Find(doc, "Private Fahrten").at(0).bold);
  EXPECT_TRUE(Find(doc, "10,0 km").at(0).bold);
}

struct ColumnCase {
  const char* name;
  bool landscape;
  bool compact;
  bool times;
  std::vector<int> columns;
  std::vector<const char*> headers;  // present, in order of appearance
  std::vector<const char*> absent;
  int dateWidthChars;
};

TEST_F(LogbookReportTest, ColumnsFollowTheTripListAndTheLayout) {
  const std::vector<int> withNumbers = {kColumnNumber,      kColumnDate, kColumnStart,
                                        kColumnDestination, kColumnKm,   kColumnDriver};
  const ColumnCase cases[] = {
      {"portrait",
       false,
       false,
       false,
       kDefaultColumns,
       {"Datum", "Fahrtdatum", "Startort", "Ort & Anfangsstand", "Ziel", "Ort & Endstand",
        "Strecke", "Typ & Strecke", "Anlass der Fahrt", "Anlass, Beschreibung & Route"},
       {"Tachostand", "Route", "Fahrer", "Ort und Straße"},
       11},
      {"landscape",
       true,
       false,
       false,
       kDefaultColumns,
       {"Datum", "Startort", "Ort und Straße", "Strecke", "Tachostand", "Anfang & Ende", "Route",
        "Angaben zur Strecke", "Anlass der Fahrt", "Anlass und Beschreibung"},
       {"Fahrer", "Ort & Anfangsstand"},
       11},
      {"compact portrait",
       false,
       true,
       true,
       kDefaultColumns,
       {"Datum & Uhrzeit", "Tachostand"},
       {"Route"},
       18},
      {"numbers and driver",
       false,
       false,
       true,
       withNumbers,
       {"Datum & Nr.", "Fahrer"},
       {"Tachostand", "Datum & Uhrzeit"},
       18},
      {"no start column",
       false,
       false,
       false,
       {kColumnDate, kColumnDestination, kColumnKm},
       {"Ziel"},
       {"Startort"},
       11},
  };
  for (const ColumnCase& c : cases) {
    ClearTrips();
    TripEntry e = Trip();
    if (c.times) e.startTime = {8, 15};
    Add(e);
    ctx.options.SetNumber(OptionKey::kCompactPrint, c.compact ? 1 : 0);
    const CPrintDocument doc = Build(c.landscape, c.columns);
    for (const char* h : c.headers) EXPECT_TRUE(Has(doc, h)) << c.name << ": " << h;
    for (const char* h : c.absent) EXPECT_FALSE(Has(doc, h)) << c.name << ": " << h;
    // The date column is the first: (characters + 2) × u wide, its header narrowed by u.
    const auto date = Find(doc, "Datum");
    ASSERT_EQ(date.size(), 1u) << c.name;
    EXPECT_EQ(date[0].rect.right - date[0].rect.left, (c.dateWidthChars + 2) * kU - 2 * kU)
        << c.name;
    // The purpose column takes the rest of the line less its own provisional 2 × u.
    const auto purpose = Find(doc, "Anlass der Fahrt");
    ASSERT_EQ(purpose.size(), 1u) << c.name;
    EXPECT_EQ(purpose[0].rect.right, (c.landscape ? 2970 : 2100) - 100 - 3 * kU) << c.name;
  }
}

struct DateCellCase {
  const char* name;
  bool landscape;
  Time start;
  Date end;
  Time endTime;
  std::vector<std::string> lines;  // "" = an empty line
};

TEST_F(LogbookReportTest, DateCellLines) {
  const std::vector<int> columns = {kColumnNumber, kColumnDate, kColumnKm};
  const DateCellCase cases[] = {
      {"one day portrait", false, {}, {}, {}, {"02.01.2026", "", "Nr. 1"}},
      {"one day landscape", true, {}, {}, {}, {"02.01.2026", "Nr. 1"}},
      {"times", false, {8, 5}, {}, {9, 30}, {"02.01.2026  08:05", "02.01.2026  09:30", "Nr. 1"}},
      {"over days", true, {}, {4, 1, 2026}, {}, {"02.01.2026", "04.01.2026", "Nr. 1"}},
      {"departure only", false, {23, 0}, {}, {}, {"02.01.2026  23:00", "", "Nr. 1"}},
  };
  for (const DateCellCase& c : cases) {
    ClearTrips();
    TripEntry e = Trip();
    e.startTime = c.start;
    e.endDate = c.end;
    e.endTime = c.endTime;
    Add(e);
    const CPrintDocument doc = Build(c.landscape, columns);
    const auto first = Find(doc, c.lines[0]);
    ASSERT_EQ(first.size(), 1u) << c.name;
    for (std::size_t i = 1; i < c.lines.size(); ++i) {
      if (c.lines[i].empty()) continue;
      const auto line = Find(doc, c.lines[i]);
      ASSERT_EQ(line.size(), 1u) << c.name << ": " << c.lines[i];
      EXPECT_EQ(line[0].rect.top, first[0].rect.top + static_cast<int>(i) * kH9)
          << c.name << ": " << c.lines[i];
    }
  }
}

TEST_F(LogbookReportTest, PrivateTripWithoutPlacesIsCompact) {
  TripEntry privat = Trip();
  privat.type = CFahrt::kPrivate;
  privat.start = {};
  privat.destination = {};
  privat.purpose = "Privatfahrt";
  Add(privat);
  Add(Trip());
  const CPrintDocument doc = Build(false);
  // "Privat" and then the distance in bold directly below it.
  const auto type = FindInRows(doc, "Privat");
  const auto km = FindInRows(doc, "10,0 km");
  ASSERT_EQ(type.size(), 1u);
  ASSERT_EQ(km.size(), 2u);
  EXPECT_EQ(km[0].rect.top, type[0].rect.top + kH9);
  EXPECT_TRUE(km[0].bold);
  // Its row is (2 + 1) lines high: the rule of the next row lies 3 × h9 below the band's top.
  const auto bands = ItemsOfKind(doc, kPrintItemFilledRect);
  std::vector<int> rules;
  for (const PrintItemView& l : ItemsOfKind(doc, kPrintItemLine)) {
    if (l.lineWidth == 3) rules.push_back(l.rect.top);
  }
  ASSERT_FALSE(bands.empty());
  const int rowTop = bands[0].rect.top - 1;
  EXPECT_NE(std::find(rules.begin(), rules.end(), rowTop + 3 * kH9), rules.end());
  // The business trip after it keeps the empty line between type and distance.
  const auto business = Find(doc, "Geschäftlich");
  ASSERT_EQ(business.size(), 1u);
  EXPECT_EQ(km[1].rect.top, business[0].rect.top + 2 * kH9);

  // With a note the distance moves a line down, and the row grows so that it stays inside.
  ClearTrips();
  privat.note = "Arzt";
  Add(privat);
  Add(Trip());
  const CPrintDocument withNote = Build(false);
  const auto type2 = FindInRows(withNote, "Privat");
  const auto km2 = FindInRows(withNote, "10,0 km");
  ASSERT_EQ(km2.size(), 2u);
  EXPECT_EQ(km2[0].rect.top, type2[0].rect.top + 2 * kH9);
  EXPECT_LE(km2[0].rect.bottom, Find(withNote, "Geschäftlich").at(0).rect.top - kH9 / 2);
}

// In the tax-office mode every printed trip shows when it was entered, also when the list does
// not show that column; in the free mode the list decides.
TEST_F(LogbookReportTest, TheTaxOfficeModePrintsTheEntryDateOfEveryTrip) {
  TripEntry t = Trip();
  t.entryDate = {4, 1, 2026};
  Add(t);
  const std::vector<int> columns = {kColumnDate, kColumnStart, kColumnDestination, kColumnKm};
  auto entryLines = [](const CPrintDocument& doc) {
    int n = 0;
    for (const PrintItemView& v : ItemsOfKind(doc, kPrintItemText)) {
      n += v.text.find("04.01.2026") != std::string::npos ? 1 : 0;
    }
    return n;
  };
  EXPECT_EQ(entryLines(Build(false, columns)), 0);
  ctx.options.SetNumber(OptionKey::kMode, 1);
  EXPECT_EQ(entryLines(Build(false, columns)), 1);
}

TEST_F(LogbookReportTest, StruckTripsAreGreyAndStruckThroughWithoutReceipts) {
  const auto& groups = ctx.document.groups.Items();
  ASSERT_FALSE(groups.empty());
  CEreignis receipt(ctx.files.LogbookFile);
  receipt.groupId = static_cast<int>(groups.front().id);
  receipt.odometer = 120050;  // during the first trip
  receipt.amountGross = 4599;
  receipt.date = {2, 1, 2026};
  ctx.document.receipts.Add(receipt);
  const std::string receiptLine = groups.front().name + " 45,99 EUR";

  TripEntry struck = Trip();
  struck.struck = true;
  Add(struck);
  const std::vector<int> columns = {kColumnDate, kColumnStart, kColumnDestination, kColumnKm,
                                    kColumnCostEntries};
  const CPrintDocument doc = Build(false, columns);
  EXPECT_FALSE(Has(doc, receiptLine));
  const auto purpose = Find(doc, "Kundentermin Müller");
  ASSERT_EQ(purpose.size(), 1u);
  EXPECT_EQ(purpose[0].color, 0x505050u);
  int strikes = 0, greyTexts = 0;
  for (const PrintItemView& l : ItemsOfKind(doc, kPrintItemLine)) {
    if (l.color == 0x282828 && l.lineWidth == 4) ++strikes;
  }
  for (const PrintItemView& t : ItemsOfKind(doc, kPrintItemText)) {
    if (t.color == 0x505050 && !t.text.starts_with("Gestrichen")) ++greyTexts;
  }
  EXPECT_GT(greyTexts, 5);
  EXPECT_EQ(strikes, greyTexts);  // one strike line per text line of the row, but the note
  // A trip struck without a strike note (by an older version) says that its time is unknown.
  const auto unknown = Find(doc, "Gestrichen (Zeitpunkt nicht gespeichert)");
  ASSERT_EQ(unknown.size(), 1u);
  EXPECT_EQ(unknown[0].color, 0x505050u);

  // The same trip not struck lists the receipt; in the tax-office mode it never does.
  ClearTrips();
  Add(Trip());
  EXPECT_TRUE(Has(Build(false, columns), receiptLine));
  ctx.options.SetNumber(OptionKey::kMode, 1);
  const CPrintDocument taxMode = Build(false, columns);
  EXPECT_FALSE(Has(taxMode, receiptLine));
  EXPECT_TRUE(Has(taxMode, "Finanzamtkonformer Modus - alle Änderungen sind dokumentiert."));
}

TEST_F(LogbookReportTest, TypedMarkupInThePurposeStaysText) {
  TripEntry e = Trip();
  e.purpose = "<b>Termin";
  e.note = "<b>Notiz";
  Add(e);
  const CPrintDocument doc = Build(false);
  ASSERT_EQ(Find(doc, "<b>Termin").size(), 1u);
  EXPECT_TRUE(Find(doc, "<b>Termin")[0].bold);
  ASSERT_EQ(Find(doc, "<b>Notiz").size(), 1u);
  EXPECT_FALSE(Find(doc, "<b>Notiz")[0].bold);
}

// A purpose of several lines is bold at one size in every line, and a number without blanks
// wider than the column is broken at the column's edge instead of being cut off.
TEST_F(LogbookReportTest, AWrappedPurposeKeepsItsFontAndLongWordsBreakAtTheEdge) {
  TripEntry e = Trip();
  const std::string number(90, '7');
  e.purpose =
      "Kundentermin bei Müller und Söhne in Düsseldorf wegen der Jahresabrechnung " + number;
  e.note = "Notiz";
  Add(e);
  for (const bool landscape : {false, true}) {
    SCOPED_TRACE(landscape ? "landscape" : "portrait");
    const CPrintDocument doc = Build(landscape);
    const std::vector<PrintItemView> texts = ItemsOfKind(doc, kPrintItemText);
    const auto first = std::find_if(texts.begin(), texts.end(), [](const PrintItemView& v) {
      return v.text.starts_with("Kundentermin");
    });
    ASSERT_NE(first, texts.end());
    std::string joined;
    std::vector<PrintItemView> lines;
    for (const PrintItemView& v : texts) {
      if (v.rect.left != first->rect.left || v.rect.top < first->rect.top) continue;
      if (v.text == "Notiz") break;
      lines.push_back(v);
      joined += std::string(v.text);
    }
    ASSERT_GE(lines.size(), 3u);
    for (const PrintItemView& v : lines) {
      EXPECT_TRUE(v.bold) << v.text;
      EXPECT_EQ(v.size, lines.front().size) << v.text;
      EXPECT_LE(doc.MeasureText(v.face, v.size, true, v.text).width, v.rect.Width()) << v.text;
    }
    std::string expected = e.purpose;
    std::erase(expected, ' ');
    std::erase(joined, ' ');
    EXPECT_EQ(joined, expected);  // nothing cut off
    ASSERT_EQ(Find(doc, "Notiz").size(), 1u);
    EXPECT_FALSE(Find(doc, "Notiz")[0].bold);
  }
}

// A purpose longer than a page goes on over the following pages: every character is printed,
// no line runs into the footer, and the next trip follows.
TEST_F(LogbookReportTest, ARowTallerThanAPageGoesOnOverTheNextPages) {
  Add(Trip());
  TripEntry e = Trip();
  e.purpose = std::string(10000, 'x');
  Add(e);
  TripEntry last = Trip();
  last.purpose = "Letzte Fahrt";
  Add(last);
  for (const bool landscape : {false, true}) {
    SCOPED_TRACE(landscape ? "landscape" : "portrait");
    const CPrintDocument doc = Build(landscape);
    ASSERT_GE(doc.PageCount(), 3);
    const std::string pages = std::to_string(doc.PageCount());
    EXPECT_TRUE(Has(doc, "Seite " + pages + " von " + pages));
    std::size_t printed = 0;
    for (int p = 0; p < doc.PageCount(); ++p) {
      SCOPED_TRACE(p);
      const auto [first, end] = doc.PageRange(p);
      int footerTop = -1;
      for (std::size_t i = first; i < end; ++i) {
        if (doc.Item(i).kind == kPrintItemText && doc.Item(i).text.starts_with("Erstellt mit")) {
          footerTop = doc.Item(i).rect.top;
        }
      }
      ASSERT_GE(footerTop, 0);
      for (std::size_t i = first; i < end; ++i) {
        const PrintItemView v = doc.Item(i);
        if (v.kind != kPrintItemText || v.text.find_first_not_of('x') != std::string::npos)
          continue;
        printed += v.text.size();
        EXPECT_LE(v.rect.bottom, footerTop);
      }
    }
    EXPECT_EQ(printed, 10000u);
    EXPECT_EQ(FindInRows(doc, "Letzte Fahrt").size(), 1u);
  }
}

// Rows per page: the number of row bands and rules between two page breaks.
std::vector<int> RowsPerPage(const CPrintDocument& doc) {
  std::vector<int> rows;
  for (int p = 0; p < doc.PageCount(); ++p) {
    const auto [first, end] = doc.PageRange(p);
    int n = 0;
    for (std::size_t i = first; i < end; ++i) {
      if (doc.Item(i).kind == kPrintItemText && doc.Item(i).text == "Geschäftlich") ++n;
    }
    rows.push_back(n);
  }
  return rows;
}

TEST_F(LogbookReportTest, PageBreaksWithAndWithoutCompactLayout) {
  AddMany(60);
  struct Case {
    bool compact;
    bool landscape;
    std::vector<int> rows;
  };
  // Rows start below the heading (5 h), on the first page also below the summary (11 h), and
  // the column header (3 h): at 974 on the first page, at 468 on the others. They end before the
  // footer (3 h9 above the content bottom). A row is 4 × h9 = 140 high, compact or lying 105.
  const Case cases[] = {
      {false, false, {12, 16, 16, 16}},  // (2765 − 974) / 140 = 12.8; (2765 − 468) / 140 = 16.4
      {true, false, {17, 21, 21, 1}},    // (2765 − 974) / 105 = 17.1; (2765 − 468) / 105 = 21.9
      {false, true, {8, 13, 13, 13, 13}},  // (1895 − 974) / 105 = 8.8; (1895 − 468) / 105 = 13.6
  };
  for (const Case& c : cases) {
    ctx.options.SetNumber(OptionKey::kCompactPrint, c.compact ? 1 : 0);
    const CPrintDocument doc = Build(c.landscape);
    EXPECT_EQ(RowsPerPage(doc), c.rows) << c.compact << c.landscape;
    const int pages = static_cast<int>(c.rows.size());
    EXPECT_TRUE(Has(doc, "Seite " + std::to_string(pages) + " von " + std::to_string(pages)));
    EXPECT_EQ(Find(doc, "Auswertung").size(), 1u);  // the summary only on the first page
    EXPECT_EQ(static_cast<int>(Find(doc, "Anlass der Fahrt").size()), pages);
  }
}

TEST_F(LogbookReportTest, PdfOfTheReportReadsBack) {
  TripEntry e = Trip();
  e.destination = {"Königstraße 5", "Düsseldorf"};
  e.note = "Übergabe (Muster) 100 %";
  Add(e);
  Add(Trip());
  LayOutLogbookReport(ctx, kAll, kDefaultColumns);
  for (const bool landscape : {false, true}) {
    const std::string path = dir.File(landscape ? "quer.pdf" : "hoch.pdf");
    ASSERT_TRUE(SavePrintDocumentAsPdf(landscape ? ctx.printLandscape : ctx.printPortrait,
                                       landscape, path));
    std::string text;
    if (FILE* p = popen(("pdftotext -layout -enc UTF-8 '" + path + "' -").c_str(), "r")) {
      char buf[4096];
      std::size_t n;
      while ((n = fread(buf, 1, sizeof buf, p)) > 0) text.append(buf, n);
      EXPECT_EQ(pclose(p), 0);
    }
    for (const char* expected :
         {"Fahrtenbuch", "Auswertung", "Düsseldorf", "Königstraße 5", "Übergabe (Muster) 100 %",
          "Kundentermin Müller", "Erstellt mit dem Karvello Fahrtenbuch 3.06"}) {
      EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
    FILE* q = popen(("qpdf --check '" + path + "' >/dev/null 2>&1").c_str(), "r");
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(pclose(q), 0) << path;
  }
}

TEST_F(LogbookReportTest, PrintOptionsAreStoredAndReadBack) {
  EXPECT_EQ(ReadPrintOptions(ctx.options).marginsMm, (std::array<int, 4>{10, 10, 10, 10}));
  EXPECT_EQ(ReadPrintOptions(ctx.options).ruleColorIndex, 3);
  StorePrintOptions(ctx.options, PrintOptions{{5, 15, 5, 20}, true, 1});
  EXPECT_EQ(ctx.options.GetText(OptionKey::kMargins), "5,15,5,20");
  const PrintOptions read = ReadPrintOptions(ctx.options);
  EXPECT_EQ(read.marginsMm, (std::array<int, 4>{5, 15, 5, 20}));
  EXPECT_TRUE(read.compact);
  EXPECT_EQ(read.ruleColorIndex, 1);
  // Margins that do not split into four numbers count as absent.
  for (const char* bad : {"5,15,5", "5,15,5,20,1", "a,b,c,d", ""}) {
    ctx.options.SetText(OptionKey::kMargins, bad);
    EXPECT_EQ(ReadPrintOptions(ctx.options).marginsMm, (std::array<int, 4>{10, 10, 10, 10})) << bad;
  }
  const StringTable& de = StringTable::German();
  EXPECT_EQ(MarginFieldText(12, de), "12 mm");
  const std::pair<const char*, int> fields[] = {{"12 mm", 12}, {" 7", 7}, {"-3mm", -3},
                                                {"mm", 0},     {"", 0},   {"15,5 mm", 15}};
  for (const auto& [text, mm] : fields) EXPECT_EQ(MarginFromFieldText(text), mm) << text;
  EXPECT_EQ(RuleColorNames(de)[0], "Hellgrau");
  EXPECT_EQ(RuleColorNames(de)[3], "Blau");
}

TEST_F(LogbookReportTest, AbsurdMarginsStillGiveAReport) {
  AddMany(3);
  for (const std::array<int, 4> margins :
       {std::array<int, 4>{150, 10, 150, 10}, std::array<int, 4>{2147483647, -2147483647, 0, 0}}) {
    const CPrintDocument doc = Build(false, kDefaultColumns, margins);
    EXPECT_TRUE(Has(doc, "Fahrtenbuch"));
    EXPECT_TRUE(Has(doc, "Geschäftlich"));
  }
}

// In the tax-office mode, through the real commands: a corrected trip says when it was struck
// and which copy corrects it, the copy names the trip it corrects, a trip struck by a delete
// says when; none of these lines is struck through. When every trip is struck, the notes go
// with the trips.
class StruckTripReportTest : public LogbookReportTest {
 protected:
  void SetUp() override {
    ASSERT_FALSE(Create(true).empty());
    Enter({{"Bonn", 250, Date{10, 12, 2026}},
           {"Köln", 250, Date{11, 12, 2026}},
           {"Aachen", 250, Date{12, 12, 2026}}});
    ASSERT_EQ(ctx.document.ledger.Count(), 3);
  }
};

TEST_F(StruckTripReportTest, StruckTripsSayWhenAndWhichCopyCorrectsThem) {
  const std::uint32_t cologne = IdAt(1), aachen = IdAt(2);
  ctx.shell.clock.SetFixed({16, 12, 2026}, Time{12, 5});
  ui.enterTrip = [](TripEntryRequest& r) {
    r.trip.purpose = "Kunde Schmitz";
    return true;
  };
  ASSERT_TRUE(ctx.Trips().EditTrip(cologne).changed);
  // The copy corrected once more: it names both the trip it replaces and its own correction.
  ctx.shell.clock.SetFixed({16, 12, 2026}, Time{13, 0});
  ui.enterTrip = [](TripEntryRequest& r) {
    r.trip.purpose = "Kunde Schmitz, Angebot";
    return true;
  };
  ASSERT_TRUE(ctx.Trips().EditTrip(ctx.document.ledger.At(2).id).changed);
  ctx.shell.clock.SetFixed({17, 12, 2026}, Time{9, 30});
  ASSERT_TRUE(ctx.Trips().DeleteTrips({aachen}, {aachen}).changed);
  ASSERT_EQ(ctx.document.ledger.Count(), 5);

  for (const bool landscape : {false, true}) {
    SCOPED_TRACE(landscape ? "landscape" : "portrait");
    LayOutLogbookReport(ctx, kAll, kDefaultColumns);
    const CPrintDocument& doc = landscape ? ctx.printLandscape : ctx.printPortrait;
    // The items whose texts, joined by blanks, give the note (it may be wrapped).
    const std::vector<PrintItemView> texts = ItemsOfKind(doc, kPrintItemText);
    std::vector<PrintItemView> notes;
    const std::pair<std::string, int> expected[] = {
        {"Gestrichen am 16.12.2026 12:05, ersetzt durch Nr. 1 vom 11.12.2026", 1},
        {"Gestrichen am 16.12.2026 13:00, ersetzt durch Nr. 1 vom 11.12.2026", 1},
        {"Korrektur der gestrichenen Fahrt Nr. 1 vom 11.12.2026", 2},
        {"Gestrichen am 17.12.2026 09:30", 1}};
    for (const auto& [text, times] : expected) {
      int found = 0;
      for (std::size_t i = 0; i < texts.size(); ++i) {
        std::string joined(texts[i].text);
        std::size_t j = i;
        while (joined.size() < text.size() && j + 1 < texts.size()) {
          joined += " " + std::string(texts[++j].text);
        }
        if (joined != text) continue;
        ++found;
        for (std::size_t k = i; k <= j; ++k) {
          notes.push_back(texts[k]);
          EXPECT_EQ(texts[k].color, 0x505050u);
        }
      }
      EXPECT_EQ(found, times) << text;
    }
    // Not struck through: no strike line runs through the middle of a note's band.
    for (const PrintItemView& note : notes) {
      const int middle = note.rect.top + (note.rect.bottom - note.rect.top) / 2;
      for (std::size_t i = 0; i < doc.ItemCount(); ++i) {
        const PrintItemView l = doc.Item(i);
        if (l.kind != kPrintItemLine || l.color != 0x282828) continue;
        EXPECT_FALSE(l.rect.top == middle && l.rect.left == note.rect.left) << note.text;
      }
    }
  }

  // Striking every active trip starts the logbook afresh: the notes go with the trips.
  const std::uint32_t bonn = IdAt(0);
  ASSERT_FALSE(LoadStrikeNotes(ctx.files.LogbookFile).empty());
  ASSERT_TRUE(ctx.Trips().DeleteTrips({bonn}, {bonn}).changed);
  EXPECT_EQ(ctx.document.ledger.Count(), 0);
  EXPECT_TRUE(LoadStrikeNotes(ctx.files.LogbookFile).empty());
}

TEST(LogbookReportOptions, RuleColours) {
  const std::pair<int, unsigned> cases[] = {{0, 0xE6E6E6}, {1, 0x7F7F7F}, {2, 0x000000},
                                            {3, 0xE6B464}, {4, 0xE6E6E6}, {-1, 0xE6E6E6}};
  for (const auto& [index, color] : cases) EXPECT_EQ(RuleColorOfIndex(index), color) << index;
}

}  // namespace
}  // namespace odolux
