// Reading the older text logbooks: the line coding, the text tables and the typed rows.
#include <gtest/gtest.h>

#include <set>

#include "data/LegacyLogbook.h"
#include "data/LineShift.h"

namespace odolux {
namespace {

// Tests the reading of the older text logbooks. LineShift codes and decodes lines one character at
// a time. Its counter runs on across lines and moves only over characters in kCoded, the 64
// characters that the coding maps among themselves. LegacyTextTables splits NAME=cell;cell lines
// into named tables whose rows keep a fixed column count. LegacyFileWriter writes rows that these
// tables read back, and the Legacy row readers turn rows into typed records.
const std::string kCoded = "abcdefghijklmnopqrstuvwxyz0123456789;=ABCDEFGHIJKLMNOPQRSTUVWXYZ";

TEST(LineShift, CodesTheSixtyFourCharactersAsAPermutationThatDecodesBack) {
  // Counters 0, 21 and 42 are tried.
  for (int counter = 0; counter < 64; counter += 21) {
    LineShift encoder;
    std::string warmUp(static_cast<std::size_t>(counter), 'a');
    encoder.Encode(warmUp);
    // One character at a time at the same counter: every class lands on another character.
    std::set<char> images;
    for (char c : kCoded) {
      // Each probe is padded with counter 'a' characters, so every character is coded at the same
      // counter.
      LineShift probe;
      std::string pad(static_cast<std::size_t>(counter), 'a');
      probe.Encode(pad);
      std::string one(1, c);
      probe.Encode(one);
      // A coded character is always mapped to another coded character.
      EXPECT_NE(kCoded.find(one[0]), std::string::npos);
      images.insert(one[0]);
    }
    // 64 distinct images of the 64 characters mean that the coding at that counter is a
    // permutation.
    EXPECT_EQ(images.size(), 64u) << "counter " << counter;
  }
}

TEST(LineShift, CounterRunsOverLinesAndSkipsUncodedCharacters) {
  const std::vector<std::string> plain = {"FAHRT=1;-1;Notiz ä", "", "OPTION=2;-1;MYPW;geheim",
                                          std::string(70, 'z') + "ÖÄ=;"};
  LineShift encoder;
  std::vector<std::string> coded = plain;
  // One coder serves all the lines, so the counter carries over from line to line.
  for (auto& line : coded) encoder.Encode(line);
  EXPECT_NE(coded[0], plain[0]);
  // Blanks, "-", "|" and UTF-8 bytes stay where they are.
  EXPECT_EQ(coded[0][8], '-');
  EXPECT_EQ(coded[0].substr(coded[0].size() - 3), " ä");

  // Each line goes on with the counter where the line before it stopped.
  std::string alone = plain[2];
  LineShift fresh;
  fresh.Encode(alone);
  // Coding the third line alone starts from a fresh counter, so it differs from the same line
  // coded in sequence.
  EXPECT_NE(alone, coded[2]);

  // The decoder must see the lines in the same order as the encoder to keep its counter in step.
  LineShift decoder;
  for (std::size_t i = 0; i < coded.size(); ++i) {
    decoder.Decode(coded[i]);
    EXPECT_EQ(coded[i], plain[i]);
  }
}

TEST(LegacyTextTables, RowsTakeTheirTablesColumnCount) {
  LegacyTextTables tables;
  tables.AddLine("fahrer=7;22;Erika;surplus");  // registered with 3 cells; name in any case
  tables.AddLine("FAHRER=8");                   // missing cells are empty
  tables.AddLine("NOTIZ=a;b");                  // unregistered: the first line fixes 2 cells
  tables.AddLine("NOTIZ=c;d;e");
  tables.AddLine("FAHRER=9;1;a=b");  // two "=": ignored
  tables.AddLine("no equals sign");
  tables.AddLine("OPTION=1;-1;mypw;Erstes<br>Zeile");
  tables.AddLine("OPTION=2;-1;MYPW;zweites");

  const LegacyTextTable* drivers = tables.Find("Fahrer");
  ASSERT_NE(drivers, nullptr);
  // The FAHRER=9 line was dropped, so only the rows with ids 7 and 8 remain.
  ASSERT_EQ(drivers->RowCount(), 2);
  EXPECT_EQ(drivers->Cell(0, 2), "Erika");
  // Cell 0 holds the id, and missing cells read as empty.
  EXPECT_EQ(drivers->Cell(1, 0), "8");
  EXPECT_EQ(drivers->Cell(1, 1), "");
  const LegacyTextTable* notes = tables.Find("notiz");
  ASSERT_NE(notes, nullptr);
  EXPECT_EQ(notes->columns, 2);
  // The row c;d;e is cut to the two columns fixed by the first NOTIZ line.
  EXPECT_EQ(notes->RowCount(), 2);
  EXPECT_EQ(notes->Cell(1, 1), "d");
  // The first matching option wins; "<br>" reads back as a line break.
  EXPECT_EQ(tables.Option("MyPw"), "Erstes\r\nZeile");

  // ClearRows drops the rows but keeps the tables, so Find still succeeds.
  tables.ClearRows();
  EXPECT_EQ(tables.Find("FAHRER")->RowCount(), 0);
}

TEST(LegacyTextTables, CellsSurviveTheWriterAndTheCoding) {
  LegacyFileWriter writer;
  // The cells contain a line break, ';', '=' and '|', the characters that the line format itself
  // uses.
  writer.Row("FAHRT", {"1", "", "Zeile 1\r\nZeile 2; mit = Zeichen", "0", "Köln|Ring 1"});
  writer.Row("FAHRER", {"3", "22", "Jürgen"});
  LegacyTextTables tables;
  tables.ReadContent(writer.Content());
  ASSERT_EQ(tables.Find("FAHRT")->RowCount(), 1);
  // The line break survives, while ';' becomes ',' and '=' becomes a blank; the writer replaces
  // these characters rather than escaping them.
  EXPECT_EQ(tables.Find("FAHRT")->Cell(0, 2), "Zeile 1\r\nZeile 2, mit   Zeichen");
  EXPECT_EQ(tables.Find("FAHRER")->Cell(0, 2), "Jürgen");
}

TEST(LegacySymbols, MapToCurrentSymbolIndices) {
  // 0 and 20 map to themselves, several old indices map to 7, and 36, 40 and -1 have no
  // counterpart and give -1.
  const std::pair<int, int> cases[] = {{0, 0},   {20, 20}, {21, 7},  {22, 46}, {23, 47},
                                       {24, 24}, {25, 25}, {26, 30}, {27, 41}, {28, 34},
                                       {29, 29}, {30, 37}, {31, 7},  {32, 7},  {33, 33},
                                       {34, 34}, {35, 35}, {36, -1}, {40, -1}, {-1, -1}};
  for (auto [old, mapped] : cases) EXPECT_EQ(MapLegacySymbol(old), mapped) << old;
}

TEST(LegacyRows, TripCellsAreReadByTheirLayout) {
  LegacyTextTables tables;
  // A place cell splits at '|' into town and street, and a place without '|' is a town only. Dates
  // are read both as dd.mm.yyyy and as yyyy-mm-dd, and a trailing "Uhr" after a time is accepted.
  tables.AddLine(
      "FAHRT=5;-1;Notiz;7;Köln|Ring 1;Bonn;A555;Kunde;3;12345;1000099;01.03.2012;2012-03-02;"
      "08:30 Uhr;25:00 Uhr;1");
  // A row with only its id and type set gives empty dates and times and a trip that is not struck.
  tables.AddLine("FAHRT=6;;;1;;;;;;;;;;;;");
  const auto trips = LegacyTrips(tables, LegacyDateReading{0, Date{1, 1, 2026}});
  ASSERT_EQ(trips.size(), 2u);
  const LegacyTripRow& t = trips[0];
  EXPECT_EQ(t.id, 5);
  EXPECT_EQ(t.type, 7);  // clamped by the conversion
  EXPECT_EQ(t.start.town, "Köln");
  EXPECT_EQ(t.start.street, "Ring 1");
  EXPECT_EQ(t.destination.town, "Bonn");
  EXPECT_EQ(t.destination.street, "");
  EXPECT_EQ(t.distance, 12345);
  EXPECT_EQ(t.startOdometer, 1000099);
  EXPECT_EQ(t.startDate, (Date{1, 3, 2012}));
  EXPECT_EQ(t.endDate, (Date{2, 3, 2012}));
  EXPECT_EQ(t.startTime, (Time{8, 30}));
  EXPECT_TRUE(t.endTime.IsEmpty());  // outside 0:00-23:59
  EXPECT_TRUE(t.struck);
  EXPECT_TRUE(trips[1].startDate.IsEmpty());
  EXPECT_TRUE(trips[1].startTime.IsEmpty());
  EXPECT_FALSE(trips[1].struck);
}

TEST(LegacyRows, EmptyCellsTakeTheirDefaults) {
  LegacyTextTables tables;
  tables.AddLine("FAHRER=1;;Ohne Symbol");
  // The receipt place splits at '|' like a trip place, and the empty last cell still gives one
  // occurrence.
  tables.AddLine("EREIGNIS=1;-1;Öl;2012-03-05;;1500;4210;6850;1900;4;Köln|Ring 1;R-1;0;");
  tables.AddLine("GRUPPEN=4;3;Tanken;1;1");
  // An empty symbol cell gives -1.
  EXPECT_EQ(LegacyDrivers(tables).at(0).symbol, -1);
  const auto receipts = LegacyReceipts(tables, LegacyDateReading{});
  ASSERT_EQ(receipts.size(), 1u);
  EXPECT_EQ(receipts[0].occurrences, 1);
  EXPECT_EQ(receipts[0].odometer, 1500);
  EXPECT_EQ(receipts[0].groupId, 4);
  EXPECT_EQ(receipts[0].place.street, "Ring 1");
  const auto groups = LegacyGroups(tables);
  ASSERT_EQ(groups.size(), 1u);
  // Cells holding 1 read as true for both the fuel group and tax deductible flags.
  EXPECT_TRUE(groups[0].fuelGroup);
  EXPECT_TRUE(groups[0].taxDeductible);
}

}  // namespace
}  // namespace odolux
