/*
 * Loads reminders and works out when each one is due, either by date or by a reading predicted
 * from recent driving. Every change is written to the logbook file through the change journal.
 * ReadLogbookReminders gathers the trips, group names, receipts and stored reminders, then adds
 * offers for repeating receipts with a coming occurrence. EvaluateReminders drops done entries and
 * sorts the rest by urgency. MarkReminderDone stores the follow-up from NextOccurrence before
 * marking the reminder done, and deletes that follow-up again if the marking fails.
 */
#include "costs/Reminders.h"

#include <algorithm>

#include "common/DateRules.h"
#include "costs/ReceiptList.h"
#include "costs/Repetition.h"
#include "data/CFahrt.h"
#include "data/CGruppen.h"
#include "data/JournalledWrite.h"

namespace odolux {
namespace {

// The result is negative when to lies before from.
int DaysBetween(const Date& from, const Date& to) {
  return static_cast<int>(DaySerial(to) - DaySerial(from));
}

// The earlier of two dates, where no date counts as later than any.
Date Earlier(const Date& a, const Date& b) {
  // Example: Earlier(empty, d) is d, and Earlier of two set dates is the one that comes first.
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  return CompareDates(a, b) <= 0 ? a : b;
}

}  // namespace

// Reads every reminder record in file order, copying its fields and id.
std::vector<ReminderItem> LoadReminders(CVarBase& file) {
  std::vector<ReminderItem> items;
  CTermin record(file);
  while (record.ReadNext()) {
    ReminderItem item;
    item.FieldsOf() = record.Fields();
    item.id = record.Id();
    items.push_back(std::move(item));
  }
  return items;
}

// Outcomes in order: no due reading leaves the default state, and a reading already reached gives
// today. No trips gives kNoTrips, and no distance in the window gives kNoRecentTrips. Otherwise
// the result is a predicted day, left empty when it would fall after the calendar's last day.
OdometerPrediction PredictOdometerDate(const std::vector<TripDistance>& trips, const Date& today,
                                       int currentOdometer, int dueOdometer) {
  OdometerPrediction p;
  if (dueOdometer <= 0) return p;
  if (currentOdometer >= dueOdometer) {
    p.state = PredictionState::kReached;
    p.date = today;
    return p;
  }
  if (trips.empty()) {
    p.state = PredictionState::kNoTrips;
    return p;
  }
  // The 90 days up to and including today; trips dated later do not count.
  const long long last = DaySerial(today);
  const long long first = last - kPredictionDays + 1;
  long long distance = 0;
  for (const TripDistance& t : trips) {
    const long long d = DaySerial(t.date);
    // Trips without a date, outside the window, or without positive distance add nothing.
    if (t.date.IsEmpty() || d < first || d > last || t.distance <= 0) continue;
    distance += t.distance;
  }
  if (distance <= 0) {
    p.state = PredictionState::kNoRecentTrips;
    return p;
  }
  // The rate is rounded to the nearest whole: 4500 over 90 days gives 50 a day.
  p.distancePerDay = static_cast<int>((distance + kPredictionDays / 2) / kPredictionDays);
  // Days until the rest is driven, rounded up: the reading is reached on that day at the latest.
  const long long rest = static_cast<long long>(dueOdometer) - currentOdometer;
  // Example: rest 1010 and 4500 driven in 90 days give 90900 / 4500 = 20.2, rounded up to 21 days.
  const long long days = (rest * kPredictionDays + distance - 1) / distance;
  // The number of days from today to the last day of the calendar.
  const long long maxDays = DaySerial(Date{31, 12, kLastYear}) - last;
  if (days > maxDays) {
    p.state = PredictionState::kPredicted;  // beyond the calendar: no day to name
    return p;
  }
  p.state = PredictionState::kPredicted;
  p.date = AddDays(today, static_cast<int>(days));
  return p;
}

// due is the earlier of the due date and the predicted day. byKm says the reading decides: it is
// set when there is no due date, or when the predicted day comes first. Example: due date 10 June
// and predicted 1 June give due 1 June with byKm set. daysLeft is set only when a due day exists.
DueReminder EvaluateReminder(const ReminderItem& item, const std::vector<TripDistance>& trips,
                             int currentOdometer, const Date& today) {
  DueReminder r;
  r.id = item.id;
  r.fields = item.FieldsOf();
  const bool byDate = !r.fields.dueDate.IsEmpty();
  const bool byKm = r.fields.dueOdometer > 0;
  if (byKm) {
    r.kmLeft = r.fields.dueOdometer - currentOdometer;
    r.prediction = PredictOdometerDate(trips, today, currentOdometer, r.fields.dueOdometer);
  }
  r.due = byDate ? r.fields.dueDate : Date{};
  if (byKm) {
    const Date kmDate = r.prediction.date;
    r.byKm = !byDate || (!kmDate.IsEmpty() && CompareDates(kmDate, r.fields.dueDate) < 0);
    r.due = Earlier(r.due, kmDate);
  }
  if (!r.due.IsEmpty()) r.daysLeft = DaysBetween(today, r.due);
  // A due date of today is not yet overdue; a reached reading is overdue at once.
  r.overdue = (byDate && CompareDates(r.fields.dueDate, today) < 0) ||
              r.prediction.state == PredictionState::kReached;
  return r;
}

// For each repeating receipt, finds its first occurrence from today on, starting with the second
// occurrence (k = 1). The receipt is skipped when a reminder for it is still open, or is done with
// a due date on or after that occurrence. Otherwise it becomes an own-text offer that repeats at
// the receipt's month interval.
std::vector<ReminderItem> OffersFromReceipts(
    const std::vector<CEreignisItem>& receipts, const std::vector<ReminderItem>& reminders,
    const Date& today, const std::vector<std::pair<int, std::string>>& groupNames) {
  std::vector<ReminderItem> offers;
  for (const CEreignisItem& receipt : receipts) {
    const int count = OccurrenceCount(receipt);
    if (count <= 1) continue;
    Date next;
    for (int k = 1; k < count; ++k) {
      const Date d = OccurrenceDate(receipt, k);
      // An empty occurrence date ends the search for this receipt.
      if (d.IsEmpty()) break;
      if (CompareDates(d, today) >= 0) {
        next = d;
        break;
      }
    }
    if (next.IsEmpty()) continue;
    const bool taken = std::any_of(reminders.begin(), reminders.end(), [&](const ReminderItem& r) {
      return r.receiptId == receipt.id &&
             (!r.done || (!r.dueDate.IsEmpty() && CompareDates(r.dueDate, next) >= 0));
    });
    if (taken) continue;
    ReminderItem offer;
    offer.kind = static_cast<int>(ReminderKind::kOwnText);
    offer.text = receipt.note;
    if (offer.text.empty()) {
      // The group name is the fallback title; if an id is listed twice, the last match wins.
      for (const auto& [id, name] : groupNames) {
        if (id == receipt.groupId) offer.text = name;
      }
    }
    offer.dueDate = next;
    offer.everyMonths = receipt.repeatMonths;
    offer.receiptId = receipt.id;
    offers.push_back(std::move(offer));
  }
  return offers;
}

std::vector<DueReminder> EvaluateReminders(const std::vector<ReminderItem>& reminders,
                                           const std::vector<ReminderItem>& offers,
                                           const std::vector<TripDistance>& trips,
                                           int currentOdometer, const Date& today) {
  std::vector<DueReminder> out;
  // Stored reminders come before offers, and stable_sort keeps that order among entries that
  // compare equal.
  for (const auto* list : {&reminders, &offers}) {
    for (const ReminderItem& item : *list) {
      if (item.done) continue;
      out.push_back(EvaluateReminder(item, trips, currentOdometer, today));
    }
  }
  // Overdue entries come first, then those with a due day by date, then those without one. Ties go
  // to the fewest km left.
  std::stable_sort(out.begin(), out.end(), [](const DueReminder& a, const DueReminder& b) {
    if (a.overdue != b.overdue) return a.overdue;
    if (a.due.IsEmpty() != b.due.IsEmpty()) return b.due.IsEmpty();
    if (!a.due.IsEmpty() && a.due != b.due) return CompareDates(a.due, b.due) < 0;
    return a.kmLeft < b.kmLeft;
  });
  return out;
}

// Struck trips are skipped. Each trip counts on its start date, and the current reading is the
// highest end reading among the trips read.
LogbookReminders ReadLogbookReminders(CVarBase& file, const Date& today) {
  LogbookReminders result;
  std::vector<TripDistance> trips;
  {
    CFahrt trip(file);
    while (trip.ReadNext()) {
      if (trip.struck) continue;
      trips.push_back({trip.startDate, trip.distance});
      result.odometer = std::max(result.odometer, trip.EndOdometer());
    }
  }
  std::vector<std::pair<int, std::string>> groups;
  {
    CGruppen group(file);
    while (group.ReadNext()) groups.emplace_back(static_cast<int>(group.Id()), group.name);
  }
  CEreignisArray receipts;
  receipts.Load(file);
  const std::vector<ReminderItem> reminders = LoadReminders(file);
  const std::vector<ReminderItem> offers =
      OffersFromReceipts(receipts.Items(), reminders, today, groups);
  result.open = EvaluateReminders(reminders, offers, trips, result.odometer, today);
  return result;
}

// The first entry after sorting is the most urgent open reminder.
std::optional<DueReminder> NextDueReminder(CVarBase& file, const Date& today) {
  LogbookReminders all = ReadLogbookReminders(file, today);
  if (all.open.empty()) return std::nullopt;
  return all.open.front();
}

Date AddMonths(const Date& date, int months) {
  if (date.IsEmpty()) return Date{};
  // Counts months from year 0, so adding crosses year borders. Example: 31 January plus 1 month
  // clamps to the last day of February. Results before year 0 or after kLastYear are empty.
  const long long index = static_cast<long long>(date.year) * 12 + (date.month - 1) + months;
  if (index < 0) return Date{};
  const long long year = index / 12;
  const int month = static_cast<int>(index % 12) + 1;
  if (year > kLastYear) return Date{};
  const int y = static_cast<int>(year);
  return Date{std::min(date.day, DaysInMonth(month, y)), month, y};
}

// Counts from when the reminder was done, or from its due date or reading when no done value was
// recorded. Example: due at 150000, done at 152000, every 150000 gives the next one at 302000.
// Without any result there is no successor.
std::optional<ReminderFields> NextOccurrence(const ReminderFields& done) {
  const bool byMonths = done.everyMonths > 0;
  const bool byKm = done.everyKm > 0;
  if (!byMonths && !byKm) return std::nullopt;
  ReminderFields next = done;
  next.done = false;
  next.doneDate = Date{};
  next.doneOdometer = 0;
  next.dueDate = Date{};
  next.dueOdometer = 0;
  if (byMonths) {
    const Date from = done.doneDate.IsEmpty() ? done.dueDate : done.doneDate;
    next.dueDate = AddMonths(from, done.everyMonths);
  }
  if (byKm) {
    const int from = done.doneOdometer > 0 ? done.doneOdometer : done.dueOdometer;
    if (from > 0) next.dueOdometer = from + done.everyKm;
  }
  if (next.dueDate.IsEmpty() && next.dueOdometer <= 0) return std::nullopt;
  return next;
}

// Every change of a reminder goes into the change journal with it.
std::uint32_t AddReminder(CVarBase& file, const ReminderFields& fields) {
  CTermin record(file);
  record.Fields() = fields;
  ChangeJournal journal(file);
  return StoreJournalled(journal, "reminder-new", record, nullptr) ? record.Id() : 0;
}

// An id of 0 or an unknown id fails. Equal fields succeed without writing; otherwise the old
// record is passed along as the before state.
bool UpdateReminder(CVarBase& file, std::uint32_t id, const ReminderFields& fields) {
  CTermin record(file);
  if (id == 0 || !record.ReadById(id)) return false;
  if (record.Fields() == fields) return true;
  const CTermin before = record;
  record.Fields() = fields;
  ChangeJournal journal(file);
  return StoreJournalled(journal, "reminder-edit", record, &before);
}

// Succeeds only when exactly one record was deleted.
bool DeleteReminder(CVarBase& file, std::uint32_t id) {
  if (id == 0) return false;
  ChangeJournal journal(file);
  return DeleteJournalled<CTermin>(journal, "reminder-delete", {id}).size() == 1;
}

// An unknown reminder or one already done returns ok false with no next id.
DoneResult MarkReminderDone(CVarBase& file, std::uint32_t id, const Date& doneDate,
                            int doneOdometer) {
  DoneResult result;
  CTermin record(file);
  if (id == 0 || !record.ReadById(id) || record.done) return result;
  ReminderFields done = record.Fields();
  done.done = true;
  done.doneDate = doneDate;
  done.doneOdometer = doneOdometer;
  // The next one goes in first: should marking fail afterwards, it is taken back, so that the
  // file never holds a done reminder without its successor.
  if (const std::optional<ReminderFields> next = NextOccurrence(done)) {
    result.nextId = AddReminder(file, *next);
    if (result.nextId == 0) return result;
  }
  const CTermin before = record;
  record.Fields() = done;
  ChangeJournal journal(file);
  if (!StoreJournalled(journal, "reminder-done", record, &before)) {
    // Deletes the follow-up added above, so no successor remains for a reminder that is not marked
    // done.
    if (result.nextId != 0) DeleteReminder(file, result.nextId);
    result.nextId = 0;
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace odolux
