// The command-line tool: exit status and one-line errors, the check on a real file, the
// exports byte for byte as the trip list writes them, and a logbook left as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "data/CEreignis.h"
#include "data/CFahrer.h"
#include "data/CFahrt.h"
#include "data/LegacyLogbook.h"
#include "data/Password.h"
#include "output/LogbookReport.h"
#include "output/PdfWriter.h"
#include "output/TripExportCommands.h"
#include "support/LogbookFixture.h"
#include "support/RunCommand.h"

namespace odolux {
namespace {

// SetUp makes two logbooks. The password is stored while the first one is the logbook ctx works
// on. The second Create then moves ctx to path, so Enter, PlantGap and the later ctx.files calls
// all act on the unprotected logbook.
class CommandLineTest : public test::LogbookFixture {
 protected:
  void SetUp() override {
    protectedPath = Create(false, "K-PW 1");
    ctx.options.SetText(OptionKey::kPassword, HashPassword("Geheim"));
    path = Create(false);
    // Entered on 15 December 2026, at most five days after the trips.
    Enter({{"Bonn", 250, Date{10, 12, 2026}}, {"Köln", 250, Date{11, 12, 2026}}});
  }

  // The file is written in binary and overwrites any file of the same name. The full path is
  // returned for use as a tool argument.
  std::string WriteFile(const std::string& name, const std::string& content) {
    std::ofstream(dir.File(name), std::ios::binary) << content;
    return dir.File(name);
  }

  // Moves the second trip 10 km on in the file, behind the program's back.
  void PlantGap() {
    // The change is written through the record directly, not through the document, so the change
    // journal has no entry for it. That is why the check below also reports journal-disagrees.
    CFahrt trip(ctx.files.LogbookFile);
    ASSERT_TRUE(trip.ReadById(IdAt(1)));
    trip.startOdometer += 100;
    ASSERT_TRUE(trip.Update());
  }

