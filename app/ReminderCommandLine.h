#pragma once
// The reminders of the command-line tool (`remind`): what is due in one or more logbooks as text
// or JSON, and the options that add a reminder.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/CommandLineOutput.h"
#include "costs/ReminderForm.h"

namespace odolux {

// The kind's name on the command line: hu, service, tyres, insurance, tax, leasing, text.
std::optional<int> ReminderKindOfName(const std::string& name);
const char* ReminderKindCommandName(int kind);

// Reads --date (yyyy-mm-dd or the date format), --km, --every-months, --every-km, --note and
// --title into `fields`; the error line for a value that does not read or a reminder that is
// due neither by date nor by km.
std::optional<std::string> ReminderFieldsFromOptions(
    const std::map<std::string, std::string>& values, int dateFormat, const Date& today,
    ReminderFields& fields);

// --edit: the options --kind, --title, --date/--no-date, --km/--no-km, --every-months,
// --every-km and --note laid over the stored reminder `fields` and read as the reminder dialog
// reads its fields (a reading given unchanged keeps its tenths); the error line for a value
// that does not read or a reminder left due neither by date nor by km (`fields` unchanged).
std::optional<std::string> EditReminderFromOptions(const std::map<std::string, std::string>& values,
                                                   const std::set<std::string>& flags, char decimal,
                                                   int dateFormat, const Date& today,
                                                   const TextSource& texts, ReminderFields& fields);

struct LogbookDue {
  std::string file;
  std::string vehicle;           // make and plate
  int odometer = 0;              // tenths
  std::vector<DueReminder> due;  // those due within the window, soonest first
};

// Text: per logbook a heading line, then one line per reminder ("  [id] title: when"), or that
// nothing is due. JSON: {"today", "withinDays", "due" (the count), "logbooks": [{"file",
// "vehicle", "odometerKm", "reminders": [{"id", "kind", "title", "note", "dueDate", "dueKm",
// "everyMonths", "everyKm", "due", "daysLeft", "kmLeft", "overdue", "byKm", "prediction",
// "predictedDate", "kmPerDay", "receiptId", "offer", "text"}]}]}; dates as yyyy-mm-dd or null.
std::string RemindersOutput(const std::vector<LogbookDue>& logbooks, OutputFormat format,
                            int withinDays, const Date& today, const TextSource& texts,
                            const ReminderTextFormat& textFormat);

}  // namespace odolux
