// The CSV and GDPdU exports of the trips and the list text export: exact files against golden
// copies, index.xml against the document type definition, and the value rules.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "common/StringIds.h"
#include "common/StringTable.h"
#include "common/Zeitraum.h"
#include "data/CFahrer.h"
#include "data/CVarBase.h"
#include "data/DriverList.h"
#include "ledger/CsvExport.h"
#include "ledger/GdpduExport.h"
#include "ledger/TripExportMessages.h"
#include "ledger/TripLedger.h"
#include "support/FailingFileSystem.h"
#include "support/RunCommand.h"
#include "support/ScriptedInteraction.h"
#include "support/TempDir.h"
#include "toolkit/ExportMessages.h"
#include "toolkit/ListTextExport.h"

namespace odolux {
namespace {

class GermanTexts : public TextSource {
 public:
  std::string Text(int id) const override { return StringTable::German().Text(id); }
};

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Compares with tests/testdata/golden/<name>; ODOLUX_WRITE_GOLDEN=1 writes a missing one (the
// test still fails, so that a new golden file is looked at before it is committed).
void ExpectGolden(const std::string& actual, const std::string& name) {
  const std::string path = std::string(ODOLUX_TEST_DATA) + "/golden/" + name;
  if (!std::filesystem::exists(path)) {
    if (std::getenv("ODOLUX_WRITE_GOLDEN")) std::ofstream(path, std::ios::binary) << actual;
    ADD_FAILURE() << "missing golden file " << path;
    return;
  }
  EXPECT_EQ(actual, ReadText(path)) << name;
}

TripEntry Trip(std::uint32_t id, int type, Date date, int odometer, int distance) {
  TripEntry e;
  e.id = id;
  e.type = type;
  e.startDate = date;
  e.startOdometer = odometer;
  e.distance = distance;
  e.entryDate = date;
  return e;
}

// Four trips from 2012-03-01 to 2013-02-28: umlauts, a quote and a line break in the texts, a
// struck trip followed by its corrected copy, an end date beyond the month's end and a driver
// that no longer exists.
class TripExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CVarBase unused;
    CFahrer driver(unused);
    driver.SetId(1);
    driver.name = "Erika Müster";
    drivers.Add(driver);

    TripEntry first = Trip(1, 0, {1, 3, 2012}, 100000, 455);
    first.startTime = {8, 5};
    first.endTime = {9, 10};
    first.start = {"Ringstraße 1", "Köln"};
    first.destination = {"Markt 2", "Düsseldorf"};
    first.route = "A3; A46";
    first.purpose = "Kunde \"Meier\"";
    first.note = "Zeile 1\r\nZeile 2";
    first.driverId = 1;
    ledger.Append(first);

    TripEntry struck = Trip(2, 1, {1, 3, 2012}, 100455, 120);
    struck.purpose = "Privatfahrt";
    struck.struck = true;
    struck.driverId = 1;
    ledger.Append(struck);
    TripEntry corrected = struck;
    corrected.id = 3;
    corrected.distance = 125;
    corrected.struck = false;
    ledger.Append(corrected);

    TripEntry last = Trip(4, 2, {27, 2, 2013}, 100580, 1234567);
    last.endDate = {30, 2, 2013};
    last.start = {"", "Köln"};
    last.destination = {"Werkstor 3", "Leverkusen"};
    last.purpose = "Arbeit";
    last.driverId = 9;
    ledger.Append(last);
    ledger.Sort();
  }

  TripExportSource Source(char decimal = ',', int language = 0) const {
    return TripExportSource{ledger, drivers, texts, decimal, language};
  }
  MessageContext Messages() { return MessageContext{ui, texts}; }