  // path is the unprotected logbook with the two trips entered in SetUp. protectedPath is empty
  // except for its password.
  std::string path, protectedPath;
};

// Every case must end with kExitError, exactly one error line that starts with "odolux: ", and
// nothing on standard output.
TEST_F(CommandLineTest, ErrorsEndWithStatusTwoAndOneLine) {
  // A .km2 name holding CSV text: the file opens, but it is not a logbook.
  const std::string notALogbook = WriteFile("liste.km2", "Datum;Ziel\n");
  const std::string wrong = WriteFile("falsch.txt", "geheim1\n");
  // A pipe without a writer is refused at once, never waited for.
  const std::string pipe = dir.File("pipe.km2"), oldPipe = dir.File("pipe.km");
  // One pipe has the new extension and one the old. The old-format pipe goes to convert, and the
  // others go to every reading command. Nothing ever writes to them, so a tool that tried to read
  // one would hang.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(oldPipe.c_str(), 0600), 0);
  // A password pipe that holds a line: read, it would pass; it is refused like any pipe.
  const std::string passwordPipe = dir.File("kennwort.pipe");
  ASSERT_EQ(::mkfifo(passwordPipe.c_str(), 0600), 0);
  // Opening read-write and non-blocking does not wait for a reader, and it keeps the pipe open so
  // the written line stays in it. The password file is then refused for being a pipe, whatever it
  // holds.
  const int pipeEnd = ::open(passwordPipe.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(pipeEnd, 0);
  ASSERT_EQ(::write(pipeEnd, "geheim\n", 7), 7);
  struct Case {
    std::vector<std::string> args;
    const char* says;  // part of the error line
  };
  const Case cases[] = {
      {{"check", dir.File("fehlt.km2")}, "Fahrtenbuchdatei konnte nicht geöffnet werden"},
      {{"info", notALogbook}, "Die angegebene Datei ist keine Fahrtenbuchdatei"},
      {{"info", protectedPath, "--password-file", wrong}, "Das Kennwort ist nicht korrekt"},
      {{"check", protectedPath}, "Kennwort geschützt"},
      {{"info", path, "--password-file", dir.File("keine.txt")}, "Kennwortdatei"},
      {{"info", protectedPath, "--password-file", passwordPipe}, "Kennwortdatei"},
      {{"check", path, "--period", "2025-13"}, "unbekannter Zeitraum '2025-13'"},
      {{"check", path, "--late-days", "7x"}, "--late-days"},
      {{"check", path, "--format", "csv"}, "unbekanntes Format"},
      {{"check", path, "--landscape"}, "unbekannte Option --landscape"},
      {{"print", path}, "--out"},
      {{"check"}, "Fahrtenbuchdatei fehlt"},
      {{"export", "csv", path}, "--out"},
      {{"report", "speed", path}, "unbekannte Auswertung"},
      {{"convert", path}, "keine Datei im älteren Format"},
      {{"drucken", path}, "unbekannter Befehl"},
      {{}, "Befehl fehlt"},
      {{"info", pipe}, "keine Fahrtenbuchdatei"},
      {{"check", pipe}, "keine Fahrtenbuchdatei"},
      {{"export", "csv", pipe, "--out", dir.File("x.csv")}, "keine Fahrtenbuchdatei"},
      {{"print", pipe, "--out", dir.File("x.pdf")}, "keine Fahrtenbuchdatei"},
      {{"report", "stats", pipe}, "keine Fahrtenbuchdatei"},
      {{"convert", oldPipe}, "Dateifehler"},
  };
  // The trace names the arguments of the failing case in the test output.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const ToolRun r = Tool(c.args);
    EXPECT_EQ(r.status, kExitError);
    // rfind at position 0 checks that the text starts with the prefix.
    EXPECT_EQ(r.err.rfind("odolux: ", 0), 0u) << r.err;
    // The only newline is the last character, so the error is a single line.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  ::close(pipeEnd);
}

// The file holds "geheim" with CRLF while the stored hash is of "Geheim". The tool is expected to
// drop the line ending and accept this difference in case.
TEST_F(CommandLineTest, TheRightPasswordOpensAProtectedLogbook) {
  const ToolRun r =
      Tool({"info", protectedPath, "--password-file", WriteFile("pw.txt", "geheim\r\n")});
  EXPECT_EQ(r.status, kExitSuccess) << r.err;
  EXPECT_NE(r.out.find("Fahrzeug: VW K-PW 1"), std::string::npos) << r.out;
}

// A sound logbook exits with kExitSuccess and one summary line. After a planted gap, the check
// exits with kExitFindings and lists each finding.
TEST_F(CommandLineTest, CheckGivesStatusZeroForASoundLogbookAndOneForFindings) {
  ToolRun r = Tool({"check", path});
  EXPECT_EQ(r.status, kExitSuccess) << r.out << r.err;
  EXPECT_EQ(r.out, "Keine Befunde: " + path + "\n");

  PlantGap();
  r = Tool({"check", path});
  EXPECT_EQ(r.status, kExitFindings) << r.err;
  // The finding line gives the trip as "Fahrt 1", the same index as IdAt(1), with its date, its id
  // and its kind in brackets.
  EXPECT_NE(r.out.find("Fahrt 1 vom 11.12.2026 (Id " + std::to_string(IdAt(1)) +
                       ") [odometer-gap]: Lücke im Kilometerstand"),
            std::string::npos)
      << r.out;
  // The gap was planted behind the change journal's back: the check says so as well.
  EXPECT_NE(r.out.find("Fahrt 1 vom 11.12.2026 (Id " + std::to_string(IdAt(1)) +
                       ") [journal-disagrees]: "),
            std::string::npos)
      << r.out;
  // Two findings: the odometer gap and the disagreement with the journal.
  EXPECT_NE(r.out.find("2 Befunde: "), std::string::npos) << r.out;

  // In JSON the kind is the same word as in brackets, and the date is written year-month-day.
  r = Tool({"check", path, "--format", "json"});
  EXPECT_EQ(r.status, kExitFindings);
  EXPECT_NE(r.out.find("\"kind\": \"odometer-gap\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"date\": \"2026-12-11\""), std::string::npos) << r.out;

  // Outside the period the gap is not looked at.
  EXPECT_EQ(Tool({"check", path, "--period", "2026-11"}).status, kExitSuccess);
}

// The planted gap gives the opened logbook something it could store. Write permission is then
// removed, so any write attempt by the tool would fail.
TEST_F(CommandLineTest, ReadingLeavesTheLogbookAsItWasEvenWithoutWriteAccess) {
  // The stored current odometer no longer matches the last trip: the program would store it
  // on opening, the tool must not.
  PlantGap();
  // The bytes are taken after PlantGap, so only the tool's own writes could change them.
  const std::vector<std::uint8_t> before = FileBytes();
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"info", path}, {"check", path}, {"report", "stats", path}}) {
    SCOPED_TRACE(args[0]);
    const ToolRun r = Tool(args);
    // check may end with findings, so the test only rules out an error status.
    EXPECT_NE(r.status, kExitError) << r.err;
  }
  ::chmod(path.c_str(), 0644);
  // Permissions are restored first so the fixture can still reach the file. Equal bytes show that
  // no command wrote anything.
  EXPECT_EQ(FileBytes(), before);
}

