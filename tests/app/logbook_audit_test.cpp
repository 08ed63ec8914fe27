// The audit check: a sound little logbook gives no finding; each planted fault gives exactly
// the finding of its kind, on the trip or receipt that carries it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "app/LogbookAudit.h"
#include "common/StringTable.h"
#include "data/CFahrt.h"
#include "ledger/TripLedger.h"

namespace odolux {
namespace {

// Group id that marks a receipt as fuel; it goes to the audit as the fuel group, so a receipt of
// any other group, such as group 8 below, is not checked as fuel.
constexpr std::uint32_t kFuel = 7;

// Six business trips of 50 km on six days of March 2026, 8:00 to 9:00, entered the same day;
// six fuel receipts 40 km apart filling 2.8 L each (7 L per 100 km); today is 15 December 2026.
struct Logbook {
  std::vector<TripEntry> trips;
  std::vector<CEreignisItem> receipts;
  AuditSettings settings;

  // Odometers, distances and readings are in tenths of a km and quantities in hundredths of a
  // litre, so 500 is 50 km and 280 is 2.8 L.
  Logbook() {
    for (int i = 0; i < 6; ++i) {
      TripEntry t;
      t.id = static_cast<std::uint32_t>(100 + i);
      t.type = CFahrt::kBusiness;
      t.startDate = Date{2 + i, 3, 2026};
      t.endDate = t.startDate;
      t.startTime = Time{8, 0};
      t.endTime = Time{9, 0};
      // Trip i starts at 10000 + 500·i and ends 500 later, exactly where trip i+1 starts, so the
      // chain has neither gap nor overlap; for example, trip 2 runs from 11000 to 11500 and trip 3
      // starts at 11500.
      t.startOdometer = 10000 + i * 500;
      t.distance = 500;
      t.start = Place{"Ring 1", "Köln"};
      t.destination = Place{"Markt 1", "Bonn"};
      t.purpose = "Kundenbesuch";
      // Entered on the day of the trip, so no entry counts as late.
      t.entryDate = t.startDate;
      trips.push_back(t);
    }
    for (int i = 0; i < 6; ++i) {
      CEreignisItem r;
      r.id = static_cast<std::uint32_t>(200 + i);
      r.groupId = static_cast<int>(kFuel);
      r.date = Date{2 + i, 3, 2026};
      // The readings 10100, 10500, up to 12100 lie inside the trips' span from 10000 to 13000,
      // each 400 after the one before, and 2.8 L per 40 km gives 7 L per 100 km on every stretch.
      r.odometer = 10100 + i * 400;
      r.quantity = 280;
      r.receiptNumber = std::to_string(i + 1);
      receipts.push_back(r);
    }
    // Fixed so that the future-date cases, dated 16 December 2026, lie exactly one day ahead.
    settings.today = Date{15, 12, 2026};
  }

  // Moves trip `from` and every later trip, and the receipts behind its start, by `tenths`.
  void ShiftFrom(std::size_t from, int tenths) {
    // Read before the loop moves it; with from = 3 it is 11500, so the receipts at 11700 and 12100
    // move while 11300 stays beside trips 0 to 2.
    const int at = trips[from].startOdometer;
    for (std::size_t i = from; i < trips.size(); ++i) trips[i].startOdometer += tenths;
    for (CEreignisItem& r : receipts)
      if (r.odometer >= at) r.odometer += tenths;
  }