  GermanTexts texts;
  TripLedger ledger{texts};
  CDriverList drivers;
  const CZeitraum all{true, {}, {}};
  const GdpduVehicle vehicle{"VW", "K-AB 1", "Erika Müster"};
  test::ScriptedInteraction ui;
  test::TempDir dir;
};

TEST_F(TripExportTest, CsvFileMatchesTheGoldenFile) {
  ui.savePaths = {dir.File("fahrten.csv")};
  ASSERT_TRUE(ExportTripsCsv(Source(), all, ui, Messages()));
  const std::string csv = ReadText(dir.File("fahrten.csv"));
  ExpectGolden(csv, "trips.csv");
  // Line breaks and quotes of the note do not break the record apart: one line per trip.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 5);
  EXPECT_NE(csv.find(";\"Kunde 'Meier'\";\"Zeile 1 Zeile 2\";"), std::string::npos);
  EXPECT_EQ(ui.ShownIds(), std::vector<int>{msg::kCsvFileCreated});
  ASSERT_EQ(ui.saveRequests.size(), 1u);
  EXPECT_EQ(ui.saveRequests[0].proposedName, "fahrten.csv");
  EXPECT_EQ(ui.saveRequests[0].filter, "CSV-Dateien (*.csv)|*.csv|Alle Dateien (*.*)|*.*||");
}

TEST_F(TripExportTest, StruckTripAndItsCopyShareTheDayNumberAndOnlyTheFirstIsMarked) {
  const std::string lines = TripExportLines(Source(), all);
  std::vector<std::string> rows;
  std::istringstream in(lines);
  for (std::string row; std::getline(in, row);) rows.push_back(row);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1].rfind("2;2;P;2012-03-01;2012-03-01;;;", 0), 0u) << rows[1];
  EXPECT_EQ(rows[1].substr(rows[1].size() - 3), ";x\r");
  EXPECT_EQ(rows[2].rfind("3;2;P;", 0), 0u) << rows[2];
  EXPECT_EQ(rows[2].substr(rows[2].size() - 2), ";\r");
}

TEST_F(TripExportTest, NumberAndTimeFormatsFollowTheSettings) {
  struct Case {
    char decimal;
    int language;
    const char* expected;
  } cases[] = {
      {',', 0, "1;1;G;2012-03-01;2012-03-01;08:05;09:10;"},
      {'.', 3, "1;1;G;2012-03-01;2012-03-01;8h05;9h10;"},
  };
  const char* odometers[] = {";10.000,0;10.045,5;45,5;", ";10,000.0;10,045.5;45.5;"};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    std::string line;
    AppendTripExportLine(line, ledger.At(0), Source(cases[i].decimal, cases[i].language));
    EXPECT_EQ(line.rfind(cases[i].expected, 0), 0u) << line;
    EXPECT_NE(line.find(odometers[i]), std::string::npos) << line;
  }
}

TEST_F(TripExportTest, OnlyTripsStartingInThePeriodAreExported) {
  const CZeitraum year2013{false, {1, 1, 2013}, {31, 12, 2013}};
  const std::string lines = TripExportLines(Source(), year2013);
  EXPECT_EQ(lines.rfind("4;1;W;2013-02-27;2013-02-28;", 0), 0u) << lines;
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1);
}

TEST_F(TripExportTest, CancelWritesNothingAndUnwritableFileShowsTheFileError) {
  EXPECT_FALSE(ExportTripsCsv(Source(), all, ui, Messages()));
  EXPECT_TRUE(ui.shown.empty());

  const std::string blocked = dir.File("missing-folder/fahrten.csv");
  ui.savePaths = {blocked};
  EXPECT_FALSE(ExportTripsCsv(Source(), all, ui, Messages()));
  ASSERT_EQ(ui.ShownIds(), std::vector<int>{msg::kFileError});
  EXPECT_NE(ui.shown[0].text.find(blocked), std::string::npos);
  EXPECT_NE(ui.shown[0].text.find("No such file"), std::string::npos) << ui.shown[0].text;
}

