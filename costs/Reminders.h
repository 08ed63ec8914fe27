#pragma once
// Reminders ("Termine") of a logbook: what is due by date or by odometer reading, whichever
// comes first. A reminder by km gets a predicted date from the average distance per day of the
// trips of the last 90 days; the next occurrence of a repeating receipt is offered as a
// reminder of its own until one is taken from it. "Erledigt" records the day and the reading and
// schedules the next time of a repeating reminder.
//
// A loaded logbook's reminders are evaluated from its lists in memory (RemindersOf in
// app/ReminderAnnouncement.h: the window, the tool and the fleet overview).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/DateTime.h"
#include "data/CTermin.h"
#include "data/RecordList.h"

namespace odolux {

class CVarBase;
struct CEreignisItem;

inline constexpr int kPredictionDays = 90;  // the trips that give the distance per day
inline constexpr int kDueSoonDays = 30;     // what the window's panel shows

struct ReminderItem : RecordItem<ReminderFields> {};

// Every reminder of the file, done ones included, in file order.
std::vector<ReminderItem> LoadReminders(CVarBase& file);

// A trip as the prediction needs it: its day and its distance in tenths of a km.
struct TripDistance {
  Date date;
  int distance = 0;
};

enum class PredictionState {
  kNotByKm,        // the reminder has no due reading
  kReached,        // the odometer stands at or beyond the due reading
  kPredicted,      // `date` is when the reading will be reached
  kNoTrips,        // the logbook holds no trip: nothing to predict from
  kNoRecentTrips,  // no distance in the last 90 days (only older trips)
};

struct OdometerPrediction {
  PredictionState state = PredictionState::kNotByKm;
  Date date;               // kPredicted: the day; kReached: today
  int distancePerDay = 0;  // tenths of a km per day over the last 90 days, rounded
};

// When the odometer reaches `dueOdometer` (tenths), driving on as in the 90 days up to today.
OdometerPrediction PredictOdometerDate(const std::vector<TripDistance>& trips, const Date& today,
                                       int currentOdometer, int dueOdometer);

// A reminder as it stands today.
struct DueReminder {
  std::uint32_t id = 0;  // the record; 0 for an offer taken from a repeating receipt
  ReminderFields fields;
  Date due;              // whichever comes first of the due date and the predicted date
  bool byKm = false;     // the odometer comes first (or is the only measure)
  bool overdue = false;  // the due date has passed or the due reading is reached
  int daysLeft = 0;      // from today to `due` (negative: overdue); valid when `due` is a date
  int kmLeft = 0;        // tenths to the due reading (negative: beyond); valid with a due reading
  OdometerPrediction prediction;

  bool IsOffer() const { return id == 0; }
  // Due within `days` days from today (an overdue one always is).
  bool DueWithin(int days) const { return overdue || (!due.IsEmpty() && daysLeft <= days); }
};

// The reminder as it stands with this odometer reading and this trip history.
DueReminder EvaluateReminder(const ReminderItem& item, const std::vector<TripDistance>& trips,
                             int currentOdometer, const Date& today);

// The next occurrence of each repeating receipt from today on, as an offer, unless a reminder
// was taken from it that is still open or already covers that occurrence. `groupName` names
// the receipt's cost group and titles an offer whose receipt has no note.
std::vector<ReminderItem> OffersFromReceipts(
    const std::vector<CEreignisItem>& receipts, const std::vector<ReminderItem>& reminders,
    const Date& today, const std::vector<std::pair<int, std::string>>& groupNames = {});

// The open reminders and the offers, soonest first: by the whichever-first date, those without a
// date (km without prediction) last, by km left.
std::vector<DueReminder> EvaluateReminders(const std::vector<ReminderItem>& reminders,
                                           const std::vector<ReminderItem>& offers,
                                           const std::vector<TripDistance>& trips,
                                           int currentOdometer, const Date& today);

// What a logbook file says today: its open reminders and offers, soonest first. Reads the
// reminders, receipts, cost groups and trips of a file whose lists are not loaded.
struct LogbookReminders {
  int odometer = 0;  // tenths: the end of the last trip that is not struck
  std::vector<DueReminder> open;
};
LogbookReminders ReadLogbookReminders(CVarBase& file, const Date& today);
// The soonest open reminder of a logbook; nothing when it has none.
std::optional<DueReminder> NextDueReminder(CVarBase& file, const Date& today);

// The reminder that follows a done one: the repeat months after the day it was done and/or the
// repeat km after the reading it was done at; nothing when it does not repeat.
std::optional<ReminderFields> NextOccurrence(const ReminderFields& done);

// The date `months` months later, on the same day cut to the month's length; no date beyond the
// calendar.
Date AddMonths(const Date& date, int months);

// Adds a reminder; its record id, 0 when the file could not be written.
std::uint32_t AddReminder(CVarBase& file, const ReminderFields& fields);
// Changes a stored reminder; false when it is missing or the file could not be written.
bool UpdateReminder(CVarBase& file, std::uint32_t id, const ReminderFields& fields);
// Removes a reminder; false when it is missing or the file could not be written.
bool DeleteReminder(CVarBase& file, std::uint32_t id);

struct DoneResult {
  bool ok = false;           // false: no open reminder of that id, or the file was not written
  std::uint32_t nextId = 0;  // the reminder scheduled next; 0 when it does not repeat
};
// "Erledigt": records the day and the reading in the reminder and adds the next one.
DoneResult MarkReminderDone(CVarBase& file, std::uint32_t id, const Date& doneDate,
                            int doneOdometer);

}  // namespace odolux
