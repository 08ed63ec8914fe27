#pragma once
// String ids of the reminders ("Termine"): kind names, the texts that say when one is due, the
// panel's texts and the messages of the reminder dialogs.
namespace odolux::msg {

inline constexpr int kTextFirstReminderKind = 31300;  // "HU/AU" … 31306 "Eigener Text"

inline constexpr int kTextOverdueDays = 31310;  // "überfällig seit %d Tag(en)"
inline constexpr int kTextDueToday = 31311;     // "heute fällig"
inline constexpr int kTextDueInDays = 31312;    // "in %d Tag(en) fällig"
inline constexpr int kTextDueOn = 31313;        // "am %s"
inline constexpr int kTextDueAtKm = 31314;      // "bei %s"
inline constexpr int kTextKmLeft = 31315;       // "noch %s"
inline constexpr int kTextKmBeyond = 31316;     // "%s darüber"
inline constexpr int kTextPredictedOn = 31317;  // "voraussichtlich am %s"
inline constexpr int kTextNoTripsToPredict = 31318;
inline constexpr int kTextNoRecentTrips = 31319;      // no distance in the last 90 days
inline constexpr int kTextBeyondCalendar = 31320;     // predicted beyond the calendar
inline constexpr int kTextFromReceipt = 31321;        // "wiederkehrender Beleg"
inline constexpr int kTextDuePanel = 31322;           // "Fällig"
inline constexpr int kTextNothingDue = 31323;         // nothing within 30 days
inline constexpr int kTextReminders = 31324;          // "Termine..." (the link of the panel)
inline constexpr int kTextNotificationTitle = 31326;  // "Termine fällig: %s"

inline constexpr int kRemindersOverdue = 31330;  // at start; [LISTE] names them
inline constexpr int kReminderDateInvalid = 31331;
inline constexpr int kReminderKmInvalid = 31332;
inline constexpr int kReminderNumberInvalid = 31333;
inline constexpr int kReminderWithoutDue = 31334;  // neither a date nor a reading
inline constexpr int kReminderWithoutText = 31335;
inline constexpr int kReminderNotWritten = 31336;
inline constexpr int kAskDeleteReminder = 31337;
inline constexpr int kReminderDoneKmInvalid = 31338;

}  // namespace odolux::msg
