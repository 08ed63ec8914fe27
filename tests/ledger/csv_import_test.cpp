// Reading CSV files of other programs: a table of dialects (separators, decimal comma, quoting,
// byte order mark, Windows-1252, missing and extra columns, broken rows by line), the mapping
// texts and the guess from the header.
#include <gtest/gtest.h>

#include "common/StringTable.h"
#include "data/DriverList.h"
#include "ledger/CsvImport.h"
#include "ledger/ImportMessages.h"

namespace odolux {
namespace {

// Hands the import the German string table, so texts it builds from ids are German.
class GermanTexts : public TextSource {
 public:
  std::string Text(int id) const override { return StringTable::German().Text(id); }
};

// What one row of a dialect should give; distance and destination are compared only for rows that
// are not unreadable.
struct ExpectedRow {
  int line;
  RowState state;
  int reason = 0;
  int distance = 0;              // tenths of a km, when readable
  const char* destination = "";  // when readable
};

// One file as raw bytes, with the separator, encoding and decimal character the preview must
// detect, and its rows in order.
struct Dialect {
  const char* name;
  std::string bytes;
  char separator;
  TextEncoding encoding;
  char decimal;
  std::vector<ExpectedRow> rows;
};

const std::string kHeader = "Datum;Abfahrt;Ankunft;Start;Ziel;Strecke;Typ;Zweck\r\n";

std::vector<Dialect> Dialects() {
  return {
      {"SemicolonAndDecimalComma",
       kHeader + "05.03.2025;08:15;08:50;Köln;Bonn;31,4;G;Kunde\r\n"
                 "06.03.2025;09:00;09:20;Bonn;Köln;1.031,45;P;\r\n",
       ';',
       TextEncoding::kUtf8,
       ',',
       {{2, RowState::kTrip, 0, 314, "Bonn"}, {3, RowState::kTrip, 0, 10315, "Köln"}}},
      {"CommaAndDecimalPoint",
       "Date,Departure,Arrival,From,To,Distance,Type,Purpose\n"
       "2025-03-05,08:15,08:50,Köln,\"Bonn, Markt\",31.4,business,\"Kunde \"\"Süd\"\"\"\n",
       ',',
       TextEncoding::kUtf8,
       '.',
       {{2, RowState::kTrip, 0, 314, "Bonn, Markt"}}},
      {"TabsAndByteOrderMark",
       "\xEF\xBB\xBF"
       "Datum\tZiel\tStrecke\tTyp\n5.3.25\tMünster\t12,0\tW\n",
       '\t',
       TextEncoding::kUtf8Bom,
       ',',
       {{2, RowState::kTrip, 0, 120, "Münster"}}},
      {"Windows1252",
       "Datum;Ziel;Strecke;Typ\r\n05.03.2025;K\xF6ln \x80;7,5;G\r\n",
       ';',
       TextEncoding::kWindows1252,
       ',',
       {{2, RowState::kTrip, 0, 75, "Köln €"}}},
      {"QuotedLineBreakKeepsLineNumbers",
       kHeader + "05.03.2025;08:15;08:50;Köln;\"Bonn\nHbf\";31,4;G;x\r\n"
                 "06.03.2025;08:15;08:50;Bonn;Köln;xx;G;x\r\n",
       ';',
       TextEncoding::kUtf8,
       ',',
       {{2, RowState::kTrip, 0, 314, "Bonn\nHbf"}, {4, RowState::kUnreadable, msg::kRowBadNumber}}},
      {"MissingAndExtraColumns",
       "Datum;Ziel;Strecke;Typ;Extra\n"
       "05.03.2025;Bonn;4,0;G;mehr;noch mehr\n"
       "06.03.2025;Bonn\n",
       ';',
       TextEncoding::kUtf8,
       ',',
       {{2, RowState::kTrip, 0, 40, "Bonn"}, {3, RowState::kUnreadable, msg::kRowMissingColumn}}},
      {"BrokenRowsByLine",
       kHeader + "31.02.2025;08:15;08:50;Köln;Bonn;1,0;G;x\n"
                 "05.03.2025;25:00;08:50;Köln;Bonn;1,0;G;x\n"
                 "05.03.2025;08:15;08:50;Köln;Bonn;1,0;Dienstreise?;x\n"
                 "05.03.2025;08:15;08:50;Köln;Bonn;1,0;Urlaub;x\n"
                 "05.03.2025;08:15;08:50;Köln;\"Bonn;1,0;G;x\n",
       ';',
       TextEncoding::kUtf8,
       ',',
       {{2, RowState::kUnreadable, msg::kRowBadDate},
        {3, RowState::kUnreadable, msg::kRowBadTime},
        {4, RowState::kTrip, 0, 10, "Bonn"},  // "Dienst…" reads as business
        {5, RowState::kUnreadable, msg::kRowBadTripType},
        {6, RowState::kUnreadable, msg::kRowOpenQuote}}},
      {"WhatIsMissingMakesADraft",
       "Datum;Start;Ziel;Strecke\n05.03.2025;Köln;Bonn;3,0\n05.03.2025;Bonn;;2,0\n",
       ';',
       TextEncoding::kUtf8,
       ',',
       {{2, RowState::kDraft, 0, 30, "Bonn"}, {3, RowState::kDraft, 0, 20, ""}}},
  };
}

class CsvDialectTest : public ::testing::TestWithParam<Dialect> {};

TEST_P(CsvDialectTest, RowsComeOutAsWritten) {
  const Dialect& d = GetParam();
  GermanTexts texts;
  CDriverList drivers;
  const CsvPreview preview = PreviewCsv(d.bytes, CsvImportSource{drivers, texts, ','});
  // An error of 0 means the file was taken as a whole; problems of single rows show only in their
  // state and reason.
  ASSERT_EQ(preview.error, 0);
  EXPECT_EQ(preview.separator, d.separator);
  EXPECT_EQ(preview.encoding, d.encoding);
  EXPECT_EQ(preview.decimal, d.decimal);
  // Equal sizes are asserted so the loop below may index both vectors.
  ASSERT_EQ(preview.rows.size(), d.rows.size());
  for (std::size_t i = 0; i < d.rows.size(); ++i) {
    const ExpectedRow& e = d.rows[i];
    const ImportRow& row = preview.rows[i];
    SCOPED_TRACE("row " + std::to_string(i));
    EXPECT_EQ(row.line, e.line);
    EXPECT_EQ(row.state, e.state);
    EXPECT_EQ(row.reason, e.reason);
    if (e.state == RowState::kUnreadable) continue;
    EXPECT_EQ(row.fields.distance, e.distance);
    EXPECT_EQ(row.fields.destinationPlace, e.destination);
  }
}

INSTANTIATE_TEST_SUITE_P(Dialects, CsvDialectTest, ::testing::ValuesIn(Dialects()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CsvImportTest, ValuesOfARowReadWhole) {
  GermanTexts texts;
  CDriverList drivers;
  // The end time 00:20 lies before the start time 23:40 and is kept as typed, and "Privat" is read
  // as a known private trip.
  const CsvPreview p = PreviewCsv(kHeader + "05.03.2025;23:40;00:20;Köln;Bonn;31,4;Privat;Feier\n",
                                  {drivers, texts, ','});
  ASSERT_EQ(p.rows.size(), 1u);
  const DraftFields& f = p.rows[0].fields;
  EXPECT_EQ(f.startDate, (Date{5, 3, 2025}));
  EXPECT_EQ(f.startTime, (Time{23, 40}));
  EXPECT_EQ(f.endTime, (Time{0, 20}));
  EXPECT_EQ(f.startPlace, "Köln");
  EXPECT_EQ(f.tripType, CFahrt::kPrivate);
  EXPECT_TRUE(f.typeKnown);
  EXPECT_EQ(f.purpose, "Feier");
}

TEST(CsvImportTest, MissingPartsOfADraftAreNamed) {
  GermanTexts texts;
  CDriverList drivers;
  // The row lacks date, destination and distance, the file has no type column, and it names the
  // unknown driver "Niemand"; the missing parts must come in this order.
  const CsvPreview p =
      PreviewCsv("Datum;Start;Ziel;Strecke;Fahrer\n;Köln;;;Niemand\n", {drivers, texts, ','});
  ASSERT_EQ(p.rows.size(), 1u);
  EXPECT_EQ(p.rows[0].missing,
            (std::vector<int>{msg::kMissingDate, msg::kMissingDestination, msg::kMissingDistance,
                              msg::kMissingTripType, msg::kMissingDriver}));
}

TEST(CsvImportTest, AMappingTextNamesColumnsByNumberOrHeader) {
  const std::vector<std::string> header = {"Tag", "Wohin", "km"};
  int error = 0;
  std::string argument;
  // Columns are named by number from 1 or by header name, so date=1 is index 0 and Wohin is index
  // 1; a space after a semicolon is allowed, and the text MappingText writes parses back to the
  // same mapping.
  auto m = ParseMapping("date=1; destination-place=Wohin;distance=3", header, &error, &argument);
  ASSERT_TRUE(m);
  EXPECT_EQ((*m)[ImportField::kDate], 0);
  EXPECT_EQ((*m)[ImportField::kDestinationPlace], 1);
  EXPECT_EQ((*m)[ImportField::kDistance], 2);
  EXPECT_EQ(ParseMapping(MappingText(*m), header, &error, &argument), m);
  // An unknown field name fails with its own error and hands back the offending part, here
  // color=2.
  EXPECT_FALSE(ParseMapping("date=1;color=2", header, &error, &argument));
  EXPECT_EQ(error, msg::kMappingUnknownColumn);
  EXPECT_EQ(argument, "color=2");
  // A header name that is not in the header fails as well.
  EXPECT_FALSE(ParseMapping("date=Datum", header, &error, &argument));
}

TEST(CsvImportTest, AFileWithoutDateColumnOrRowsIsRefusedWhole) {
  GermanTexts texts;
  CDriverList drivers;
  // A row is present, yet without a date column the whole file is refused; a header alone and an
  // empty file both count as having no rows.
  EXPECT_EQ(PreviewCsv("Ziel;Strecke\nBonn;3\n", {drivers, texts, ','}).error,
            msg::kMappingWithoutDate);
  EXPECT_EQ(PreviewCsv("Datum;Ziel\n", {drivers, texts, ','}).error, msg::kFileNoRows);
  EXPECT_EQ(PreviewCsv("", {drivers, texts, ','}).error, msg::kFileNoRows);
}

TEST(CsvImportTest, NumbersDatesAndTimesInTheirCommonForms) {
  // Distances come in tenths of a km, with whichever of comma and point is not the decimal acting
  // as thousands separator: 12.345,6 is 123456; spaces and the unit are dropped from "1 234,5 km",
  // giving 12345; and "7" gives 70.
  EXPECT_EQ(ReadKmCell("12.345,6", ','), 123456);
  EXPECT_EQ(ReadKmCell("12,345.6", '.'), 123456);
  EXPECT_EQ(ReadKmCell("1 234,5 km", ','), 12345);
  EXPECT_EQ(ReadKmCell("7", ','), 70);
  EXPECT_FALSE(ReadKmCell("zwölf", ','));
  EXPECT_FALSE(ReadKmCell("", ','));
  // Both 2025-03-05 and 5/3/2025 read as 5 March; 30 February and a date without a year give
  // nothing.
  EXPECT_EQ(ParseImportDate("2025-03-05"), (Date{5, 3, 2025}));
  EXPECT_EQ(ParseImportDate("5/3/2025"), (Date{5, 3, 2025}));
  EXPECT_FALSE(ParseImportDate("2025-02-30"));
  EXPECT_FALSE(ParseImportDate("05.03"));
  Time t;
  // With a time pointer, the time part of a timestamp is kept as written, 08:15, with its seconds
  // dropped.
  EXPECT_EQ(ParseImportDate("2025-03-05T08:15:00Z", &t), (Date{5, 3, 2025}));
  EXPECT_EQ(t, (Time{8, 15}));
  // Times need two minute digits and an hour below 24; seconds are dropped.
  EXPECT_EQ(ParseImportTime("8h05"), (Time{8, 5}));
  EXPECT_EQ(ParseImportTime("0815"), (Time{8, 15}));
  EXPECT_EQ(ParseImportTime("08:15:59"), (Time{8, 15}));
  EXPECT_FALSE(ParseImportTime("8:5"));
  EXPECT_FALSE(ParseImportTime("24:00"));
}

}  // namespace
}  // namespace odolux