TEST_F(TripExportTest, ReplacingAnExistingCsvKeepsNoTemporaryFile) {
  std::ofstream(dir.File("fahrten.csv")) << "old content that is longer than nothing";
  ui.savePaths = {dir.File("fahrten.csv")};
  ASSERT_TRUE(ExportTripsCsv(Source(), all, ui, Messages()));
  EXPECT_EQ(ReadText(dir.File("fahrten.csv")), TripCsvText(Source(), all));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

// ---- Awkward texts: every output stays readable by the tools that read it ----

// The rows of semicolon-separated UTF-8 files as Python's csv module reads them, all files in
// one run: per file a line "FILE", then per row the number of fields and the hex of the fields
// `columns`. Fails (status ≠ 0) on text that is not UTF-8.
std::pair<int, std::string> CsvFields(const std::vector<std::string>& paths,
                                      const std::string& columns, const std::string& script) {
  std::ofstream(script) << "import csv, sys\n"
                           "for path in sys.argv[1:]:\n"
                           "    print('FILE')\n"
                           "    with open(path, encoding='utf-8', newline='') as f:\n"
                           "        for row in csv.reader(f, delimiter=';'):\n"
                           "            print(len(row), *[row[i].encode('utf-8').hex() for i in ["
                        << columns << "]])\n";
  std::string command = "python3 '" + script + "'";
  for (const std::string& path : paths) command += " '" + path + "'";
  return test::RunCommand(command);
}

// The blocks of CsvFields' output, one per file.
std::vector<std::string> FileBlocks(const std::string& output) {
  std::vector<std::string> blocks;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    if (line == "FILE") {
      blocks.emplace_back();
    } else if (!blocks.empty()) {
      blocks.back() += line + "\n";
    }
  }
  return blocks;
}

std::string Hex(const std::string& text) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : text) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

struct AwkwardText {
  const char* name;
  std::string typed;
  std::string inCsv;    // the text cell as a spreadsheet reads it back
  std::string inGdpdu;  // the same cell of the GDPdU data file
};

std::vector<AwkwardText> AwkwardTexts() {
  const std::string fffd = "\xEF\xBF\xBD";
  std::string umlauts;
  for (int i = 0; i < 10000; ++i) umlauts += "ä";
  return {
      {"vertical tab", "K-LG\v2511", "K-LG\v2511", "K-LG\v2511"},
      {"control characters", "\x01Start\x1F", "\x01Start\x1F", "\x01Start\x1F"},
      {"Latin-1 byte", "K\xF6ln", "K" + fffd + "ln", "K" + fffd + "ln"},
      {"cut sequence", "Stra\xC3", "Stra" + fffd, "Stra" + fffd},
      {"quotes", "Er sagte \"Hallo\"", "Er sagte 'Hallo'", "Er sagte 'Hallo'"},
      {"semicolons", "A3; A46;", "A3; A46;", "A3; A46;"},
      {"line breaks", "Zeile 1\r\nZeile 2\rZeile 3\n", "Zeile 1 Zeile 2Zeile 3 ",
       "Zeile 1 Zeile 2Zeile 3 "},
      {"markup", "<b>fett</b> & <!-- -->", "<b>fett</b> & <!-- -->", "<b>fett</b> & <!-- -->"},
      {"10,000 characters", umlauts, umlauts, umlauts},
      {"formula", "=HYPERLINK(\"http://x\";\"y\")", "'=HYPERLINK('http://x';'y')",
       "=HYPERLINK('http://x';'y')"},
      {"plus", "+49 221 1234", "'+49 221 1234", "+49 221 1234"},
      {"minus", "-5 km Umweg", "'-5 km Umweg", "-5 km Umweg"},
      {"at", "@SUMME(A1)", "'@SUMME(A1)", "@SUMME(A1)"},
      {"formula after a carriage return", "\r=1+1", "'=1+1", "=1+1"},
      {"tab before a formula", "\t=1+1", "'\t=1+1", "\t=1+1"},
      {"formula sign inside", "a=b", "a=b", "a=b"},
  };
}

