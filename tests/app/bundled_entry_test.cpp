// Bundled entry read from the journal: many trips of different weeks stored within minutes are
// one finding; a week entered in one sitting, or trips stored far apart, are none.
#include <gtest/gtest.h>

#include "app/BundledEntry.h"
#include "common/StringTable.h"
#include "data/JournalFields.h"
#include "ledger/TripLedger.h"

namespace odolux {
namespace {

int StartDateField() {
  for (int f = 1; f < 40; ++f) {
    if (FieldName(RecordType::kTrip, f) == "startDate") return f;
  }
  return -1;
}

// One journal entry per trip: stored at `minutes` after 10:00 (local time, one hour east of
// UTC), dated `days` after Monday 5 January 2026.
std::vector<JournalRecord> Stored(const std::vector<std::pair<int, int>>& minutesAndDays) {
  std::vector<JournalRecord> journal;
  std::uint32_t id = 100;
  for (const auto& [minutes, days] : minutesAndDays) {
    JournalRecord r;
    r.id = id;
    char time[40];
    std::snprintf(time, sizeof time, "2026-02-01T%02d:%02d:00+01:00", 10 + minutes / 60,
                  minutes % 60);
    r.entry.time = time;
    r.entry.action = "trip-new";
    char date[16];
    std::snprintf(date, sizeof date, "2026-%02d-%02d", 1 + (4 + days) / 31, 1 + (4 + days) % 31);
    r.entry.changes = {{RecordType::kTrip, id, 0, "0", "1"},
                       {RecordType::kTrip, id, StartDateField(), "", date}};
    journal.push_back(r);
    ++id;
  }
  return journal;
}

TEST(BundledEntry, ManyTripsOfDifferentWeeksWithinMinutesAreOneFinding) {
  ASSERT_GT(StartDateField(), 0);
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> stored;
    std::size_t findings;
  };
  const Case cases[] = {
      {"three weeks in eight minutes", {{0, 0}, {1, 2}, {2, 8}, {4, 9}, {6, 15}, {8, 16}}, 1},
      {"one week in one sitting", {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 6}}, 0},
      {"three weeks, half an hour apart", {{0, 0}, {30, 2}, {60, 8}, {90, 9}, {120, 15}}, 0},
      {"four trips only", {{0, 0}, {1, 8}, {2, 15}, {3, 22}}, 0},
      {"two bundles an hour apart",
       {{0, 0}, {1, 8}, {2, 15}, {3, 22}, {4, 1}, {70, 0}, {71, 8}, {72, 15}, {73, 22}, {74, 1}},
       2},
  };
  TripLedger ledger(StringTable::German());
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const std::vector<AuditFinding> f =
        BundledEntryFindings(Stored(k.stored), ledger, CZeitraum(true, {}, {}), 0);
    ASSERT_EQ(f.size(), k.findings);
    if (!f.empty()) {
      EXPECT_EQ(f[0].kind, AuditKind::kBundledEntry);
      EXPECT_EQ(f[0].id, 100u);
      EXPECT_EQ(AuditKindName(f[0].kind), "bundled-entry");
    }
  }
}

TEST(BundledEntry, JournalTimesCountInUtc) {
  EXPECT_EQ(JournalMinutes("2026-03-29T03:30:00+02:00"),
            JournalMinutes("2026-03-29T01:30:00+00:00"));
  EXPECT_EQ(
      JournalMinutes("2026-12-31T23:59:00-01:00") - JournalMinutes("2027-01-01T00:59:00+00:00"), 0);
  EXPECT_EQ(JournalMinutes("gestern"), -1);
}

}  // namespace
}  // namespace odolux
