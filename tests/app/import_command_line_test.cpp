// Trips in from elsewhere through the command-line tool and the draft commands: our own export
// comes back the same after `new --like` and `import`, a completed draft lands as a trip with
// every field, drafts count nowhere, conflicts with the logbook stay out unless agreed, and a
// late import stays late for the tax office.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "app/LogbookAudit.h"
#include "data/CFahrer.h"
#include "ledger/Drafts.h"
#include "ledger/ImportMessages.h"
#include "ledger/TripEntryMessages.h"
#include "ledger/UnattendedTripEntry.h"
#include "support/LogbookFixture.h"

namespace odolux {
namespace {

// Reads the whole file in binary mode, so line endings and every byte come back as written and two
// exports can be compared exactly.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The lines of an export without the Id and the entry-date columns.
std::string WithoutIdAndEntryDate(const std::string& csv) {
  // Splits each line at every ';' without regard to quoting and drops cells 0 and 18, because the
  // copy gets new ids and its own entry dates; for the line "a;b;c" the cells are a, b and c, and
  // the line becomes "b;c".
  std::string out;
  std::istringstream lines(csv);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> cells;
    std::size_t from = 0;
    // Each pass takes the text up to the next ';' and continues after it; the tail is added
    // afterwards, so a line without ';' gives one cell and a trailing ';' gives an empty last
    // cell.
    for (std::size_t at; (at = line.find(';', from)) != std::string::npos; from = at + 1)
      cells.push_back(line.substr(from, at - from));
    cells.push_back(line.substr(from));
    for (std::size_t c = 0; c < cells.size(); ++c) {
      if (c == 0 || c == 18) continue;
      // The separator depends on the position among all cells, not among the kept ones, so
      // dropping the last cell would leave a trailing ';'; both exports are treated alike, so the
      // comparison is unaffected.
      out += cells[c] + (c + 1 < cells.size() ? ";" : "");
    }
    // Every line ends with a newline here, including a last line that had none in the input.
    out += '\n';
  }
  return out;
}

// The logbook fixture extended with helpers that write input files, feed trips through the entry
// dialog hook and build an unattended trip entry over the open document.
class ImportCommandLineTest : public test::LogbookFixture {
 protected:
  std::string WriteFile(const std::string& name, const std::string& content) {
    // The temporary stream is closed at the end of this statement, so the content is on disk
    // before any Tool run reads the returned path.
    std::ofstream(dir.File(name), std::ios::binary) << content;
    return dir.File(name);
  }
  // Enters the trips as the entry dialog would hand them over.
  void EnterTrips(std::deque<TripFields> trips) {
    ui.location = std::make_pair(Place{"Lindenstraße 14", "Köln"}, 120000);
    // The queue is captured by value in a mutable lambda, so each dialog call takes the next trip;
    // returning false on an empty queue ends the entry after the last one, which is how the single
    // NewTrips call below yields all five trips of the first test.
    ui.enterTrip = [trips](TripEntryRequest& r) mutable {
      if (trips.empty()) return false;
      TripFields f = trips.front();
      trips.pop_front();
      // The start odometer always comes from the request, so every trip continues the chain the
      // entry proposes; a driver id of 0 means the driver the dialog proposes.
      f.startOdometer = r.trip.startOdometer;
      f.driverId = f.driverId ? f.driverId : r.trip.driverId;
      // "-" is the marker Trip() sets, meaning the trip starts where the dialog proposes.
      if (f.startPlace == "-") {
        f.startPlace = r.trip.startPlace;
        f.startStreet = r.trip.startStreet;
      }
      // Assigns only the TripFields part of the request's trip, so any other members keep what the
      // dialog put there.
      static_cast<TripFields&>(r.trip) = f;
      return true;
    };
    ctx.Trips().NewTrips();
  }
  // Builds an unattended entry over the open document's ledger, standard trips, receipts, groups
  // and options, with the shell's date format and the clock's today; the draft tests route the
  // dialog hook into it, so its checks decide whether a trip is taken.
  UnattendedTripEntry Unattended() {
    LogbookDocument& d = ctx.document;
    return UnattendedTripEntry(UnattendedEntrySource{
        d.ledger, d.standardTrips, d.receipts, d.groups, ctx.options, ctx.shell.localization,
        ctx.shell.localization.DateFormat(), 0, ',', ctx.shell.clock.Today()});
  }
  static TripFields Trip(Date date, Time from, Time to, const char* destination, int distance,
                         int type = CFahrt::kBusiness, const char* purpose = "Kunde") {
    // A business trip to Markt 1 in the given place; the end date is set only together with an end
    // time, so a trip without times has no end date.
    TripFields f;
    f.startPlace = "-";
    f.startDate = date;
    f.startTime = from;
    f.endTime = to;
    if (!to.IsEmpty()) f.endDate = date;
    f.destinationPlace = destination;
    f.destinationStreet = "Markt 1";
    f.distance = distance;
    f.tripType = type;
    f.purpose = purpose;
    return f;
  }
};

TEST_F(ImportCommandLineTest, OurOwnExportComesBackTheSameInALogbookLikeIt) {
  const std::string path = Create(false);
  // The second driver is appended to the file directly, so the document must be reloaded before
  // the entry knows its id.
  CFahrer second(ctx.files.LogbookFile);
  second.name = "Jonas Becker";
  ASSERT_TRUE(second.Append(true));
  ASSERT_TRUE(ctx.document.Reload());
  // The five trips cover what an export could alter: a route, a note with ';' and umlauts, a
  // private trip of the other driver without places, a trip past midnight with its own start, one
  // over three days, and a purpose and note beginning with '=' and '-'.
  TripFields business = Trip({2, 3, 2026}, {7, 5}, {7, 48}, "Münster", 1423);
  business.route = "A1, A43";
  business.note = "Firma Süd; Herr Groß";
  TripFields privateTrip;  // private without details
  privateTrip.startDate = {2, 3, 2026};
  privateTrip.startTime = {18, 0};
  privateTrip.endTime = {18, 30};
  privateTrip.endDate = {2, 3, 2026};
  privateTrip.distance = 87;
  privateTrip.tripType = CFahrt::kPrivate;
  // A nonzero driver id is kept by EnterTrips instead of the dialog's driver.
  privateTrip.driverId = static_cast<int>(second.Id());
  TripFields overnight =
      Trip({3, 3, 2026}, {23, 30}, {0, 15}, "Düsseldorf", 455, CFahrt::kHomeToWork, "");
  overnight.startPlace = "Brühl";
  overnight.startStreet = "Seestraße 4";
  // Starting at 23:30 and ending at 00:15, the trip needs the next day as end date, since Trip()
  // gave it the start date.
  overnight.endDate = {4, 3, 2026};
  TripFields multiDay = Trip({5, 3, 2026}, {8, 0}, {17, 45}, "Berlin", 5770);
  multiDay.endDate = {7, 3, 2026};
  // Empty times leave the end date empty, a case the per-trip check below covers with its
  // start-date fallback.
  TripFields formula = Trip({8, 3, 2026}, {}, {}, "Bonn", 310, CFahrt::kBusiness, "=Summe");
  formula.note = "-5 % Rabatt";
  EnterTrips({business, privateTrip, overnight, multiDay, formula});
  ASSERT_EQ(ctx.document.ledger.Count(), 5);

  const std::string first = dir.File("first.csv"), again = dir.File("again.csv");
  const std::string copy = dir.File("copy.km2");
  // The original is exported first; `new --like` then makes a fresh logbook from it, which per the
  // last check holds none of its trips.
  ASSERT_EQ(Tool({"export", "csv", path, "--out", first}).status, 0);
  ToolRun r = Tool({"new", copy, "--like", path});
  ASSERT_EQ(r.status, 0) << r.err;
  // The target now exists, and the tool ends with 2 as it does for unusable input in a later test.
  EXPECT_EQ(Tool({"new", copy, "--like", path}).status, 2);  // never replaces a file
  // Importing the export brings the five trips into the copy; comparing both exports without ids
  // and entry dates shows that nothing else changed on the round trip.
  r = Tool({"import", copy, first});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  ASSERT_EQ(Tool({"export", "csv", copy, "--out", again}).status, 0);
  EXPECT_EQ(WithoutIdAndEntryDate(ReadText(again)), WithoutIdAndEntryDate(ReadText(first)));
  // The trips themselves hold what was typed, not what the export made of it for a spreadsheet.
  const std::vector<TripEntry> typed = ctx.document.ledger.Entries();
  ASSERT_TRUE(ctx.document.Open(copy, false));
  ASSERT_EQ(ctx.document.ledger.Count(), 5);
  // Trips are paired by position, so this relies on the copy keeping the original order.
  for (std::size_t i = 0; i < typed.size(); ++i) {
    const TripEntry& a = typed[i];
    const TripEntry& b = ctx.document.ledger.Entries()[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(b.purpose, a.purpose);
    EXPECT_EQ(b.note, a.note);
    EXPECT_EQ(b.route, a.route);
    EXPECT_TRUE(b.start.SameAs(a.start) && b.destination.SameAs(a.destination));
    EXPECT_EQ(b.type, a.type);
    // The entry gives a trip on one day its start date as end date, or none without times.
    EXPECT_EQ(b.endDate.IsEmpty() ? b.startDate : b.endDate,
              a.endDate.IsEmpty() ? a.startDate : a.endDate);
    EXPECT_EQ(b.returnTrip, a.returnTrip);
  }
  // Nothing of the vehicle's trips came along with `new --like`: a second import doubles none.
  r = Tool({"import", copy, first, "--dry-run"});
  EXPECT_EQ(r.status, 1);
}

TEST_F(ImportCommandLineTest, ACompletedDraftLandsAsATripWithEveryField) {
  const std::string path = Create(false);
  // One earlier trip of 250 ends the chain at 120250, which the CSV row below gives as 12.025,0.
  EnterTrips({Trip({10, 12, 2026}, {8, 0}, {8, 40}, "Bonn", 250)});
  // No trip type: a draft.
  const std::string csv =
      WriteFile("d.csv",
                "Datum;Abfahrt;Ankunft;Start;Start-Strasse;Ziel;Ziel-Strasse;Strecke;Zweck;"
                "Notizen;Route;Anfangsstand KM\n"
                "11.12.2026;09:10;09:55;Bonn;Markt 1;Aachen;Dom 2;63,5;Aufmaß;Herr Groß;A4;"
                "12.025,0\n");
  // Without a Typ column the row cannot become a trip, yet the import ends with 0 and keeps it as
  // a draft; "63,5" and "12.025,0" use a decimal comma and a thousands point and are read as 635
  // and 120250.
  ToolRun r = Tool({"import", path, csv});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  DraftList drafts;
  drafts.Load(ctx.files.LogbookFile);
  ASSERT_EQ(drafts.Count(), 1);
  const DraftItem draft = drafts.Items()[0];
  // Only the trip type is missing; places, times, distance and odometer all came from the row.
  EXPECT_EQ(MissingInDraft(draft), std::vector<int>{msg::kMissingTripType});

  UnattendedTripEntry entry = Unattended();
  std::vector<std::string> startsShown;
  // The hook stands in for the driver: it records which start the dialog showed, sets the type
  // chosen and leaves the decision to the unattended entry.
  ui.enterTrip = [&](TripEntryRequest& request) {
    startsShown.push_back(request.trip.startPlace);
    request.trip.tripType = CFahrt::kBusiness;  // what the driver chose
    return entry.EnterTrip(request);
  };
  // result.added holds the ids of the stored trips; exactly one means the draft passed the entry's
  // checks.
  const TripCommandResult result = CompleteDraft(ctx.TripContext(), draft.id);
  ASSERT_EQ(result.added.size(), 1u);
  EXPECT_EQ(startsShown, std::vector<std::string>{"Bonn"});

  // Read back from the file by id, so the checks see what was written and not only the document's
  // copy.
  CFahrt stored(ctx.files.LogbookFile);
  ASSERT_TRUE(stored.ReadById(result.added[0]));
  EXPECT_EQ(stored.startDate, (Date{11, 12, 2026}));
  EXPECT_EQ(stored.startTime, (Time{9, 10}));
  EXPECT_EQ(stored.endTime, (Time{9, 55}));
  EXPECT_EQ(stored.endDate, (Date{11, 12, 2026}));
  EXPECT_EQ(stored.startPlace, "Bonn");
  EXPECT_EQ(stored.startStreet, "Markt 1");
  EXPECT_EQ(stored.destinationPlace, "Aachen");
  EXPECT_EQ(stored.destinationStreet, "Dom 2");
  EXPECT_EQ(stored.route, "A4");
  EXPECT_EQ(stored.purpose, "Aufmaß");
  EXPECT_EQ(stored.note, "Herr Groß");
  // 63,5 in the row is stored as 635.
  EXPECT_EQ(stored.distance, 635);
  EXPECT_EQ(stored.startOdometer, 120250);  // the chain's end
  EXPECT_EQ(stored.tripType, CFahrt::kBusiness);
  // The row names no driver, so the document's first driver is used.
  EXPECT_EQ(stored.driverId, static_cast<int>(ctx.document.drivers.IdAt(0)));
  // The day of completion, not the trip's own date of 11.12.2026.
  EXPECT_EQ(stored.entryDate, (Date{15, 12, 2026}));  // the day it was completed
  EXPECT_GE(stored.destinationSymbol, 0);
  EXPECT_EQ(ctx.document.ledger.EntryOfId(stored.Id()).dayNumber, 1);
  // Completing also learned the Bonn to Aachen pair with its streets as a standard trip.
  EXPECT_GE(ctx.document.standardTrips.FindByPlaces({"Markt 1", "Bonn"}, {"Dom 2", "Aachen"}), 0);
  // The current odometer moves to the new end of the chain: 120250 + 635 = 120885.
  EXPECT_EQ(ctx.options.GetNumber(OptionKey::kCurrentOdometer), 120885);
  // Rebuild re-reads the list, and the completed draft is no longer in it.
  drafts.Rebuild();
  EXPECT_EQ(drafts.Count(), 0);
}

TEST_F(ImportCommandLineTest, ADraftTheEntryRefusesStaysADraft) {
  const std::string path = Create(false);
  EnterTrips({Trip({10, 12, 2026}, {8, 0}, {8, 40}, "Bonn", 250)});
  DraftFields early;
  // 9.12 lies before the existing trip of 10.12, so the entry's date check has to refuse it.
  early.startDate = {9, 12, 2026};  // before the last trip
  early.startPlace = "Bonn";
  early.destinationPlace = "Köln";
  early.distance = 300;
  // With the type known, only the date stands in the way.
  early.typeKnown = true;
  std::uint32_t id = 0;
  ASSERT_TRUE(StoreDraft(ctx.files.LogbookFile, early, &id));
  UnattendedTripEntry entry = Unattended();
  ui.enterTrip = [&](TripEntryRequest& request) { return entry.EnterTrip(request); };
  // No trip is added; the reason for the refusal stays with the entry object and is checked next.
  EXPECT_TRUE(CompleteDraft(ctx.TripContext(), id).added.empty());
  EXPECT_EQ(entry.Refusal(), msg::kCheckDateAfterPrevious);
  DraftList drafts;
  drafts.Load(ctx.files.LogbookFile);
  // The draft is kept and the ledger still holds only the first trip.
  EXPECT_EQ(drafts.Count(), 1);
  EXPECT_EQ(ctx.document.ledger.Count(), 1);
}

TEST_F(ImportCommandLineTest, DraftsCountInNoSumAndNoExport) {
  const std::string path = Create(false);
  EnterTrips({Trip({10, 12, 2026}, {8, 0}, {8, 40}, "Bonn", 250)});
  // Export, statistics and info are captured before the import so they can be compared after it.
  const std::string before = dir.File("before.csv"), after = dir.File("after.csv");
  ASSERT_EQ(Tool({"export", "csv", path, "--out", before}).status, 0);
  const ToolRun statsBefore = Tool({"report", "stats", path, "--format", "csv"});
  const ToolRun infoBefore = Tool({"info", path});
  const std::string gpx =
      WriteFile("t.gpx",
                "<gpx version=\"1.1\"><trk><trkseg>"
                "<trkpt lat=\"50.0\" lon=\"7.0\"><time>2026-12-11T07:00:00Z</time></trkpt>"
                "<trkpt lat=\"50.05\" lon=\"7.0\"><time>2026-12-11T07:04:00Z</time></trkpt>"
                "<trkpt lat=\"50.1\" lon=\"7.0\"><time>2026-12-11T07:08:00Z</time></trkpt>"
                "</trkseg></trk></gpx>");
  // The track runs 0.1 degrees north, about 11.1 km, stored as 111; 07:00Z is 08:00 in Berlin in
  // December, and with no type the track can only become a draft.
  ToolRun r = Tool({"import", path, gpx, "--time-zone", "Europe/Berlin"});
  ASSERT_EQ(r.status, 0) << r.err;
  DraftList drafts;
  drafts.Load(ctx.files.LogbookFile);
  ASSERT_EQ(drafts.Count(), 1);
  EXPECT_EQ(drafts.Items()[0].distance, 111);
  EXPECT_EQ(drafts.Items()[0].startTime, (Time{8, 0}));
  ASSERT_EQ(Tool({"export", "csv", path, "--out", after}).status, 0);
  // Export, statistics and info are unchanged and the check still passes, so the draft counts
  // nowhere.
  EXPECT_EQ(ReadText(after), ReadText(before));
  EXPECT_EQ(Tool({"report", "stats", path, "--format", "csv"}).out, statsBefore.out);
  EXPECT_EQ(Tool({"info", path}).out, infoBefore.out);
  EXPECT_EQ(Tool({"check", path}).status, 0);
}

TEST_F(ImportCommandLineTest, ConflictsStayOutUnlessAgreedAndNoTripChanges) {
  const std::string path = Create(false);
  // Two trips on 10.12, from 08:00 to 08:40 and from 09:00 to 09:30, of 250 each leave the chain's
  // end at 12.050,0, the value the rows below are measured against.
  EnterTrips({Trip({10, 12, 2026}, {8, 0}, {8, 40}, "Bonn", 250),
              Trip({10, 12, 2026}, {9, 0}, {9, 30}, "Köln", 250)});
  const std::vector<TripEntry> trips = ctx.document.ledger.Entries();
  const std::string csv =
      WriteFile("c.csv",
                "Datum;Abfahrt;Ankunft;Ziel;Anfangsstand KM;Strecke;Typ\n"
                "10.12.2026;08:30;08:50;Aachen;12.050,0;10,0;G\n"    // overlaps the first trip
                "11.12.2026;08:00;08:30;Aachen;13.000,0;10,0;G\n"    // the chain ends at 12.050,0
                "12.12.2026;08:00;08:30;Aachen;12.050,0;10,0;G\n");  // continues it
  // The first row overlaps the 08:00 trip, the second does not continue the chain and the third
  // does; a dry run already reports the two conflicts with status 1, whatever the format.
  ToolRun r = Tool({"import", path, csv, "--dry-run", "--format", "json"});
  EXPECT_EQ(r.status, 1);
  // The real import also ends with 1, and its German output names each conflict with the trip or
  // odometer it collides with.
  r = Tool({"import", path, csv});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("überschneidet sich zeitlich mit der Fahrt vom 10.12.2026 08:00"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Kilometerstand 13.000,0 setzt die Kette nicht fort (sie endet bei "
                       "12.050,0)"),
            std::string::npos);
  ASSERT_TRUE(ctx.document.Reload());
  // Three trips: the row that continues the chain went in, and the two conflicting rows stayed
  // out.
  ASSERT_EQ(ctx.document.ledger.Count(), 3);
  // The earlier trips keep their id, start odometer and entry date, so nothing was renumbered or
  // rewritten.
  for (std::size_t i = 0; i < trips.size(); ++i) {
    const TripEntry& now = ctx.document.ledger.Entries()[i];
    EXPECT_EQ(now.id, trips[i].id);
    EXPECT_EQ(now.startOdometer, trips[i].startOdometer);
    EXPECT_EQ(now.entryDate, trips[i].entryDate);
  }
  DraftList drafts;
  drafts.Load(ctx.files.LogbookFile);
  // Without agreement, conflicting rows are not kept as drafts either.
  EXPECT_EQ(drafts.Count(), 0);
  // Agreed: the two rows wait as drafts with their conflict.
  const std::string two =
      WriteFile("two.csv", ReadText(csv).substr(0, ReadText(csv).rfind("12.12")));
  // rfind finds where the third row's date begins, so the file keeps the header and the two
  // conflicting rows; with --accept-conflicts both are stored as drafts in row order, each with
  // its finding.
  r = Tool({"import", path, two, "--accept-conflicts"});
  EXPECT_EQ(r.status, 0) << r.out;
  drafts.Rebuild();
  ASSERT_EQ(drafts.Count(), 2);
  EXPECT_EQ(drafts.Items()[0].findingId, msg::kConflictOverlap);
  EXPECT_EQ(drafts.Items()[1].findingId, msg::kConflictOdometer);
  // A track during the first trip (08:05 to 08:09 local time) is a conflict as well.
  const std::string gpx =
      WriteFile("o.gpx",
                "<gpx><trk><trkseg>"
                "<trkpt lat=\"50.0\" lon=\"7.0\"><time>2026-12-10T07:05:00Z</time></trkpt>"
                "<trkpt lat=\"50.02\" lon=\"7.0\"><time>2026-12-10T07:09:00Z</time></trkpt>"
                "</trkseg></trk></gpx>");
  // 07:05Z to 07:09Z is 08:05 to 08:09 in Berlin, inside the first trip; 0.02 degrees north is
  // about 2.2 km, stored as 22; without agreement the import ends with 1 and adds no draft.
  EXPECT_EQ(Tool({"import", path, gpx, "--time-zone", "Europe/Berlin"}).status, 1);
  drafts.Rebuild();
  EXPECT_EQ(drafts.Count(), 2);
  // Agreed, the track becomes the third draft, with an overlap finding.
  EXPECT_EQ(
      Tool({"import", path, gpx, "--time-zone", "Europe/Berlin", "--accept-conflicts"}).status, 0);
  drafts.Rebuild();
  ASSERT_EQ(drafts.Count(), 3);
  EXPECT_EQ(drafts.Items()[2].findingId, msg::kConflictOverlap);
  EXPECT_EQ(drafts.Items()[2].distance, 22);
}

TEST_F(ImportCommandLineTest, AnImportIsNoWayAroundTheLateEntryFinding) {
  const std::string path = Create(true);
  const std::string csv = WriteFile("late.csv",
                                    "Datum;Start;Ziel;Anfangsstand KM;Strecke;Typ;Zweck\n"
                                    "01.12.2026;Köln;Bonn;1.000,0;25,0;G;Kunde\n");
  // The row is dated 01.12.2026 and has a type, so it goes in directly as a trip.
  ToolRun r = Tool({"import", path, csv});
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  ASSERT_TRUE(ctx.document.Reload());
  ASSERT_EQ(ctx.document.ledger.Count(), 1);
  // The import stamps the day it ran, 15.12.2026, fourteen days after the trip, not the trip's
  // date.
  EXPECT_EQ(ctx.document.ledger.At(0).entryDate, (Date{15, 12, 2026}));
  // The audit runs for that same day in tax-office mode without receipts and must report exactly
  // this one late entry.
  AuditSettings settings;
  settings.today = Date{15, 12, 2026};
  settings.taxOfficeMode = true;
  const std::vector<CEreignisItem> receipts;
  const auto findings = AuditLogbook(AuditInput{ctx.document.ledger, receipts, 0}, settings);
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_EQ(findings[0].kind, AuditKind::kLateEntry);
}

TEST_F(ImportCommandLineTest, FilesThatCannotBeImportedEndWithStatusTwo) {
  const std::string path = Create(false);
  // A missing file, a .gpx holding HTML, a CSV without a Datum column and a mapping name that was
  // never saved all end with status 2.
  EXPECT_EQ(Tool({"import", path, dir.File("missing.csv")}).status, 2);
  EXPECT_EQ(Tool({"import", path, WriteFile("x.gpx", "<html></html>")}).status, 2);
  EXPECT_EQ(Tool({"import", path, WriteFile("n.csv", "Ziel;km\nBonn;3\n")}).status, 2);
  EXPECT_EQ(
      Tool({"import", path, WriteFile("m.csv", "Datum\n1.1.2026\n"), "--mapping", "keine"}).status,
      2);
  // `new` given only a target, without --like, also ends with 2.
  EXPECT_EQ(Tool({"new", dir.File("n.km2")}).status, 2);
}

TEST_F(ImportCommandLineTest, AMappingKeptByNameIsUsedAgain) {
  const std::string path = Create(false);
  // Headers A to D say nothing, so the columns have to be mapped by hand.
  const std::string csv = WriteFile("m.csv", "A;B;C;D\n05.12.2026;Bonn;12,5;G\n");
  // --map counts columns from 1 (date=1 is column A, which holds the date), and --save-mapping
  // stores the mapping as Tracker even on a dry run.
  ToolRun r = Tool({"import", path, csv, "--dry-run", "--map",
                    "date=1;destination-place=2;distance=3;type=4", "--save-mapping", "Tracker"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The later run names only Tracker and still finds Bonn as the destination in the CSV output.
  r = Tool({"import", path, csv, "--dry-run", "--mapping", "Tracker", "--format", "csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\"Bonn\""), std::string::npos) << r.out;
}

TEST_F(ImportCommandLineTest, DraftsAreListedEnteredAndRemovedOnTheCommandLine) {
  const std::string path = Create(false);
  EnterTrips({Trip({10, 12, 2026}, {8, 0}, {8, 40}, "Bonn", 250)});
  // The learned destination Bonn, Markt 1 gets its point; a track from there starts in Bonn.
  ToolRun r =
      Tool({"destination-point", path, "--place", "bonn", "--lat", "50.7374", "--lon", "7.0982"});
  ASSERT_EQ(r.status, 0) << r.err;
  // A comma as decimal separator in the coordinates is refused with 2.
  EXPECT_EQ(
      Tool({"destination-point", path, "--place", "Bonn", "--lat", "50,7", "--lon", "7"}).status,
      2);
  const std::string gpx =
      WriteFile("b.gpx",
                "<gpx><trk><trkseg>"
                "<trkpt lat=\"50.7382\" lon=\"7.0982\"><time>2026-12-11T08:00:00Z</time></trkpt>"
                "<trkpt lat=\"50.7882\" lon=\"7.0982\"><time>2026-12-11T08:04:00Z</time></trkpt>"
                "</trkseg></trk>"
                "<trk><trkseg>"
                "<trkpt lat=\"51.0\" lon=\"7.0\"><time>2026-12-12T08:00:00Z</time></trkpt>"
                "<trkpt lat=\"51.05\" lon=\"7.0\"><time>2026-12-12T08:04:00Z</time></trkpt>"
                "</trkseg></trk></gpx>");
  // The first track starts 0.0008 degrees north of the point, about 90 m, and so starts at Bonn,
  // Markt 1; it runs 0.05 degrees north, about 5.6 km, from 08:00Z, which is 09:00 in Berlin; the
  // second track starts far from the point, and each track gives one draft.
  ASSERT_EQ(Tool({"import", path, gpx, "--time-zone", "Europe/Berlin"}).status, 0);
  DraftList drafts;
  drafts.Load(ctx.files.LogbookFile);
  ASSERT_EQ(drafts.Count(), 2);
  EXPECT_EQ(drafts.Items()[0].startPlace, "Bonn");
  EXPECT_EQ(drafts.Items()[0].startStreet, "Markt 1");
  const std::string first = std::to_string(drafts.Items()[0].id);
  const std::string second = std::to_string(drafts.Items()[1].id);
  r = Tool({"drafts", path, "--format", "json"});
  ASSERT_EQ(r.status, 0);
  // The JSON listing states what each draft lacks.
  EXPECT_NE(r.out.find("Ziel fehlt, Fahrt-Typ fehlt"), std::string::npos) << r.out;
  // Without a trip type the entry cannot take it; with the missing values it is a trip.
  EXPECT_EQ(Tool({"drafts", path, "--enter", first}).status, 2);
  r = Tool({"drafts", path, "--enter", first, "--type", "G", "--destination", "Siegburg",
            "--purpose", "Baustelle"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The second removal finds the draft gone and ends with 2.
  EXPECT_EQ(Tool({"drafts", path, "--remove", second}).status, 0);
  EXPECT_EQ(Tool({"drafts", path, "--remove", second}).status, 2);
  ASSERT_TRUE(ctx.document.Reload());
  // The setup trip plus the entered draft; the removed draft left no trip.
  ASSERT_EQ(ctx.document.ledger.Count(), 2);
  const TripEntry& trip = ctx.document.ledger.At(1);
  EXPECT_EQ(trip.destination.city, "Siegburg");
  EXPECT_EQ(trip.purpose, "Baustelle");
  // Distance and start time come from the track, destination and purpose from the command line.
  EXPECT_EQ(trip.distance, 56);
  EXPECT_EQ(trip.startTime, (Time{9, 0}));
  drafts.Rebuild();
  EXPECT_EQ(drafts.Count(), 0);
}

}  // namespace
}  // namespace odolux