// Each awkward text typed into the places of a trip, the driver's name and the vehicle data:
// the CSV file reads back with 20 fields per line and the text as a spreadsheet shows it, the
// GDPdU data file holds the exact text (only bytes that are not UTF-8 replaced), and index.xml
// stays valid against the document type definition.
TEST_F(TripExportTest, AwkwardTextsKeepEveryOutputReadable) {
  const std::vector<AwkwardText> cases = AwkwardTexts();
  std::vector<std::string> csvFiles, dataFiles;
  std::string indexFiles;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const AwkwardText& c = cases[i];
    SCOPED_TRACE(c.name);
    CVarBase unused;
    CFahrer driver(unused);
    driver.SetId(1);
    driver.name = c.typed;
    CDriverList awkwardDrivers;
    awkwardDrivers.Add(driver);
    TripLedger trips{texts};
    TripEntry trip = Trip(1, 0, {5, 3, 2024}, 120400, 123);
    trip.start = {c.typed, c.typed};
    trip.destination = {c.typed, c.typed};
    trip.route = trip.purpose = trip.note = c.typed;
    trip.driverId = 1;
    trips.Append(trip);
    trips.Sort();
    const TripExportSource source{trips, awkwardDrivers, texts, ',', 0};

    const std::string folder = dir.File(std::to_string(i));
    std::filesystem::create_directory(folder);
    csvFiles.push_back(folder + "/export.csv");
    ui.savePaths = {csvFiles.back()};
    ASSERT_TRUE(ExportTripsCsv(source, all, ui, Messages()));
    ui.savePaths = {folder + "/x"};
    const GdpduVehicle awkwardVehicle{c.typed, c.typed, c.typed};
    ASSERT_TRUE(ExportTripsGdpdu(source, all, awkwardVehicle, 0, ui, Messages()));
    dataFiles.push_back(folder + "/fahrten.csv");
    indexFiles += " '" + folder + "/index.xml'";
  }

  // The CSV export: a header and one line of 20 fields; the eight text columns as typed, with
  // the formula guard.
  const auto [status, fields] =
      CsvFields(csvFiles, "7,8,9,10,11,12,13,14", dir.File("read_export.py"));
  ASSERT_EQ(status, 0) << fields;
  const std::vector<std::string> csv = FileBlocks(fields);
  ASSERT_EQ(csv.size(), cases.size());
  // The GDPdU data file: one line of 20 fields, the exact text.
  const auto [dataStatus, data] = CsvFields(dataFiles, "7,12,13,14", dir.File("read_data.py"));
  ASSERT_EQ(dataStatus, 0) << data;
  const std::vector<std::string> gdpdu = FileBlocks(data);
  ASSERT_EQ(gdpdu.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const AwkwardText& c = cases[i];
    SCOPED_TRACE(c.name);
    std::istringstream lines(csv[i]);
    std::string header, row;
    std::getline(lines, header);
    std::getline(lines, row);
    EXPECT_EQ(header.substr(0, 3), "20 ");
    std::string cells = "20";
    for (int n = 0; n < 8; ++n) cells += " " + Hex(c.inCsv);
    EXPECT_EQ(row, cells);
    EXPECT_FALSE(std::getline(lines, row)) << "one line per trip";
    const std::string exact = Hex(c.inGdpdu);
    EXPECT_EQ(gdpdu[i], "20 " + exact + " " + exact + " " + exact + " " + exact + "\n");
  }
  // index.xml with the texts in the vehicle, the owner and the description.
  const auto [xmlStatus, xmlOutput] = test::RunCommand("xmllint --valid --noout" + indexFiles);
  EXPECT_EQ(xmlStatus, 0) << xmlOutput;
  EXPECT_EQ(xmlOutput, "");
}

class GdpduExportTest : public TripExportTest {
 protected:
  // Exports the whole logbook through the save dialog answering `typed`.
  void Export(const std::string& typed) {
    ui.savePaths = {typed};
    ASSERT_TRUE(ExportTripsGdpdu(Source(), all, vehicle, 0, ui, Messages()));
  }
};

TEST_F(GdpduExportTest, WritesTheThreeFixedFilesWhateverNameWasTyped) {
  std::filesystem::create_directory(dir.File("pruefung"));
  Export(dir.File("pruefung/Meine Daten.txt"));
  const std::string folder = dir.File("pruefung/");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"fahrten.csv", "gdpdu-01-08-2002.dtd", "index.xml"}));
  EXPECT_EQ(ui.ShownIds(), std::vector<int>{msg::kGdpduExported});
  // The data file holds the record lines without a header.
  EXPECT_EQ(ReadText(folder + "fahrten.csv"), TripExportLines(Source(), all));
  EXPECT_EQ(ReadText(folder + "gdpdu-01-08-2002.dtd"),
            ReadText(std::string(ODOLUX_SOURCE_DIR) + "/resources/gdpdu/gdpdu-01-08-2002.dtd"));
}

