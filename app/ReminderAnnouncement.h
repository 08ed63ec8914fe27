#pragma once
// What the program tells about the open logbook's reminders: the message at start for what is
// overdue, and the text of the desktop notification for what is due within 30 days.
#include <optional>
#include <string>

#include "costs/ReminderForm.h"

namespace odolux {

class ApplicationContext;
class CVarBase;
class LogbookDocument;

// A loaded logbook's reminders and offers as they stand `today`: its trips, receipts and groups
// are taken from the lists in memory, only the reminders are read from `file`.
LogbookReminders RemindersOf(const LogbookDocument& document, CVarBase& file, const Date& today);

// The open logbook's reminders and offers as they stand today; none when no logbook is open.
LogbookReminders OpenLogbookReminders(ApplicationContext& ctx);

// The number format of the open logbook for reminder texts.
ReminderTextFormat ReminderTextFormatOf(const ApplicationContext& ctx);

// Shows the message about the overdue ones (one line each, as typed) when there are any;
// true when it was shown.
bool ShowOverdueReminders(ApplicationContext& ctx, const LogbookReminders& reminders);

struct DueNotice {
  std::string summary;  // "Termine fällig: VW K-AB 1"
  std::string body;     // one plain line per reminder due within 30 days
};
// The notification for what is due within 30 days; nothing when nothing is.
std::optional<DueNotice> DueNotification(ApplicationContext& ctx,
                                         const LogbookReminders& reminders);

}  // namespace odolux
