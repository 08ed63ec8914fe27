#pragma once
// Date and time texts. The user chooses one of six date formats:
//   0 "dd.mm.yyyy"  1 "dd-mm-yyyy"  2 "dd/mm/yyyy"  3 "mm/dd/yyyy"  4 "mm-dd-yyyy"  5 "yyyy-mm-dd"
// An index outside 0..5 is treated as 0. Month and weekday names come from the string table
// (29001 "Januar" …, 29013 "Montag" …) through the translation.
#include <string>

#include "common/DateTime.h"

namespace odolux {

class TextSource;

inline constexpr int kDateFormatCount = 6;
inline constexpr int kLanguageFrench = 3;

// The full date in the chosen format; "" for no date. Format 3: 5 March 2024 → "03/05/2024".
std::string FormatDate(const Date& date, int dateFormat);
// Day and month only ("05.03", or "03/05" with format 3); "" for no date.
std::string FormatDayMonth(const Date& date, int dateFormat);
// "Dienstag, 5. März 2024", or for the formats 3 and 4 "Dienstag, März 5, 2024".
std::string FormatLongDate(const Date& date, int dateFormat, const TextSource& texts);
// Storage and export form, independent of the user's choice: "2024-03-05", "0000-00-00".
std::string FormatStorageDate(const Date& date);

// Month name (1..12) and weekday name (0 = Monday) through the translation; "" when out of range.
std::string MonthName(int month, const TextSource& texts);
std::string WeekdayName(int weekday, const TextSource& texts);
// The month name cut to its first three characters ("Mär"), as in chart and column labels.
std::string ShortMonthName(int month, const TextSource& texts);

// "09:05", or "9h05" while the language is French; "" for no time.
std::string FormatTime(const Time& time, int language);
// The time with its unit, "%02d:%02d Uhr" (translated); "" for no time.
std::string FormatTimeWithUnit(const Time& time, const TextSource& texts);

// The pattern text of a format (29500 …) with "dd", "mm" and "yyyy" replaced by the day,
// month and year of `today`, as the language dialog offers the formats.
std::string DateFormatExample(int dateFormat, const Date& today, const TextSource& texts);

}  // namespace odolux