TEST_F(GdpduExportTest, IndexMatchesTheGoldenFileAndSpansTheWholeLogbook) {
  Export(dir.File("x.csv"));
  const std::string index = ReadText(dir.File("index.xml"));
  ExpectGolden(index, "trips-index.xml");
  EXPECT_NE(index.find("<From>2012-03-01</From>\r\n<To>2013-02-28</To>\r\n"), std::string::npos);
  EXPECT_NE(index.find("</Validity>\r\n<UTF8/>\r\n<DecimalSymbol>,</DecimalSymbol>\r\n"),
            std::string::npos);
  // The kilometre columns carry one decimal ("12.040,1") and say so; the counts carry none.
  for (const char* km : {"Anfangsstand KM", "Endstand KM", "Strecke KM"}) {
    EXPECT_NE(index.find(std::string("<Name>") + km +
                         "</Name>\r\n<Numeric><Accuracy>1</Accuracy></Numeric>\r\n"),
              std::string::npos)
        << km;
  }
  EXPECT_NE(index.find("<Name>Nummer pro Tag</Name>\r\n<Numeric/>\r\n"), std::string::npos);
}

TEST_F(GdpduExportTest, IndexIsValidAgainstTheDocumentTypeDefinition) {
  // Escapes in every value and a long description with umlauts that has to be cut.
  GdpduVehicle hard{"Ä&<\">--" + std::string(300, 'x'), "K-ÄÖ--1", "Müller & Söhne <GmbH>"};
  ui.savePaths = {dir.File("x.csv")};
  ASSERT_TRUE(ExportTripsGdpdu(Source(), all, hard, 0, ui, Messages()));
  const std::string command = "xmllint --valid --noout '" + dir.File("index.xml") + "' 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  const int status = ::pclose(pipe);
  EXPECT_EQ(status, 0) << output;
  EXPECT_EQ(output, "");
}

TEST_F(GdpduExportTest, AMissingFolderShowsTheFileErrorForTheFolder) {
  ui.savePaths = {dir.File("nowhere/x.csv")};
  EXPECT_FALSE(ExportTripsGdpdu(Source(), all, vehicle, 0, ui, Messages()));
  ASSERT_EQ(ui.ShownIds(), std::vector<int>{msg::kFileError});
  EXPECT_NE(ui.shown[0].text.find(dir.File("nowhere/")), std::string::npos);
  EXPECT_NE(ui.shown[0].text.find("No such file"), std::string::npos) << ui.shown[0].text;
}

// A file system that fails the n-th rename (counted from 1) and passes every other call.
class FailingRename : public test::FailingFileSystem {
 public:
  explicit FailingRename(int failing) : m_failing(failing) {}
  bool Rename(const std::string& f, const std::string& t, bool replace) override {
    if (++renames == m_failing) return false;
    return FailingFileSystem::Rename(f, t, replace);
  }
  int renames = 0;

 private:
  int m_failing;
};

// The folder of a previous export, with a file of the user's own beside it.
class GdpduSetTest : public GdpduExportTest {
 protected:
  void SetUp() override {
    GdpduExportTest::SetUp();
    std::filesystem::create_directory(folder);
    for (const auto& [name, content] : previous) std::ofstream(folder + name) << content;
    ::chmod((folder + kGdpduIndexFile).c_str(), 0600);
  }
  std::map<std::string, std::string> Contents() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      files[entry.path().filename().string()] = ReadText(entry.path().string());
    }
    return files;
  }
  bool Write(platform::RecordFileSystem& fs, std::string* failedPath, std::string* error) {
    return WriteGdpduExport(fs, folder, Source(), all, vehicle, 0, failedPath, error);
  }

  const std::string folder = dir.File("pruefung/");
  const std::map<std::string, std::string> previous = {{"index.xml", "altes index"},
                                                       {"fahrten.csv", "alte fahrten"},
                                                       {"gdpdu-01-08-2002.dtd", "alte dtd"},
                                                       {"notizen.txt", "eigene Datei"}};
};