  // Builds a ledger from the trips in vector order and sorts it before auditing, since some cases
  // push an extra trip to the end of the vector.
  std::vector<AuditFinding> Audit() const {
    TripLedger ledger(StringTable::German());
    for (const TripEntry& t : trips) ledger.Append(t);
    ledger.Sort();
    return AuditLogbook(AuditInput{ledger, receipts, kFuel}, settings);
  }
};

struct FaultCase {
  const char* name;
  std::function<void(Logbook&)> plant;
  std::optional<AuditKind> kind;  // nothing: the change is allowed and gives no finding
  std::uint32_t id = 0;           // the trip or receipt the finding names
};

// Each case starts from a fresh Logbook. ShiftFrom(3, 100) lets trip 103 start at 11600 after trip
// 102 ended at 11500, a 10 km gap, and -100 lets it start 10 km before that end. A quantity of
// 1160 on receipt 203 is 11.6 L over 40 km, 29 L per 100 km, about four times 7. A quantity of 70
// is 1.75 L per 100 km, a quarter of 7.
const FaultCase kCases[] = {
    {"odometer gap", [](Logbook& l) { l.ShiftFrom(3, 100); }, AuditKind::kOdometerGap, 103},
    {"odometer overlap", [](Logbook& l) { l.ShiftFrom(3, -100); }, AuditKind::kOdometerOverlap,
     103},
    {"business trip without purpose", [](Logbook& l) { l.trips[2].purpose = ""; },
     AuditKind::kMissingDetails, 102},
    {"business trip without destination", [](Logbook& l) { l.trips[2].destination = Place{}; },
     AuditKind::kMissingDetails, 102},
    {"business trip without distance",
     [](Logbook& l) {
       l.trips[5].distance = 0;  // the last trip: no later trip starts behind it
     },
     AuditKind::kMissingDetails, 105},
    {"damaged type read as business, without purpose",
     [](Logbook& l) {
       // -1 is no known type; the expected finding shows that such a trip is held to the business
       // rules.
       l.trips[2].type = -1;
       l.trips[2].purpose = "";
     },
     AuditKind::kMissingDetails, 102},
    {"private trip without purpose",
     [](Logbook& l) {
       // A private trip needs no purpose, so the same blank purpose as in the case above gives
       // nothing.
       l.trips[2].type = CFahrt::kPrivate;
       l.trips[2].purpose = "";
     },
     std::nullopt},
    {"entered eight days late",
     [](Logbook& l) {
       // Trip 104 is on 6 March: entered on the 14th it is eight days late and found, while the
       // 13th, seven days later, passes.
       l.trips[4].entryDate = Date{14, 3, 2026};
     },
     AuditKind::kLateEntry, 104},
    {"entered seven days late",
     [](Logbook& l) {
       l.trips[4].entryDate = Date{13, 3, 2026};
     },
     std::nullopt},
    {"late after a trip over several days",
     [](Logbook& l) {
       // Trip 105 starts on 7 March and ends on 10 March; entered on the 17th, it is ten days
       // after the start but seven after the end. The missing finding shows that lateness counts
       // from the end date.
       l.trips[5].endDate = Date{10, 3, 2026};
       l.trips[5].entryDate = Date{17, 3, 2026};
     },
     std::nullopt},
    {"starts before the previous trip ended",
     [](Logbook& l) {
       // Moves trip 103 onto 4 March beside trip 102, which runs from 8:00 to 9:00, so a start at
       // 8:30 overlaps it by half an hour.
       l.trips[3].startDate = l.trips[3].endDate = l.trips[3].entryDate = Date{4, 3, 2026};
       l.trips[3].startTime = Time{8, 30};
       l.trips[3].endTime = Time{9, 30};
     },
     AuditKind::kTimeOverlap, 103},
    {"starts when the previous trip ended",
     [](Logbook& l) {
       l.trips[3].startDate = l.trips[3].endDate = l.trips[3].entryDate = Date{4, 3, 2026};
       // Starting at 9:00, the minute trip 102 ends, is allowed.
       l.trips[3].startTime = Time{9, 0};
       l.trips[3].endTime = Time{10, 0};
     },
     std::nullopt},
    {"300 km/h",
     [](Logbook& l) {
       // 50 km in the 10 minutes from 8:00 gives 300 km/h and a finding; 12 minutes gives 250
       // km/h, which passes.
       l.trips[4].endTime = Time{8, 10};
     },
     AuditKind::kSpeed, 104},
    {"250 km/h",
     [](Logbook& l) {
       l.trips[4].endTime = Time{8, 12};
     },
     std::nullopt},
    {"trip in the future",
     [](Logbook& l) {
       l.trips[5].startDate = l.trips[5].endDate = Date{16, 12, 2026};
     },
     AuditKind::kFutureDate, 105},
    {"receipt in the future",
     [](Logbook& l) {
       l.receipts[5].date = Date{16, 12, 2026};
     },
     AuditKind::kFutureDate, 205},
    {"fuel receipt behind its predecessor", [](Logbook& l) { l.receipts[3].odometer = 10800; },
     AuditKind::kFuelOdometerBehind, 203},
    {"fuel receipt beyond the last trip",
     [](Logbook& l) {
       // A copy of the last receipt under a new id, read at 20000, beyond the 13000 where trip 105
       // ends.
       CEreignisItem r = l.receipts.back();
       r.id = 206;
       r.odometer = 20000;
       r.quantity = 0;
       l.receipts.push_back(r);
     },
     AuditKind::kFuelOdometerOutside, 206},
    {"cost receipt beyond the last trip",
     [](Logbook& l) {
       CEreignisItem r = l.receipts.back();
       r.id = 206;
       // Group 8 is not kFuel, so the same reading beyond the last trip gives no finding.
       r.groupId = 8;
       r.odometer = 20000;
       l.receipts.push_back(r);
     },
     std::nullopt},
    {"four times the usual consumption", [](Logbook& l) { l.receipts[3].quantity = 1160; },
     AuditKind::kConsumptionHigh, 203},
    {"a quarter of the usual consumption", [](Logbook& l) { l.receipts[3].quantity = 70; },
     AuditKind::kConsumptionLow, 203},
    {"struck trip never corrected",
     [](Logbook& l) {
       // Struck trips are only checked with taxOfficeMode set; the free-mode case below leaves it
       // off and gets no finding.
       l.settings.taxOfficeMode = true;
       TripEntry wrong = l.trips[3];
       wrong.id = 150;  // entered after the trip at the same start: nothing replaces it
       wrong.struck = true;
       l.trips.push_back(wrong);
     },
     AuditKind::kStruckWithoutCorrection, 150},
    {"struck trip with its corrected copy",
     [](Logbook& l) {
       l.settings.taxOfficeMode = true;
       TripEntry wrong = l.trips[3];
       // An id below 103 at the same start makes trip 103 the later entry that replaces it, the
       // opposite of the uncorrected case above.
       wrong.id = 90;
       wrong.struck = true;
       wrong.distance = 510;
       l.trips.push_back(wrong);
     },
     std::nullopt},
    {"struck trip in the free mode",
     [](Logbook& l) {
       TripEntry wrong = l.trips[3];
       wrong.id = 150;
       wrong.struck = true;
       l.trips.push_back(wrong);
     },
     std::nullopt},
    {"gap outside the period",
     [](Logbook& l) {
       l.ShiftFrom(3, 100);
       // The gap lies in March and the audit period is April, so it is not reported.
       l.settings.period = CZeitraum(false, Date{1, 4, 2026}, Date{30, 4, 2026});
     },
     std::nullopt},
};

// Joins the findings' sentences one per line, for the tests' failure messages.
std::string Sentences(const std::vector<AuditFinding>& findings) {
  std::string all;
  for (const AuditFinding& f : findings) all += f.sentence + "\n";
  return all;
}

TEST(LogbookAudit, ASoundLogbookHasNoFinding) {
  const std::vector<AuditFinding> findings = Logbook().Audit();
  EXPECT_TRUE(findings.empty()) << Sentences(findings);
}

TEST(LogbookAudit, EachPlantedFaultGivesItsFinding) {
  for (const FaultCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Logbook logbook;
    c.plant(logbook);
    const std::vector<AuditFinding> findings = logbook.Audit();
    if (!c.kind) {
      EXPECT_TRUE(findings.empty()) << Sentences(findings);
      continue;
    }
    // A wrong count ends the whole test, not just this case, before findings[0] could be read from
    // an empty vector.
    ASSERT_EQ(findings.size(), 1u) << Sentences(findings);
    EXPECT_EQ(findings[0].kind, *c.kind) << findings[0].sentence;
    EXPECT_EQ(findings[0].id, c.id);
    EXPECT_FALSE(findings[0].sentence.empty());
  }
}

TEST(LogbookAudit, SentencesNameTheFigures) {
  Logbook logbook;
  // Trip 103 now starts at 11623, shown as 1.162,3 km, while trip 102 ended at 11500, shown as
  // 1.150,0 km, leaving 12,3 km unentered; the figures use German number format.
  logbook.ShiftFrom(3, 123);
  // A purpose of blanks only counts as missing. Together with the empty start it makes one
  // sentence for trip 101, which comes before the later gap.
  logbook.trips[1].purpose = " ";
  logbook.trips[1].start = Place{};
  const std::vector<AuditFinding> findings = logbook.Audit();
  ASSERT_EQ(findings.size(), 2u);
  EXPECT_EQ(findings[0].sentence, "Der Geschäftsfahrt fehlt der Abfahrtsort und der Zweck.");
  EXPECT_EQ(findings[1].sentence,
            "Lücke im Kilometerstand: Die Fahrt beginnt bei 1.162,3 km, die vorige Fahrt endete "
            "bei 1.150,0 km; 12,3 km sind nicht eingetragen.");
  EXPECT_EQ(findings[1].number, "1");  // first trip of its day
}

TEST(LogbookAudit, EveryStructuralProblemBecomesAFileFinding) {
  RecordFileCheckResult check;
  check.problems.push_back({RecordFileProblem::Kind::kContinuation, 12, 0, {}});
  // Each problem becomes one file finding whose sentence names its block or its record id.
  check.problems.push_back({RecordFileProblem::Kind::kDuplicateId, 0, 4711, {}});
  const std::vector<AuditFinding> findings = StructureFindings(check);
  ASSERT_EQ(findings.size(), 2u);
  EXPECT_EQ(findings[0].kind, AuditKind::kStructure);
  EXPECT_EQ(findings[0].subject, AuditFinding::Subject::kFile);
  EXPECT_EQ(findings[0].sentence, "Block 12 gehört nicht zu seinem Datensatz.");
  EXPECT_EQ(findings[1].sentence, "Die Datensatznummer 4711 ist mehrfach vergeben.");
}

}  // namespace
}  // namespace odolux