TEST_F(CommandLineTest, DamagedBlocksAreStructuralFindings) {
  {
    // Appending 256 bytes adds one block at the end of the file. One byte is not zero, so the
    // block counts as free but not empty.
    std::ofstream file(path, std::ios::binary | std::ios::app);
    std::string block(256, '\0');
    block[100] = 'x';  // a free block that holds data
    file << block;
  }
  const ToolRun r = Tool({"check", path});
  EXPECT_EQ(r.status, kExitFindings) << r.err;
  // The damage is tied to the file, not to a trip, so it appears under "Datei".
  EXPECT_NE(r.out.find("Datei [structure]: Der freie Block"), std::string::npos) << r.out;
}

// One damaged frame byte: no command presents what it read as the whole logbook. Each tells
// the incomplete read on the error stream, in words, and ends with status 2; the check still
// shows its findings first.
TEST_F(CommandLineTest, AnIncompleteReadEndsEveryCommandWithStatusTwo) {
  {
    // The trip's first block is at FirstBlock() times 256 bytes. The byte after its start is
    // changed and the whole file is rewritten.
    CFahrt trip(ctx.files.LogbookFile);
    ASSERT_TRUE(trip.ReadById(IdAt(0)));
    auto bytes = FileBytes();
    bytes.at(trip.FirstBlock() * 256 + 1) = 1;  // its start looks like a run middle
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  // These are all the commands that read the whole logbook; each must refuse to present a partial
  // read.
  const std::vector<std::vector<std::string>> commands = {
      {"info", path},
      {"check", path},
      {"report", "stats", path},
      {"export", "csv", path, "--out", dir.File("x.csv")},
      {"print", path, "--out", dir.File("x.pdf")},
  };
  for (const auto& args : commands) {
    SCOPED_TRACE(args[0]);
    const ToolRun r = Tool(args);
    // Even check, which still prints its findings, must end with status 2.
    EXPECT_EQ(r.status, kExitError) << r.out;
    EXPECT_NE(r.err.find("nicht vollständig gelesen"), std::string::npos) << r.err;
    // The count of damaged blocks and the file path are part of the single error line.
    EXPECT_NE(r.err.find(": 1 Block beschädigt: " + path), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    if (args[0] == "check") {
      EXPECT_NE(r.out.find("Datei [structure]"), std::string::npos) << r.out;
    }
  }
  // Neither the export nor the printout leaves a file behind after an incomplete read.
  EXPECT_FALSE(std::filesystem::exists(dir.File("x.csv")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("x.pdf")));
}

TEST_F(CommandLineTest, ExportsWriteTheBytesOfTheTripListsCommands) {
  // The second period starts on 11 December, so it drops the first trip, dated 10 December.
  const std::vector<std::pair<std::string, CZeitraum>> periods = {
      {"all", CZeitraum(true, Date{}, Date{})},
      {"2026-12-11..2026-12-31", CZeitraum(false, Date{11, 12, 2026}, Date{31, 12, 2026})}};
  for (std::size_t i = 0; i < periods.size(); ++i) {
    const auto& [text, period] = periods[i];
    SCOPED_TRACE(text);
    // Separate folders per period and per side keep the files of the tool and of the view from
    // overwriting each other.
    const std::string tool = dir.File("tool-" + std::to_string(i));
    const std::string view = dir.File("view-" + std::to_string(i));
    std::filesystem::create_directories(tool);
    std::filesystem::create_directories(view);

    ASSERT_EQ(Tool({"export", "csv", path, "--out", tool + "/f.csv", "--period", text}).status,
              kExitSuccess);
    // The save path is queued on the scripted interaction before the view's command runs.
    ui.savePaths.push_back(view + "/f.csv");
    ASSERT_TRUE(CsvExportCommand(ctx, period));
    // The tool's CSV must equal the trip list's CSV byte for byte.
    EXPECT_EQ(test::ReadFileBytes(tool + "/f.csv"), test::ReadFileBytes(view + "/f.csv"));

    ASSERT_EQ(Tool({"export", "gdpdu", path, "--out", tool, "--period", text}).status,
              kExitSuccess);
    // Only the CSV path is given to the view. Its index.xml and DTD are expected next to it, in
    // the same folder.
    ui.savePaths.push_back(view + "/fahrten.csv");
    ASSERT_TRUE(GdpduExportCommand(ctx, period));
    for (const char* name : {"fahrten.csv", "index.xml", "gdpdu-01-08-2002.dtd"}) {
      SCOPED_TRACE(name);
      const auto bytes = test::ReadFileBytes(tool + "/" + name);
      // Two empty files would also be equal, so each file must have content as well.
      EXPECT_FALSE(bytes.empty());
      EXPECT_EQ(bytes, test::ReadFileBytes(view + "/" + name));
    }
  }
}

TEST_F(CommandLineTest, PrintWritesThePdfOfTheTripListsPrintCommand) {
  const std::vector<std::pair<std::string, CZeitraum>> periods = {
      {"all", CZeitraum(true, Date{}, Date{})},
      {"2026-12-11..2026-12-31", CZeitraum(false, Date{11, 12, 2026}, Date{31, 12, 2026})}};
  for (const auto& [text, period] : periods) {
    // The report is laid out once per period, and this fills both the portrait and the landscape
    // print documents saved below.
    LayOutLogbookReport(ctx, period, VisibleTripListColumns(ctx.options));
    for (const bool landscape : {false, true}) {
      SCOPED_TRACE(text + (landscape ? " landscape" : " portrait"));
      std::vector<std::string> args = {"print",    path, "--out", dir.File("tool.pdf"),
                                       "--period", text};
      if (landscape) args.push_back("--landscape");
      const ToolRun r = Tool(args);
      ASSERT_EQ(r.status, kExitSuccess) << r.err;
      ASSERT_TRUE(SavePrintDocumentAsPdf(landscape ? ctx.printLandscape : ctx.printPortrait,
                                         landscape, dir.File("view.pdf")));
      const auto bytes = test::ReadFileBytes(dir.File("tool.pdf"));
      // The file starts with the PDF header for version 1.4.
      EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "%PDF-1.4");
      // Two separately written PDFs can only match byte for byte if nothing that differs between
      // runs goes into the output.
      EXPECT_EQ(bytes, test::ReadFileBytes(dir.File("view.pdf")));
    }
  }
  // No trip falls in 2025, so print fails with "keine Fahrten" and writes no file.
  const ToolRun empty = Tool({"print", path, "--out", dir.File("leer.pdf"), "--period", "2025"});
  EXPECT_EQ(empty.status, kExitError);
  EXPECT_NE(empty.err.find("keine Fahrten"), std::string::npos) << empty.err;
  EXPECT_FALSE(std::filesystem::exists(dir.File("leer.pdf")));
}

TEST_F(CommandLineTest, ReportsTheStatisticsAsCsvAndJson) {
  // The December row shows four amounts, quoted and with a decimal comma, and ends in CRLF like
  // every CSV row.
  ToolRun r = Tool({"report", "stats", path, "--format", "csv", "--period", "2026"});
  ASSERT_EQ(r.status, kExitSuccess) << r.err;
  // 50 km of business trips in December.
  EXPECT_NE(r.out.find("\"Dezember\";\"50,0\";\"0,0\";\"0,0\";\"50,0\"\r\n"), std::string::npos)
      << r.out;
  // With --net the cost report still gives a JSON object with a sections list.
  r = Tool({"report", "costs", path, "--format", "json", "--net"});
  ASSERT_EQ(r.status, kExitSuccess) << r.err;
  EXPECT_EQ(r.out.rfind("{", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("\"sections\""), std::string::npos);
}

TEST_F(CommandLineTest, ConvertNamesTheNewLogbook) {
  // The old-format file has two options and one trip row, enough for convert to produce a readable
  // logbook.
  LegacyFileWriter w;
  w.Row("OPTION", {"1", "-1", "HERSTELLER", "Opel"});
  w.Row("OPTION", {"2", "-1", "KENNZEICHEN", "D-XY 77"});
  w.Row("FAHRT", {"40", "-1", "", "0", "Köln|Ring 1", "Bonn|Markt 2", "", "Kunde", "10", "12345",
                  "1000000", "2012-03-01", "", "08:00 Uhr", "09:15 Uhr", "0"});
  const std::string old = WriteFile("alt.km", w.Content());
  ToolRun r = Tool({"convert", old});
  EXPECT_EQ(r.status, kExitSuccess) << r.err;
  // The tool prints two lines: the new logbook's path, then the path the original was moved to.
  EXPECT_EQ(r.out, dir.File("alt.km2") + "\n" + dir.File("alt.km.old") + "\n");
  EXPECT_TRUE(std::filesystem::exists(dir.File("alt.km.old")));
  // The converted logbook must open with the tool.
  EXPECT_EQ(Tool({"info", dir.File("alt.km2")}).status, kExitSuccess);
  // A second file of the same name: the first original stays, the tool names the free name.
  WriteFile("alt.km", w.Content());
  r = Tool({"convert", old});
  EXPECT_EQ(r.status, kExitSuccess) << r.err;
  // alt.km2 and alt.km.old are already taken, so the second run picks alt2.km2 and alt.km.1.old.
  EXPECT_EQ(r.out, dir.File("alt2.km2") + "\n" + dir.File("alt.km.1.old") + "\n");
  // The first original is kept, not overwritten.
  EXPECT_TRUE(std::filesystem::exists(dir.File("alt.km.old")));
}

// The GDPdU export creates its folder with all parents; a CSV file into a missing folder is an
// error told in German words, the system's text only as a detail.
TEST_F(CommandLineTest, ExportFoldersAreCreatedAndMissingOnesNamedInGerman) {
  // Three missing folder levels are created by the GDPdU export.
  const std::string deep = dir.File("neu/pruefung/2026");
  ToolRun r = Tool({"export", "gdpdu", path, "--out", deep});
  ASSERT_EQ(r.status, kExitSuccess) << r.err;
  for (const char* name : {"fahrten.csv", "index.xml", "gdpdu-01-08-2002.dtd"}) {
    EXPECT_TRUE(std::filesystem::is_regular_file(deep + "/" + name)) << name;
  }
  r = Tool({"info", dir.File("fehlt.km2")});
  EXPECT_EQ(r.status, kExitError);
  EXPECT_NE(r.err.find("Datei oder Ordner nicht gefunden"), std::string::npos) << r.err;
  r = Tool({"export", "csv", path, "--out", dir.File("fehlt/fahrten.csv")});
  EXPECT_EQ(r.status, kExitError);
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  // The German text comes first and the system's own message follows in parentheses, here the one
  // for a missing entry.
  EXPECT_NE(
      r.err.find("Datei oder Ordner nicht gefunden (" + std::string(std::strerror(ENOENT)) + ")"),
      std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find(dir.File("fehlt/fahrten.csv")), std::string::npos) << r.err;
  // The printed logbook into a missing folder names the cause the same way.
  r = Tool({"print", path, "--out", dir.File("fehlt/bericht.pdf")});
  EXPECT_EQ(r.status, kExitError);
  EXPECT_NE(r.err.find("Datei oder Ordner nicht gefunden"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(dir.File("fehlt/bericht.pdf")), std::string::npos) << r.err;
  // A file where the folder should be cannot become a folder.
  WriteFile("datei", "x");
  // "datei" is a regular file, so no folder can be created beneath it.
  r = Tool({"export", "gdpdu", path, "--out", dir.File("datei/unter")});
  EXPECT_EQ(r.status, kExitError);
  EXPECT_NE(r.err.find("Der Ordner kann nicht angelegt werden"), std::string::npos) << r.err;
}

// A logbook that another copy of the program holds locked is reported as in use, with or
// without a password, not as a password that cannot be read.
TEST_F(CommandLineTest, ALogbookHeldByAnotherProgramIsReportedAsInUse) {
  // The test locks the file through the real file system. These locks belong to the open file
  // description, so a handle opened here conflicts with the tool's own handle even inside the same
  // process.
  auto& fs = platform::SystemRecordFileSystem();
  for (const std::string& held : {path, protectedPath}) {
    SCOPED_TRACE(held);
    const auto holder = fs.Open(held);
    // The locked range starts at byte 256 and is 1 MiB long. The tool's lock on the file must
    // overlap it.
    ASSERT_EQ(fs.TryLock(holder, 256, 1 << 20), platform::RecordFileSystem::LockResult::Locked);
    const ToolRun r = Tool({"info", held});
    // Closing releases the lock before the result is checked and before the next file is locked.
    fs.Close(holder);
    EXPECT_EQ(r.status, kExitError);
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_NE(r.err.find("von einem anderen Programm benutzt"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(held), std::string::npos) << r.err;
    // Even the protected logbook gets only the in-use message, with nothing about its password.
    EXPECT_EQ(r.err.find("Kennwort"), std::string::npos) << r.err;
  }
  // Once the lock is released, the same call succeeds.
  EXPECT_EQ(Tool({"info", path}).status, kExitSuccess);
}

// The cost report in its three forms, read back by a CSV and a JSON parser: the monthly table
// has one row per group and one totals row, each amount under its month; JSON carries the
// amounts and the kilometres driven as numbers and names the unit once per section.
TEST_F(CommandLineTest, TheCostReportReadsBackAsCsvAndJson) {
  // An id of 0 means no group named "Werkstatt" was found.
  std::uint32_t workshop = 0;
  for (const CGruppenItem& g : ctx.document.groups.Items()) {
    if (g.name == "Werkstatt") workshop = g.id;
  }
  ASSERT_NE(workshop, 0u);
  // Amounts are in cents: 1,234.56 plus 10.50 gives 1,245.06, both in March 2026.
  for (const auto& [day, cents] : {std::pair{3, 123456}, std::pair{20, 1050}}) {
    CEreignis receipt(ctx.files.LogbookFile);
    receipt.groupId = static_cast<int>(workshop);
    receipt.date = {day, 3, 2026};
    receipt.amountGross = cents;
    ASSERT_TRUE(receipt.Append(true));
  }
  const std::vector<std::string> report = {"report", "costs", path, "--period", "2026"};

  // The plain-text form of the report, with the default format.
  ToolRun text = Tool({report[0], report[1], report[2], report[3], report[4]});
  ASSERT_EQ(text.status, kExitSuccess) << text.err;
  // The monthly totals row is one line: "Gesamt", the March total and the year's total.
  std::istringstream lines(text.out);
  int totalLines = 0;
  for (std::string line; std::getline(lines, line);) {
    // The row must start with "Gesamt" and show the amount at two different places, the March
    // column and the year total, so both sit on one line.
    if (line.rfind("  Gesamt ", 0) == 0 && line.find("1.245,06") != line.rfind("1.245,06")) {
      ++totalLines;
    }
  }
  EXPECT_EQ(totalLines, 1) << text.out;

  auto args = report;
  args.insert(args.end(), {"--format", "csv"});
  const ToolRun csv = Tool(args);
  ASSERT_EQ(csv.status, kExitSuccess) << csv.err;
  const std::string csvFile = WriteFile("kosten.csv", csv.out);
  // A monthly row has 15 cells: the section name, the group, twelve months and the total at index
  // 14. Only those rows are kept and indexed by group.
  const std::string csvScript = WriteFile(
      "read_csv_report.py",
      "import csv, sys\n"
      "rows = list(csv.reader(open(sys.argv[1], encoding='utf-8', newline=''), delimiter=';'))\n"
      "monthly = [r for r in rows if len(r) > 1 and r[1] in ('Gruppe', 'Werkstatt', 'Gesamt')\n"
      "           and len(r) == 15]\n"
      "assert [r[1] for r in monthly][0] == 'Gruppe', monthly\n"
      "header, rows = monthly[0], {r[1]: r for r in monthly[1:]}\n"
      "march = header.index('Mär')\n"
      "print(rows['Werkstatt'][march], rows['Gesamt'][march], rows['Gesamt'][14])\n");
  // RunCommand returns the exit status and the standard output, and python3 must be on the path.
  auto [csvStatus, csvOut] = test::RunCommand("python3 '" + csvScript + "' '" + csvFile + "'");
  EXPECT_EQ(csvStatus, 0) << csvOut << csv.out;
  // All three cells read 1.245,06 with the German separators.
  EXPECT_EQ(csvOut, "1.245,06 1.245,06 1.245,06\n") << csv.out;

  args = report;
  args.insert(args.end(), {"--format", "json"});
  const ToolRun json = Tool(args);
  ASSERT_EQ(json.status, kExitSuccess) << json.err;
  const std::string jsonFile = WriteFile("kosten.json", json.out);
  // Monthly rows are objects keyed by column name. A month with no cost is null, and every amount
  // is a float. The section units must be in this order.
  const std::string jsonScript = WriteFile(
      "read_json_report.py",
      "import json, sys\n"
      "doc = json.load(open(sys.argv[1], encoding='utf-8'))\n"
      "monthly = [s for s in doc['sections'] if 'columns' in s][0]\n"
      "assert [s['unit'] for s in doc['sections']] == ['EUR', 'km', 'EUR', 'EUR'], doc\n"
      "km = [r for r in doc['sections'][1]['rows'] if len(r) > 1]\n"
      "assert len(km) == 4 and all(isinstance(r[1], (int, float)) for r in km), km\n"
      "rows = {r['Gruppe']: r for r in monthly['rows']}\n"
      "w, t = rows['Werkstatt'], rows['Gesamt']\n"
      "assert len(monthly['rows']) == len(rows), monthly\n"
      "assert all(isinstance(w[m], float) or w[m] is None for m in monthly['columns'][1:])\n"
      "print(w['Mär'], w['Jan'], t['Mär'], t['Summe'], type(t['Summe']).__name__)\n");
  auto [jsonStatus, jsonOut] = test::RunCommand("python3 '" + jsonScript + "' '" + jsonFile + "'");
  EXPECT_EQ(jsonStatus, 0) << jsonOut << json.out;
  // January has no cost, so it reads None. The total is printed as a float.
  EXPECT_EQ(jsonOut, "1245.06 None 1245.06 1245.06 float\n") << json.out;
}

// The consumption report in JSON: litres, kilometres and amounts as numbers, each column's unit
// named once.
TEST_F(CommandLineTest, TheConsumptionReportGivesNumbersWithTheirUnits) {
  std::uint32_t fuel = 0;
  for (const CGruppenItem& g : ctx.document.groups.Items()) {
    if (g.name == "Tanken") fuel = g.id;
  }
  ASSERT_NE(fuel, 0u);
  // Quantity 2050 and amount 3895 are printed back as 20.5 L and 38.95 EUR.
  CEreignis receipt(ctx.files.LogbookFile);
  receipt.groupId = static_cast<int>(fuel);
  receipt.date = {11, 12, 2026};
  receipt.quantity = 2050;
  receipt.amountGross = 3895;
  ASSERT_TRUE(receipt.Append(true));
  const ToolRun json =
      Tool({"report", "consumption", path, "--period", "2026", "--format", "json"});
  ASSERT_EQ(json.status, kExitSuccess) << json.err;
  const std::string jsonFile = WriteFile("verbrauch.json", json.out);
  const std::string script =
      WriteFile("read_consumption.py",
                "import json, sys\n"
                "monthly, receipts = json.load(open(sys.argv[1], encoding='utf-8'))['sections']\n"
                "assert monthly['units'] == [None, 'L', 'km', 'L', 'EUR'], monthly\n"
                "december = [r for r in monthly['rows'] if r[0] == 'Dezember'][0]\n"
                "row = [r for r in receipts['rows'] if r[0] == '11.12.2026'][0]\n"
                "assert receipts['units'][3:5] == ['L', 'EUR'], receipts\n"
                "print(december[1], december[2], december[4], row[3], row[4])\n");
  auto [status, out] = test::RunCommand("python3 '" + script + "' '" + jsonFile + "'");
  EXPECT_EQ(status, 0) << out << json.out;
  // December shows 20.5 L, 50 km and 38.95 EUR, and the receipt row repeats its litres and amount.
  EXPECT_EQ(out, "20.5 50 38.95 20.5 38.95\n") << json.out;
}

// The filters of the evaluation views: the statistics for one driver and one cost group, the
// cost report for the deductible or the other groups; read back by a JSON and a CSV parser.
TEST_F(CommandLineTest, TheReportsOfferTheFiltersOfTheViews) {
  std::uint32_t driverIds[2] = {};
  // Each driver gets one of the two trips, so each filter on a driver leaves 25 of the 50 km.
  for (int i = 0; i < 2; ++i) {
    CFahrer driver(ctx.files.LogbookFile);
    driver.name = i == 0 ? "Anna Berg" : "Ben Kurz";
    ASSERT_TRUE(driver.Append(true));
    driverIds[i] = driver.Id();
    CFahrt trip(ctx.files.LogbookFile);
    ASSERT_TRUE(trip.ReadById(IdAt(i)));
    trip.driverId = static_cast<int>(driverIds[i]);
    ASSERT_TRUE(trip.Update());
  }
  // Both receipts are dated December: 100.00 in Werkstatt and 30.00 in Strafzettel, 130 together.
  for (const auto& [name, cents] : {std::pair{"Werkstatt", 10000}, {"Strafzettel", 3000}}) {
    CEreignis receipt(ctx.files.LogbookFile);
    for (const CGruppenItem& g : ctx.document.groups.Items()) {
      if (g.name == name) receipt.groupId = static_cast<int>(g.id);
    }
    ASSERT_NE(receipt.groupId, 0) << name;
    receipt.date = {5, 12, 2026};
    receipt.amountGross = cents;
    ASSERT_TRUE(receipt.Append(true));
  }
  // Business km of the trip type split, the December costs of the series, the groups of the
  // cost split and the December km of the monthly table.
  const std::string stats =
      WriteFile("read_stats.py",
                "import json, sys\n"
                "s = json.load(open(sys.argv[1], encoding='utf-8'))['sections']\n"
                "types, split, series, km = s\n"
                "assert series['unit'] == 'EUR' and km['unit'] == 'km', s\n"
                "business = dict(r for r in types['rows'] if len(r) == 2)['Geschäftlich']\n"
                "december = [r for r in series['rows'] if r['Monat'] == 'Dezember'][0]\n"
                "groups = [r[0] for r in split['rows'] if len(r) == 2 and r[0] != 'Gesamt']\n"
                "month = [r for r in km['rows'] if r['Monat'] == 'Dezember'][0]\n"
                "print(business, december[series['columns'][1]], ','.join(groups), month['km'])\n");
  const std::string costs = WriteFile(
      "read_costs.py",
      "import csv, sys\n"
      "rows = list(csv.reader(open(sys.argv[1], encoding='utf-8', newline=''), delimiter=';'))\n"
      "print(','.join(r[1] for r in rows if len(r) == 15 and r[1] not in ('Gruppe', 'Gesamt')))\n");
  struct Case {
    std::vector<std::string> options;
    const char* script;
    const char* format;
    const char* reads;
  };
  // The driver and group names are matched whatever their case. The cost CSV lists every group,
  // even one with no receipt, and Strafzettel is the only non-deductible group.
  const Case cases[] = {
      {{"stats"}, stats.c_str(), "json", "50 130 Werkstatt,Strafzettel 50\n"},
      {{"stats", "--driver", "anna berg", "--group", "WERKSTATT"},
       stats.c_str(),
       "json",
       "25 100 Werkstatt 25\n"},
      {{"stats", "--driver", "Ben Kurz"},
       stats.c_str(),
       "json",
       "25 130 Werkstatt,Strafzettel 25\n"},
      {{"costs"},
       costs.c_str(),
       "csv",
       "Tanken,Werkstatt,Versicherung,Steuern,Parken,Strafzettel,"
       "Sonstiges,Pflege/Waschstrasse,TÜV/Zulassung,Leasing,Abschreibung\n"},
      {{"costs", "--deductible"},
       costs.c_str(),
       "csv",
       "Tanken,Werkstatt,Versicherung,Steuern,Parken,Sonstiges,Pflege/Waschstrasse,"
       "TÜV/Zulassung,Leasing,Abschreibung\n"},
      {{"costs", "--non-deductible"}, costs.c_str(), "csv", "Strafzettel\n"},
  };
  for (const Case& c : cases) {
    // The report name comes first, then the path and the format, then the case's filter options.
    std::vector<std::string> args = {"report", c.options[0], path, "--format", c.format};
    args.insert(args.end(), c.options.begin() + 1, c.options.end());
    SCOPED_TRACE(testing::PrintToString(args));
    const ToolRun r = Tool(args);
    ASSERT_EQ(r.status, kExitSuccess) << r.err;
    const std::string file = WriteFile("report.out", r.out);
    auto [status, out] = test::RunCommand(std::string("python3 '") + c.script + "' '" + file + "'");
    EXPECT_EQ(status, 0) << out << r.out;
    EXPECT_EQ(out, c.reads) << r.out;
  }

  // Each error is an unknown name or an option that does not belong to this report. The two
  // deductibility options cannot be used together.
  const std::pair<std::vector<std::string>, const char*> errors[] = {
      {{"stats", "--driver", "Otto"}, "unbekannter Fahrer 'Otto' (Fahrer im Fahrtenbuch: "},
      {{"stats", "--group", "Maut"}, "unbekannte Kostengruppe 'Maut'"},
      {{"costs", "--driver", "Anna Berg"}, "--driver gilt nur für report stats"},
      {{"consumption", "--group", "Tanken"}, "--group gilt nur für report stats"},
      {{"stats", "--deductible"}, "--deductible gilt nur für report costs"},
      {{"costs", "--deductible", "--non-deductible"}, "schließen sich aus"},
  };
  for (const auto& [options, says] : errors) {
    std::vector<std::string> args = {"report", options[0], path};
    args.insert(args.end(), options.begin() + 1, options.end());
    const ToolRun r = Tool(args);
    EXPECT_EQ(r.status, kExitError) << r.out;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_NE(r.err.find(says), std::string::npos) << r.err;
  }
}

// Help, with or without a command, goes to standard output with status 0 and nothing on standard
// error.
TEST_F(CommandLineTest, HelpGoesToStandardOutput) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"check", "--help"}, {"print", "--help"}}) {
    const ToolRun r = Tool(args);
    EXPECT_EQ(r.status, kExitSuccess);
    EXPECT_EQ(r.out.rfind("Aufruf: odolux", 0), 0u) << r.out;
    EXPECT_EQ(r.err, "");
  }
}