// A full disk at any of the three files fails the export, names that file and leaves the
// previous set whole, with no temporary folder behind.
TEST_F(GdpduSetTest, AFailedWriteAtAnyFileLeavesThePreviousSetWhole) {
  const char* order[] = {kGdpduIndexFile, kGdpduDataFile, kGdpduDtdFile};
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE(order[n]);
    test::FailingFileSystem fs;
    fs.FailOneWriteAfter(n);
    std::string failedPath, error;
    EXPECT_FALSE(Write(fs, &failedPath, &error));
    EXPECT_EQ(failedPath, folder + order[n]);
    EXPECT_EQ(error, "simulated failure");
    EXPECT_EQ(Contents(), previous);
  }
}

// A move that fails while the set is put in place is undone: every rename of the commit, from
// the first previous file moved aside to the last new file moved in.
TEST_F(GdpduSetTest, AFailedMoveIntoPlaceIsUndone) {
  FailingRename counting(0);
  ASSERT_TRUE(Write(counting, nullptr, nullptr));
  const int total = counting.renames;
  ASSERT_EQ(total, 9);  // three files staged, three moved aside, three moved in
  const auto written = Contents();
  for (const auto& [name, content] : previous) std::ofstream(folder + name) << content;
  for (int n = 4; n <= total; ++n) {
    SCOPED_TRACE(n);
    FailingRename fs(n);
    std::string failedPath, error;
    EXPECT_FALSE(Write(fs, &failedPath, &error));
    EXPECT_EQ(failedPath, folder);
    EXPECT_EQ(Contents(), previous);
  }
  EXPECT_EQ(written.at("notizen.txt"), "eigene Datei");
  EXPECT_EQ(written.at("fahrten.csv"), TripExportLines(Source(), all));
}

