// Reminders: the predicted day of a km reminder from the trips of the last 90 days, the date or
// the reading whichever comes first, "Erledigt" with the next time, the offers from repeating
// receipts, and the records in a real logbook file read back through the next-due query.
#include <gtest/gtest.h>

#include "common/DateRules.h"
#include "costs/ReceiptList.h"
#include "costs/Reminders.h"
#include "data/CEreignis.h"
#include "data/RecordFileCheck.h"
#include "support/LogbookFixture.h"

namespace odolux {
namespace {

const Date kToday{15, 12, 2026};

// Trips of `distance` tenths every `step` days, from `firstDaysAgo` days before today on.
std::vector<TripDistance> Every(int step, int firstDaysAgo, int lastDaysAgo, int distance) {
  std::vector<TripDistance> trips;
  for (int ago = firstDaysAgo; ago >= lastDaysAgo; ago -= step) {
    trips.push_back({AddDays(kToday, -ago), distance});
  }
  return trips;
}

struct PredictionCase {
  const char* name;
  std::vector<TripDistance> trips;
  int odometer;
  int due;
  PredictionState state;
  int perDay;  // tenths of a km
  Date date;
};

class OdometerPredictionTest : public ::testing::TestWithParam<PredictionCase> {};

TEST_P(OdometerPredictionTest, PredictsFromTheLast90Days) {
  const PredictionCase& c = GetParam();
  const OdometerPrediction p = PredictOdometerDate(c.trips, kToday, c.odometer, c.due);
  EXPECT_EQ(p.state, c.state);
  EXPECT_EQ(p.distancePerDay, c.perDay);
  EXPECT_EQ(p.date, c.date);
}

INSTANTIATE_TEST_SUITE_P(
    Histories, OdometerPredictionTest,
    ::testing::Values(
        // 50 km a day for the whole window (days 0..89 ago): 1000 km left take 20 days.
        PredictionCase{"Steady", Every(1, 89, 0, 500), 100000, 110000, PredictionState::kPredicted,
                       500, AddDays(kToday, 20)},
        // 100 km every third day = 33.3 km a day; 1000 km take 30 days (rounded up).
        PredictionCase{"EveryThirdDay", Every(3, 89, 2, 1000), 100000, 110000,
                       PredictionState::kPredicted, 333, AddDays(kToday, 30)},
        // Day 90 ago lies outside the window and trips dated after today do not count.
        PredictionCase{"WindowEdges",
                       {{AddDays(kToday, -90), 900000},
                        {AddDays(kToday, -89), 9000},
                        {AddDays(kToday, 1), 900000}},
                       100000,
                       101000,
                       PredictionState::kPredicted,
                       100,
                       AddDays(kToday, 10)},
        PredictionCase{"NoTrips", {}, 100000, 110000, PredictionState::kNoTrips, 0, Date{}},
        PredictionCase{"OnlyOlderTrips", Every(1, 400, 90, 500), 100000, 110000,
                       PredictionState::kNoRecentTrips, 0, Date{}},
        PredictionCase{"Reached", Every(1, 89, 0, 500), 110000, 110000, PredictionState::kReached,
                       0, kToday},
        PredictionCase{"NotByKm", Every(1, 89, 0, 500), 100000, 0, PredictionState::kNotByKm, 0,
                       Date{}},
        // So little driving that the reading lies beyond the calendar: predicted, no day.
        PredictionCase{"BeyondTheCalendar",
                       {{AddDays(kToday, -1), 1}},
                       0,
                       2000000000,
                       PredictionState::kPredicted,
                       0,
                       Date{}}),
    [](const auto& info) { return std::string(info.param.name); });

ReminderItem Reminder(Date dueDate, int dueOdometer) {
  ReminderItem item;
  item.id = 7;
  item.dueDate = dueDate;
  item.dueOdometer = dueOdometer;
  return item;
}

struct WhicheverCase {
  const char* name;
  Date dueDate;
  int dueOdometer;
  Date due;
  bool byKm;
  bool overdue;
  bool within30;
};

class WhicheverFirstTest : public ::testing::TestWithParam<WhicheverCase> {};

// 50 km a day, odometer at 10,000 km: 1,000 km are 20 days away.
TEST_P(WhicheverFirstTest, TheDateOrTheReadingWhicheverComesFirst) {
  const WhicheverCase& c = GetParam();
  const DueReminder r =
      EvaluateReminder(Reminder(c.dueDate, c.dueOdometer), Every(1, 89, 0, 500), 100000, kToday);
  EXPECT_EQ(r.due, c.due);
  EXPECT_EQ(r.byKm, c.byKm);
  EXPECT_EQ(r.overdue, c.overdue);
  EXPECT_EQ(r.DueWithin(kDueSoonDays), c.within30);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WhicheverFirstTest,
    ::testing::Values(
        WhicheverCase{"DateFirst", AddDays(kToday, 10), 110000, AddDays(kToday, 10), false, false,
                      true},
        WhicheverCase{"KmFirst", AddDays(kToday, 60), 110000, AddDays(kToday, 20), true, false,
                      true},
        WhicheverCase{"OnlyDateLater", AddDays(kToday, 31), 0, AddDays(kToday, 31), false, false,
                      false},
        WhicheverCase{"OnlyKm", Date{}, 130000, AddDays(kToday, 60), true, false, false},
        WhicheverCase{"DueToday", kToday, 0, kToday, false, false, true},
        WhicheverCase{"DatePassed", AddDays(kToday, -1), 200000, AddDays(kToday, -1), false, true,
                      true},
        // The reading is reached though the date lies ahead: overdue now.
        WhicheverCase{"ReadingReached", AddDays(kToday, 90), 99000, kToday, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Reminders, AKmReminderWithoutRecentTripsHasNoDateAndSortsLast) {
  std::vector<ReminderItem> items = {Reminder(Date{}, 120000), Reminder(AddDays(kToday, 300), 0)};
  items[0].id = 1;
  items[1].id = 2;
  const std::vector<DueReminder> open =
      EvaluateReminders(items, {}, Every(1, 400, 100, 500), 100000, kToday);
  ASSERT_EQ(open.size(), 2u);
  EXPECT_EQ(open[0].id, 2u);
  EXPECT_EQ(open[1].prediction.state, PredictionState::kNoRecentTrips);
  EXPECT_TRUE(open[1].due.IsEmpty());
  EXPECT_FALSE(open[1].DueWithin(kDueSoonDays));
  EXPECT_EQ(open[1].kmLeft, 20000);
}

TEST(Reminders, DoneSchedulesTheNextFromTheDayAndReadingItWasDone) {
  ReminderFields done;
  done.kind = static_cast<int>(ReminderKind::kService);
  done.note = "Ölwechsel";
  done.dueDate = {31, 1, 2027};
  done.dueOdometer = 300000;
  done.everyMonths = 12;
  done.everyKm = 150000;
  done.done = true;
  done.doneDate = {29, 2, 2028};  // a leap day: the next year has none
  done.doneOdometer = 295000;
  const std::optional<ReminderFields> next = NextOccurrence(done);
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(next->dueDate, (Date{28, 2, 2029}));
  EXPECT_EQ(next->dueOdometer, 445000);
  EXPECT_FALSE(next->done);
  EXPECT_TRUE(next->doneDate.IsEmpty());
  EXPECT_EQ(next->note, "Ölwechsel");
  EXPECT_EQ(next->everyMonths, 12);

  // Only by months: the reading is not carried over; no repeat: nothing follows.
  done.everyKm = 0;
  EXPECT_EQ(NextOccurrence(done)->dueOdometer, 0);
  done.everyMonths = 0;
  EXPECT_FALSE(NextOccurrence(done).has_value());
}

TEST(Reminders, ARepeatingReceiptIsOfferedUntilAReminderIsTakenFromIt) {
  CEreignisItem insurance;
  insurance.id = 40;
  insurance.groupId = 3;
  insurance.date = {1, 3, 2026};
  insurance.repeatMonths = 6;
  insurance.occurrences = 4;  // 1.3.2026, 1.9.2026, 1.3.2027, 1.9.2027
  CEreignisItem once = insurance;
  once.id = 41;
  once.occurrences = 1;
  const std::vector<CEreignisItem> receipts = {insurance, once};

  std::vector<ReminderItem> offers =
      OffersFromReceipts(receipts, {}, kToday, {{3, "Versicherung"}});
  ASSERT_EQ(offers.size(), 1u);
  EXPECT_EQ(offers[0].dueDate, (Date{1, 3, 2027}));
  EXPECT_EQ(offers[0].receiptId, 40u);
  EXPECT_EQ(offers[0].text, "Versicherung");
  EXPECT_EQ(offers[0].everyMonths, 6);

  ReminderItem taken = offers[0];
  taken.id = 9;
  EXPECT_TRUE(OffersFromReceipts(receipts, {taken}, kToday).empty());
  // Once done for an earlier occurrence the receipt is offered again.
  taken.done = true;
  taken.dueDate = {1, 9, 2026};
  EXPECT_EQ(OffersFromReceipts(receipts, {taken}, kToday).size(), 1u);
  // After the last occurrence nothing is left to offer.
  EXPECT_TRUE(OffersFromReceipts(receipts, {}, Date{2, 9, 2027}).empty());
}

class ReminderFileTest : public test::LogbookFixture {};

TEST_F(ReminderFileTest, StoredDoneAndScheduledInTheFile) {
  const std::string path = Create(false);
  Enter({{"Bonn", 500, AddDays(kToday, -10)}, {"Köln", 500, AddDays(kToday, -5)}});
  CVarBase& file = ctx.files.LogbookFile;
  EXPECT_FALSE(NextDueReminder(file, kToday).has_value());

  ReminderFields hu;
  hu.kind = static_cast<int>(ReminderKind::kInspection);
  hu.dueDate = {1, 2, 2027};
  hu.everyMonths = 24;
  hu.note = "Prüfstelle <Nord> & Co";
  const std::uint32_t huId = AddReminder(file, hu);
  ReminderFields tyres;
  tyres.kind = static_cast<int>(ReminderKind::kTyres);
  tyres.dueOdometer = 11500;  // at 1100 km: 50 km left, 100 km in the last 90 days
  const std::uint32_t tyresId = AddReminder(file, tyres);
  ASSERT_NE(huId, 0u);
  ASSERT_NE(tyresId, 0u);

  std::optional<DueReminder> next = NextDueReminder(file, kToday);
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(next->id, tyresId);
  EXPECT_EQ(next->due, AddDays(kToday, 45));

  const DoneResult result = MarkReminderDone(file, huId, {20, 1, 2027}, 11400);
  ASSERT_TRUE(result.ok);
  ASSERT_NE(result.nextId, 0u);
  EXPECT_FALSE(MarkReminderDone(file, huId, {20, 1, 2027}, 11400).ok);  // already done

  const std::vector<ReminderItem> all = LoadReminders(file);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_TRUE(all[0].done);
  EXPECT_EQ(all[0].doneDate, (Date{20, 1, 2027}));
  EXPECT_EQ(all[0].doneOdometer, 11400);
  EXPECT_EQ(all[0].note, hu.note);
  EXPECT_EQ(all[2].id, result.nextId);
  EXPECT_EQ(all[2].dueDate, (Date{20, 1, 2029}));
  EXPECT_FALSE(all[2].done);

  // Not repeating: done, and nothing follows.
  const DoneResult tyresDone = MarkReminderDone(file, tyresId, kToday, 11500);
  EXPECT_TRUE(tyresDone.ok);
  EXPECT_EQ(tyresDone.nextId, 0u);
  next = NextDueReminder(file, kToday);
  ASSERT_TRUE(next.has_value());
  EXPECT_EQ(next->id, result.nextId);

  const RecordFileCheckResult report = CheckRecordFile(path);
  EXPECT_TRUE(report.problems.empty());
  EXPECT_EQ(report.records[RecordType::kReminder], 3);
  ASSERT_TRUE(ctx.document.Open(path, false));
  EXPECT_EQ(ctx.document.ledger.Count(), 2);
}

}  // namespace
}  // namespace odolux