// The change journal from the tool: the trips entered are listed with their action, a trip's
// changes alone with --trip, and a --trip that is no id ends with status 2.
TEST_F(CommandLineTest, TheJournalListsTheChangesAndSaysWhenTheTripIsNoId) {
  const ToolRun all = Tool({"journal", path, "--format", "json"});
  ASSERT_EQ(all.status, 0) << all.err;
  // ReadBack runs the Python expression on the parsed output as d. Each of the two entered trips
  // gives one trip-new row for the field exists.
  EXPECT_EQ(ReadBack(all.out,
                     "print(sum(r[\"action\"] == \"trip-new\" and r[\"field\"] == "
                     "\"exists\" for r in d[\"sections\"][0][\"rows\"]), end=\"\")"),
            "2");
  const std::string trip = std::to_string(IdAt(1));
  const ToolRun one = Tool({"journal", path, "--trip", trip, "--format", "json"});
  ASSERT_EQ(one.status, 0) << one.err;
  // With --trip, every row belongs to that one record, whose id appears as a string.
  EXPECT_EQ(ReadBack(one.out,
                     "print(set(r[\"record\"] for r in d[\"sections\"][0][\"rows\"]), "
                     "end=\"\")"),
            "{'" + trip + "'}");
  // A --trip that is not a number ends with status 2.
  EXPECT_EQ(Tool({"journal", path, "--trip", "x"}).status, kExitError);
}

}  // namespace
}  // namespace odolux