// A successful export replaces the three files, keeps their permissions, follows a link and
// leaves the user's own file alone.
TEST_F(GdpduSetTest, TheNewSetKeepsPermissionsLinksAndOtherFiles) {
  std::filesystem::create_directory(dir.File("archiv"));
  std::ofstream(dir.File("archiv/fahrten-2012.csv")) << "archiviert";
  std::filesystem::remove(folder + kGdpduDataFile);
  std::filesystem::create_symlink(dir.File("archiv/fahrten-2012.csv"), folder + kGdpduDataFile);
  std::string failedPath, error;
  ASSERT_TRUE(Write(platform::SystemRecordFileSystem(), &failedPath, &error)) << error;
  const auto files = Contents();
  EXPECT_EQ(files.size(), 4u);
  EXPECT_EQ(files.at("notizen.txt"), "eigene Datei");
  EXPECT_EQ(files.at("index.xml").rfind("<?xml", 0), 0u);
  EXPECT_EQ(files.at("gdpdu-01-08-2002.dtd"), GdpduDtdText());
  struct stat st {};
  ASSERT_EQ(::stat((folder + kGdpduIndexFile).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_TRUE(std::filesystem::is_symlink(folder + kGdpduDataFile));
  EXPECT_EQ(ReadText(dir.File("archiv/fahrten-2012.csv")), TripExportLines(Source(), all));
}

TEST(GdpduValue, IsEscapedAndCutAtAWholeCharacterOutsideAnEscape) {
  const std::string umlaut = "ä";  // two bytes
  struct Case {
    std::string input;
    std::string expected;
  } cases[] = {
      {"a\r\nb & \"c\" <d>", "ab &amp; &quot;c&quot; &lt;d&gt;"},
      // 125 umlauts fill 250 bytes exactly; the 126th is dropped whole.
      {[&] {
         std::string s;
         for (int i = 0; i < 200; ++i) s += umlaut;
         return s;
       }(),
       [&] {
         std::string s;
         for (int i = 0; i < 125; ++i) s += umlaut;
         return s;
       }()},
      // One byte in front: the 125th umlaut would end at byte 251, so the cut falls before it.
      {[&] {
         std::string s = "a";
         for (int i = 0; i < 200; ++i) s += umlaut;
         return s;
       }(),
       [&] {
         std::string s = "a";
         for (int i = 0; i < 124; ++i) s += umlaut;
         return s;
       }()},
      // "&amp;" would run from byte 247 to 251: the whole sequence is dropped.
      {std::string(246, 'x') + "&yz", std::string(246, 'x')},
      {std::string(245, 'x') + "&yz", std::string(245, 'x') + "&amp;"},
  };
  for (const auto& c : cases) {
    const std::string value = GdpduValue(c.input);
    EXPECT_EQ(value, c.expected);
    EXPECT_LE(value.size(), kGdpduValueBytes);
  }
}

TEST(GdpduValue, CommentsNeverHoldTwoHyphens) {
  EXPECT_EQ(GdpduCommentValue("a--b"), "a- -b");
  EXPECT_EQ(GdpduCommentValue("---"), "- - -");
  EXPECT_EQ(GdpduCommentValue("gestrichen - bei"), "gestrichen - bei");
  const std::string cut = GdpduCommentValue(std::string(300, '-'));
  EXPECT_LE(cut.size(), kGdpduValueBytes);
  EXPECT_EQ(cut.find("--"), std::string::npos);
}

TEST(IndexXml, ColumnTypesAndForeignKeysAreWrittenInTheirPlaces) {
  GdpuDataSet set;
  GdpuTable table;
  table.name = "belege";
  table.url = "belege.csv";
  table.columns = {{"Nr", kGdpuPrimaryKey, "", ""},
                   {"Betrag", kGdpuMoney, "Brutto", ""},
                   {"Gruppe", 9, "", "gruppen"}};
  set.tables = {table, GdpuTable{"leer", "leer.csv"}};
  const std::string xml = IndexXml(set);
  EXPECT_NE(xml.find("<VariablePrimaryKey>\r\n<Name>Nr</Name>\r\n<Numeric/>\r\n"
                     "</VariablePrimaryKey>\r\n"),
            std::string::npos);
  EXPECT_NE(xml.find("<Name>Betrag</Name>\r\n<Numeric><Accuracy>2</Accuracy></Numeric>\r\n"
                     "<!-- Brutto -->\r\n"),
            std::string::npos);
  // A type above the known ones is read as the last one, numeric with one decimal.
  EXPECT_NE(xml.find("<Name>Gruppe</Name>\r\n<Numeric><Accuracy>1</Accuracy></Numeric>\r\n"),
            std::string::npos);
  EXPECT_NE(xml.find("</VariableColumn>\r\n<ForeignKey>\r\n<Name>Gruppe</Name>\r\n"
                     "<References>gruppen</References>\r\n</ForeignKey>\r\n</VariableLength>"),
            std::string::npos);
  EXPECT_EQ(xml.find("leer.csv"), std::string::npos);  // a table without columns is left out
}

TEST(ListTextExport, WritesTabSeparatedLinesWithBreaksAsBlanks) {
  ListTextContent content{{"Datum", "Notiz"},
                          {{"01.03.2012", "Öl\r\nwechsel"}, {"02.03.2012", "a\nb\rc \"d\";e"}}};
  EXPECT_EQ(ListText(content),
            "Datum\tNotiz\r\n01.03.2012\tÖl wechsel\r\n02.03.2012\ta b c \"d\";e\r\n");

  test::TempDir dir;
  test::ScriptedInteraction ui;
  GermanTexts texts;
  ui.savePaths = {dir.File("liste.csv"), dir.File("missing/liste.csv")};
  EXPECT_TRUE(ExportListText(content, ui, MessageContext{ui, texts}));
  EXPECT_EQ(ReadText(dir.File("liste.csv")), ListText(content));
  EXPECT_EQ(ui.saveRequests[0].filter, "CSV-Dateien (*.csv)|*.csv||");
  EXPECT_EQ(ui.saveRequests[0].defaultExtension, "csv");
  EXPECT_EQ(ui.saveRequests[0].proposedName, "");
  // A file that cannot be created ends the export without a message.
  EXPECT_FALSE(ExportListText(content, ui, MessageContext{ui, texts}));
  EXPECT_EQ(ui.ShownIds(), std::vector<int>{msg::kCsvFileCreated});
}

}  // namespace
}  // namespace odolux
