// The period: texts, contains, stepping, kinds and the popup menu.
#include <gtest/gtest.h>

#include "common/StringTable.h"
#include "common/TextSource.h"
#include "common/Zeitraum.h"

namespace odolux {
namespace {

// Range passes false as the first constructor argument, the flag the "Alles" cases set to true.
// With that flag set, Text gives "Alles" and Contains accepts any date, whatever start and end
// hold.
CZeitraum Range(Date start, Date end) {
  return CZeitraum(false, start, end);
}

// dateFormat is handed to Text. In these cases 0 gives dotted day-first dates, 3 gives month-first
// dates with slashes and 5 gives year-month-day.
struct TextCase {
  CZeitraum period;
  int dateFormat;
  const char* text;
};

// Text picks the narrowest name that matches exactly. A quarter must run from the first day of its
// first month to the last day of its last month, so ending on 29.06 falls back to dates. A whole
// month names the month, with February 2024 ending on the leap day. A whole year gives the number
// alone. A span inside one month gives days plus the month, and a single day gets its weekday.
// Other spans within a year drop the year from the start date, and spans across years give both
// full dates.
TEST(CZeitraum, TextNamesQuartersMonthsYearsDaysAndFreeRanges) {
  const TextSource& texts = StringTable::German();
  const TextCase cases[] = {
      {CZeitraum(true, {1, 1, 2024}, {31, 1, 2024}), 0, "Alles"},
      {Range({1, 4, 2024}, {30, 6, 2024}), 0, "2. Quartal 2024"},
      {Range({1, 10, 2023}, {31, 12, 2023}), 0, "4. Quartal 2023"},
      {Range({1, 2, 2024}, {31, 3, 2024}), 0, "01.02 - 31.03.2024"},  // not a quarter
      {Range({1, 2, 2024}, {30, 4, 2024}), 0, "01.02 - 30.04.2024"},
      {Range({5, 3, 2024}, {30, 6, 2024}), 3, "03/05 - 06/30/2024"},
      {Range({1, 4, 2024}, {29, 6, 2024}), 0, "01.04 - 29.06.2024"},  // end not the month end
      {Range({1, 3, 2024}, {31, 3, 2024}), 0, "März 2024"},
      {Range({1, 2, 2024}, {29, 2, 2024}), 0, "Februar 2024"},
      {Range({5, 3, 2024}, {20, 3, 2024}), 0, "5. - 20. März 2024"},
      {Range({15, 3, 2024}, {15, 3, 2024}), 0, "Freitag, 15. März 2024"},
      {Range({15, 3, 2024}, {15, 3, 2024}), 3, "Freitag, März 15, 2024"},
      {Range({1, 1, 2024}, {31, 12, 2024}), 0, "2024"},
      {Range({15, 11, 2023}, {15, 2, 2024}), 0, "15.11.2023 - 15.02.2024"},
      {Range({15, 11, 2023}, {15, 2, 2024}), 5, "2023-11-15 - 2024-02-15"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.period.Text(texts, c.dateFormat), c.text) << c.text;
}

TEST(CZeitraum, ContainsComparesYearMonthDayAndAllTakesEverything) {
  const CZeitraum all(true, {1, 1, 2024}, {31, 1, 2024});
  EXPECT_TRUE(all.Contains({5, 5, 1999}));
  EXPECT_TRUE(all.Contains(Date{}));  // also entries without date

  const CZeitraum march = Range({1, 3, 2024}, {31, 3, 2024});
  EXPECT_TRUE(march.Contains({1, 3, 2024}));
  EXPECT_TRUE(march.Contains({31, 3, 2024}));
  EXPECT_FALSE(march.Contains({29, 2, 2024}));
  EXPECT_FALSE(march.Contains({1, 4, 2024}));
  EXPECT_FALSE(march.Contains({15, 3, 2023}));
  // A default Date lies inside a bounded period only when the period has the all flag, as checked
  // above.
  EXPECT_FALSE(march.Contains(Date{}));
  // No start date: only the end limits; an end before the start contains nothing.
  EXPECT_TRUE(Range({}, {31, 3, 2024}).Contains({1, 1, 1990}));
  EXPECT_FALSE(Range({31, 3, 2024}, {1, 3, 2024}).Contains({15, 3, 2024}));
}

// changed is what Step returns. Every case where it is false expects to equal from, so a refused
// step leaves the period untouched.
struct StepCase {
  CZeitraum from;
  bool forward;
  bool changed;
  CZeitraum to;
};

// Step moves by the unit the period matches: a quarter, crossing the year end; a whole year; or a
// single day, so 1.3.2024 back gives the leap day. Any other span becomes a whole month: forward
// gives the month of its end, backward the month before its start. So 1.2.–31.3.2024 gives March
// forward and January back. Here nothing steps back before January 1990 or forward past December
// 2100. A period with the all flag and an empty range refuse too, while February 1990 may still
// step back.
TEST(CZeitraum, StepsByDayQuarterYearOrMonth) {
  const StepCase cases[] = {
      {Range({1, 4, 2024}, {30, 6, 2024}), true, true, Range({1, 7, 2024}, {30, 9, 2024})},
      {Range({1, 10, 2024}, {31, 12, 2024}), true, true, Range({1, 1, 2025}, {31, 3, 2025})},
      {Range({1, 1, 2024}, {31, 3, 2024}), false, true, Range({1, 10, 2023}, {31, 12, 2023})},
      {Range({1, 2, 2024}, {31, 3, 2024}), true, true, Range({1, 3, 2024}, {31, 3, 2024})},
      {Range({1, 2, 2024}, {31, 3, 2024}), false, true, Range({1, 1, 2024}, {31, 1, 2024})},
      {Range({15, 3, 2024}, {15, 3, 2024}), true, true, Range({16, 3, 2024}, {16, 3, 2024})},
      {Range({1, 3, 2024}, {1, 3, 2024}), false, true, Range({29, 2, 2024}, {29, 2, 2024})},
      {Range({1, 1, 2024}, {31, 12, 2024}), false, true, Range({1, 1, 2023}, {31, 12, 2023})},
      {Range({20, 12, 2023}, {10, 1, 2024}), true, true, Range({1, 1, 2024}, {31, 1, 2024})},
      {Range({1, 1, 1990}, {31, 1, 1990}), false, false, Range({1, 1, 1990}, {31, 1, 1990})},
      {Range({1, 1, 1990}, {31, 12, 1990}), false, false, Range({1, 1, 1990}, {31, 12, 1990})},
      {Range({1, 1, 1990}, {1, 1, 1990}), false, false, Range({1, 1, 1990}, {1, 1, 1990})},
      {Range({1, 2, 1990}, {28, 2, 1990}), false, true, Range({1, 1, 1990}, {31, 1, 1990})},
      {Range({1, 12, 2100}, {31, 12, 2100}), true, false, Range({1, 12, 2100}, {31, 12, 2100})},
      {CZeitraum(true, {1, 1, 2024}, {2, 1, 2024}), true, false,
       CZeitraum(true, {1, 1, 2024}, {2, 1, 2024})},
      {Range({}, {}), true, false, Range({}, {})},
  };
  // Each case steps a copy, so the const table keeps the starting period for the failure message.
  for (const auto& c : cases) {
    CZeitraum period = c.from;
    EXPECT_EQ(period.Step(c.forward), c.changed)
        << c.from.start.day << "." << c.from.start.month << "." << c.from.start.year;
    EXPECT_EQ(period, c.to) << c.from.start.day << "." << c.from.start.month << "."
                            << c.from.start.year;
  }
}

// Constructed from today, a period has the all flag and reaches back one month: 20.6.2025 gives
// 21.5.2025 to 20.6.2025.
TEST(CZeitraum, KindSurvivesARestartAsCurrentMonthOrYear) {
  const Date today{20, 6, 2025};
  const CZeitraum fresh(today);
  EXPECT_TRUE(fresh.all);
  EXPECT_EQ(fresh.start, (Date{21, 5, 2025}));
  EXPECT_EQ(fresh.end, today);

  // Kind reduces a period to a number: 0 for the all flag, 1 or 2 for bounded ranges. The table
  // fixes the borderline cases: 1.2.–30.11.2024 counts as 2 like a full year, while
  // 1.1.–31.10.2024 and a two-year range count as 1 like a single month.
  const std::pair<CZeitraum, int> kinds[] = {
      {CZeitraum(true, {}, {}), 0},
      {Range({1, 1, 2024}, {31, 12, 2024}), 2},
      {Range({1, 2, 2024}, {30, 11, 2024}), 2},
      {Range({1, 3, 2014}, {31, 3, 2014}), 1},
      {Range({1, 1, 2024}, {31, 10, 2024}), 1},
      {Range({1, 1, 2023}, {31, 12, 2024}), 1},
  };
  for (const auto& [period, kind] : kinds) EXPECT_EQ(period.Kind(), kind);

  // SetKind rebuilds the period from today, 20.6.2025. Kind 1 gives June 2025, 2 gives the year
  // 2025, and an unknown number such as 7 falls back to the all flag.
  CZeitraum restored(today);
  restored.SetKind(Range({1, 3, 2014}, {31, 3, 2014}).Kind(), today);
  EXPECT_EQ(restored, Range({1, 6, 2025}, {30, 6, 2025}));
  restored.SetKind(2, today);
  EXPECT_EQ(restored, Range({1, 1, 2025}, {31, 12, 2025}));
  restored.SetKind(7, today);
  EXPECT_TRUE(restored.all);

  // DialogDefaults keeps the all flag but prefills the whole month of the given date. February
  // 2024 therefore ends on the 29th.
  const CZeitraum dialog = CZeitraum::DialogDefaults({10, 2, 2024});
  EXPECT_TRUE(dialog.all);
  EXPECT_EQ(dialog.start, (Date{1, 2, 2024}));
  EXPECT_EQ(dialog.end, (Date{29, 2, 2024}));
}

// For 15.1.2024 the menu holds "Alles", a separator and twelve months ending with the current one
// (February 2023 to January 2024). Then come a separator, three years ending with the current one,
// a separator and the dialog entry: 20 entries.
TEST(CZeitraum, MenuInJanuaryRunsFromFebruaryOfThePreviousYear) {
  const TextSource& texts = StringTable::German();
  const auto entries = CZeitraum::MenuEntries({15, 1, 2024}, texts);
  using Type = PeriodMenuEntry::Type;
  ASSERT_EQ(entries.size(), 1u + 1 + 12 + 1 + 3 + 1 + 1);
  EXPECT_EQ(entries[0].label, "Alles");
  EXPECT_TRUE(entries[0].all);
  EXPECT_EQ(entries[1].type, Type::Separator);
  EXPECT_EQ(entries[2].label, "Februar 2023");
  EXPECT_EQ(entries[2].start, (Date{1, 2, 2023}));
  EXPECT_EQ(entries[2].end, (Date{28, 2, 2023}));
  EXPECT_EQ(entries[13].label, "Januar 2024");
  EXPECT_EQ(entries[13].end, (Date{31, 1, 2024}));
  EXPECT_EQ(entries[14].type, Type::Separator);
  EXPECT_EQ(entries[15].label, "2022");
  EXPECT_EQ(entries[17].label, "2024");
  EXPECT_EQ(entries[17].start, (Date{1, 1, 2024}));
  EXPECT_EQ(entries[17].end, (Date{31, 12, 2024}));
  EXPECT_EQ(entries[18].type, Type::Separator);
  EXPECT_EQ(entries[19].type, Type::Dialog);
  EXPECT_EQ(entries[19].label, "Zeitraum wählen...");

  // ApplyMenuEntry returns true for month, year and "Alles" entries and takes over their period.
  // The dialog entry and separators return false and leave the period as it was.
  CZeitraum period(true, {}, {});
  EXPECT_TRUE(period.ApplyMenuEntry(entries[2]));
  EXPECT_EQ(period, Range({1, 2, 2023}, {28, 2, 2023}));
  EXPECT_FALSE(period.ApplyMenuEntry(entries[19]));
  EXPECT_FALSE(period.ApplyMenuEntry(entries[1]));
  EXPECT_EQ(period, Range({1, 2, 2023}, {28, 2, 2023}));
  EXPECT_TRUE(period.ApplyMenuEntry(entries[0]));
  EXPECT_TRUE(period.all);
}

}  // namespace
}  // namespace odolux
