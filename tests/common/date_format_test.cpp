// Date and time texts in the six date formats.
#include <gtest/gtest.h>

#include "common/DateFormat.h"
#include "common/StringIds.h"
#include "common/StringTable.h"
#include "common/TextSource.h"
#include "support/MapTextSource.h"

namespace odolux {
namespace {

// Each row holds one date format number and the three texts expected for the same date: the short
// date, the day-and-month text and the long date with weekday and month names.
struct FormatCase {
  int format;
  const char* date;
  const char* dayMonth;
  const char* longDate;
};

TEST(DateFormat, EveryFormatOnOneDate) {
  const TextSource& texts = StringTable::German();
  const Date date{5, 3, 2024};  // a Tuesday
  // Formats 3 and 4 put the month first and format 5 writes the year first. The numbers 6 and -1
  // fall back to format 0. Format 5's day-and-month text still puts the month first, as in format
  // 4.
  const FormatCase cases[] = {
      {0, "05.03.2024", "05.03", "Dienstag, 5. März 2024"},
      {1, "05-03-2024", "05-03", "Dienstag, 5. März 2024"},
      {2, "05/03/2024", "05/03", "Dienstag, 5. März 2024"},
      {3, "03/05/2024", "03/05", "Dienstag, März 5, 2024"},
      {4, "03-05-2024", "03-05", "Dienstag, März 5, 2024"},
      {5, "2024-03-05", "03-05", "Dienstag, 5. März 2024"},
      {6, "05.03.2024", "05.03", "Dienstag, 5. März 2024"},  // out of range = 0
      {-1, "05.03.2024", "05.03", "Dienstag, 5. März 2024"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatDate(date, c.format), c.date) << c.format;
    EXPECT_EQ(FormatDayMonth(date, c.format), c.dayMonth) << c.format;
    EXPECT_EQ(FormatLongDate(date, c.format, texts), c.longDate) << c.format;
    // The storage form ignores the chosen format and always writes year, month and day joined by
    // dashes.
    EXPECT_EQ(FormatStorageDate(date), "2024-03-05") << c.format;
    // An empty date gives empty text in every display format, while the storage form writes its
    // fields as zeros.
    EXPECT_EQ(FormatDate(Date{}, c.format), "");
    EXPECT_EQ(FormatLongDate(Date{}, c.format, texts), "");
  }
  EXPECT_EQ(FormatStorageDate(Date{}), "0000-00-00");
}

// The map holds only two texts, March and Tuesday, and falls back to the German table for every
// other id.
TEST(DateFormat, NamesComeThroughTheTextSource) {
  // A translated text source changes month and weekday names, not the layout.
  const test::MapTextSource texts(
      {{msg::kTextFirstMonth + 2, "March"}, {msg::kTextFirstWeekday + 1, "Tuesday"}},
      &StringTable::German());
  // Months are looked up from kTextFirstMonth with January at offset 0, so March is +2. Weekdays
  // count from Monday, so Tuesday is +1.
  EXPECT_EQ(FormatLongDate({5, 3, 2024}, 3, texts), "Tuesday, March 5, 2024");
  // A month or weekday outside its table gives empty text rather than a neighbouring name.
  EXPECT_EQ(MonthName(13, texts), "");
  EXPECT_EQ(WeekdayName(-1, texts), "");
}

TEST(TimeFormat, FrenchWritesHoursWithH) {
  const TextSource& texts = StringTable::German();
  EXPECT_EQ(FormatTime({9, 5}, 0), "09:05");
  // French drops the hour's leading zero and writes an h in place of the colon. Language 0 keeps
  // the HH:MM form.
  EXPECT_EQ(FormatTime({9, 5}, kLanguageFrench), "9h05");
  EXPECT_EQ(FormatTime({14, 30}, kLanguageFrench), "14h30");
  EXPECT_EQ(FormatTime(Time{}, 0), "");
  // The unit after the time comes from the text source, here the German "Uhr".
  EXPECT_EQ(FormatTimeWithUnit({9, 5}, texts), "09:05 Uhr");
  EXPECT_EQ(FormatTimeWithUnit(Time{}, texts), "");
}

TEST(DateFormatExample, FillsThePatternWithToday) {
  const TextSource& texts = StringTable::German();
  const Date today{7, 1, 2025};
  // The example is today's date in the chosen layout: 7.1.2025 becomes 01/07/2025 under the
  // month-first format 3.
  EXPECT_EQ(DateFormatExample(0, today, texts), "07.01.2025");
  EXPECT_EQ(DateFormatExample(3, today, texts), "01/07/2025");
  EXPECT_EQ(DateFormatExample(5, today, texts), "2025-01-07");
}

}  // namespace
}  // namespace odolux
