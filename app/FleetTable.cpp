/*
 * Turns a FleetOverview into text rows for display and into JSON. MakeFleetTable first builds the
 * column titles, then fills each row's cells and a sort key per cell. Numbers, dates and the
 * reminder get keys that compare as text in their natural order, and the other filled cells get
 * "~" plus their text. Figures are filled only for rows whose state carries data (ok or damaged),
 * while the path, the open mark and the state text are always filled. FleetJson writes the same
 * facts per row, with null wherever a row has no data.
 */
#include "app/FleetTable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

#include "app/FleetMessages.h"
#include "app/ReminderCommandLine.h"
#include "common/Amount.h"
#include "common/DateFormat.h"
#include "common/KmFormat.h"
#include "common/TextFormat.h"
#include "common/TextSource.h"
#include "costs/ReminderForm.h"

namespace odolux {
namespace {

// A number as a key that sorts as text: fixed width, negative numbers before positive ones.
std::string NumberKey(long long n) {
  // Example: 42 gives "1" followed by 42 padded to 19 digits, and -1 gives "0" followed by
  // 999999999999999998 padded. The leading '0' puts negatives first, and the added offset keeps -2
  // below -1.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%c%019lld", n < 0 ? '0' : '1',
                n < 0 ? n + 999999999999999999LL : n);
  return buf;
}

// Four digits of year, then two each of month and day, so comparing the text compares the dates;
// an empty date gives "" so callers can leave the key unset.
std::string DateKey(const Date& d) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d", d.year, d.month, d.day);
  return d.IsEmpty() ? std::string() : std::string(buf);
}

// Separates the names with ", "; an empty list gives "".
std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : ", ") + p;
  return out;
}

// Only ok and damaged logbooks carry figures; every other state shows just the path, the open mark
// and the state text.
bool HasData(const FleetSummary& s) {
  return s.state == FleetState::kOk || s.state == FleetState::kDamaged;
}

std::string StateText(const FleetRow& row, const TextSource& texts) {
  const FleetSummary& s = row.summary;
  switch (s.state) {
    case FleetState::kOk:
      // A kept-up logbook shows the not-kept text with the number of days instead of the plain ok
      // text.
      if (row.notKept)
        return FormatText(texts.Text(msg::kTextFleetNotKept), {row.daysSinceLastTrip});
      return texts.Text(msg::kTextFleetStateOk);
    case FleetState::kProtected:
      return texts.Text(msg::kTextFleetProtected);
    case FleetState::kLocked:
      return texts.Text(msg::kTextFleetLocked);
    case FleetState::kDamaged:
      return FormatText(texts.Text(msg::kTextFleetDamaged), {s.error});
    case FleetState::kUnreadable:
      return FormatText(texts.Text(msg::kTextFleetUnreadable), {s.error});
    case FleetState::kNotALogbook:
      return texts.Text(msg::kTextFleetNotALogbook);
  }
  return {};
}

std::string PresenceText(FleetPresence p, const TextSource& texts) {
  switch (p) {
    case FleetPresence::kThisProgram:
      return texts.Text(msg::kTextFleetOpenHere);
    case FleetPresence::kOtherProgram:
      return texts.Text(msg::kTextFleetOpenElsewhere);
    default:
      return {};
  }
}

// A reminder with a date shows that date, and only one without a date shows its odometer; an
// overdue one is wrapped in the overdue text.
std::string ReminderText(const FleetReminder& r, char decimal, int dateFormat,
                         const TextSource& texts) {
  if (!r.any) return {};
  ReminderFields fields;
  fields.kind = r.kind;
  fields.text = r.text;
  const std::string what = ReminderTitle(fields, texts);
  std::string text = !r.due.IsEmpty()
                         ? FormatText(texts.Text(msg::kTextFleetReminderOnDate),
                                      {what, FormatDate(r.due, dateFormat)})
                         : FormatText(texts.Text(msg::kTextFleetReminderAtKm),
                                      {what, OdometerText(r.dueOdometer, decimal, texts)});
  return r.overdue ? FormatText(texts.Text(msg::kTextFleetReminderOverdue), {text}) : text;
}

// Tenths to kilometres as a double, e.g. 12345 becomes 1234.5.
QJsonValue Km(int tenths) {
  return QJsonValue(tenths / 10.0);
}

}  // namespace

std::string FleetStateName(FleetState state) {
  switch (state) {
    case FleetState::kOk:
      return "ok";
    case FleetState::kProtected:
      return "protected";
    case FleetState::kLocked:
      return "locked";
    case FleetState::kDamaged:
      return "damaged";
    case FleetState::kUnreadable:
      return "unreadable";
    case FleetState::kNotALogbook:
      return "not-a-logbook";
  }
  return {};
}

std::string FleetPresenceName(FleetPresence presence) {
  switch (presence) {
    case FleetPresence::kNone:
      return "no";
    case FleetPresence::kThisProgram:
      return "this-program";
    case FleetPresence::kOtherProgram:
      return "other-program";
    case FleetPresence::kUnknown:
      return "unknown";
  }
  return {};
}

// A protected file is never flagged, although its state is not ok; any other state except ok, a
// logbook not kept, or at least one finding flags it.
bool FleetRowNeedsAttention(const FleetRow& row) {
  const FleetState state = row.summary.state;
  if (state == FleetState::kProtected) return false;
  return state != FleetState::kOk || row.notKept || row.summary.findings > 0;
}

FleetTable MakeFleetTable(const FleetOverview& overview, int year, const TextSource& texts,
                          int dateFormat) {
  FleetTable table;
  const int titles[kFleetColumnCount] = {
      msg::kTextFleetColumnPlate,      msg::kTextFleetColumnMake,
      msg::kTextFleetColumnOwner,      msg::kTextFleetColumnDrivers,
      msg::kTextFleetColumnOdometer,   msg::kTextFleetColumnYearKm,
      msg::kTextFleetColumnBusiness,   msg::kTextFleetColumnPrivate,
      msg::kTextFleetColumnHomeToWork, msg::kTextFleetColumnPrivateShare,
      msg::kTextFleetColumnLastTrip,   msg::kTextFleetColumnDaysSince,
      msg::kTextFleetColumnFindings,   msg::kTextFleetColumnReminder,
      msg::kTextFleetColumnOpen,       msg::kTextFleetColumnState,
      msg::kTextFleetColumnFile};
  for (int c = 0; c < kFleetColumnCount; ++c) {
    // Odometer through private share are number columns; together with days since and findings
    // they are right-aligned.
    const bool number = c >= kFleetOdometer && c <= kFleetPrivateShare;
    std::string title = texts.Text(titles[c]);
    // The year-km title takes the year of the figures as its argument.
    if (c == kFleetYearKm) title = FormatText(title, {year});
    table.columns.push_back({title, number || c == kFleetDaysSince || c == kFleetFindings});
  }
  for (const FleetRow& row : overview.rows) {
    const FleetSummary& s = row.summary;
    FleetTable::Row r;
    r.path = row.path;
    r.attention = FleetRowNeedsAttention(row);
    r.notKept = row.notKept;
    r.cells.assign(kFleetColumnCount, std::string());
    r.sortKeys.assign(kFleetColumnCount, std::string());
    const bool data = HasData(s);
    const char d = s.decimal;
    // Fills the cell and a numeric key only when the row has data, e.g. odometer 12345 gets the
    // key "10000000000000012345".
    auto number = [&](int column, long long value, std::string text) {
      if (!data) return;
      r.cells[column] = std::move(text);
      r.sortKeys[column] = NumberKey(value);
    };
    if (data) {
      r.cells[kFleetPlate] = s.plate;
      r.cells[kFleetMake] = s.make;
      r.cells[kFleetOwner] = s.owner;
      r.cells[kFleetDrivers] = Joined(s.drivers);
    }
    number(kFleetOdometer, s.odometer, OdometerText(s.odometer, d, texts));
    number(kFleetYearKm, s.yearKm, KmText(s.yearKm, d));
    number(kFleetBusiness, s.kmByType[0], KmText(s.kmByType[0], d));
    number(kFleetPrivate, s.kmByType[1], KmText(s.kmByType[1], d));
    number(kFleetHomeToWork, s.kmByType[2], KmText(s.kmByType[2], d));
    number(kFleetPrivateShare, s.privateShare, AmountText(s.privateShare, d, "%"));
    // Without a trip, daysSinceLastTrip is -1, so both the date and the days-since column stay
    // empty.
    if (data && !s.lastTrip.IsEmpty()) {
      r.cells[kFleetLastTrip] = FormatDate(s.lastTrip, dateFormat);
      r.sortKeys[kFleetLastTrip] = DateKey(s.lastTrip);
      number(kFleetDaysSince, row.daysSinceLastTrip, std::to_string(row.daysSinceLastTrip));
    }
    number(kFleetFindings, s.findings, std::to_string(s.findings));
    // Reminder key example: not overdue, no date, due at 150000 tenths gives "1", "9" and then
    // NumberKey(150000); the "9" sorts after any dated key with a year from 1000 to 8999.
    if (data && s.reminder.any) {
      r.cells[kFleetReminder] = ReminderText(s.reminder, d, dateFormat, texts);
      r.reminderOverdue = s.reminder.overdue;
      // Overdue first, then by day; one due only by km after every dated one.
      r.sortKeys[kFleetReminder] = (s.reminder.overdue ? "0" : "1") +
                                   (s.reminder.due.IsEmpty() ? "9" : DateKey(s.reminder.due)) +
                                   NumberKey(s.reminder.dueOdometer);
    }
    r.cells[kFleetOpen] = PresenceText(row.presence, texts);
    r.cells[kFleetState] = StateText(row, texts);
    r.cells[kFleetFile] = row.path;
    // Cells without a key fall back to their text behind "~", which sorts after the digit keys;
    // empty cells keep an empty key and so sort first.
    for (int c = 0; c < kFleetColumnCount; ++c) {
      if (r.sortKeys[c].empty() && !r.cells[c].empty()) r.sortKeys[c] = "~" + r.cells[c];
    }
    table.rows.push_back(std::move(r));
  }
  return table;
}

// Every row gets file, state, error, open, cached, year and notKept; all other figures are null
// unless the state carries data.
std::string FleetJson(const FleetOverview& overview, const std::string& folder) {
  QJsonArray logbooks;
  for (const FleetRow& row : overview.rows) {
    const FleetSummary& s = row.summary;
    const bool data = HasData(s);
    QJsonObject o;
    o["file"] = QString::fromStdString(row.path);
    o["state"] = QString::fromStdString(FleetStateName(s.state));
    // An empty error is written as null, not as "".
    o["error"] = s.error.empty() ? QJsonValue() : QJsonValue(QString::fromStdString(s.error));
    o["open"] = QString::fromStdString(FleetPresenceName(row.presence));
    o["cached"] = row.fromCache;
    const QJsonValue null;
    auto text = [&](const std::string& t) {
      return data ? QJsonValue(QString::fromStdString(t)) : null;
    };
    o["plate"] = text(s.plate);
    o["make"] = text(s.make);
    o["owner"] = text(s.owner);
    QJsonArray drivers;
    for (const std::string& name : s.drivers) drivers.append(QString::fromStdString(name));
    o["drivers"] = data ? QJsonValue(drivers) : null;
    o["mode"] = data ? QJsonValue(s.taxOfficeMode ? "tax-office" : "free") : null;
    o["odometerKm"] = data ? Km(s.odometer) : null;
    o["activeTrips"] = data ? QJsonValue(s.activeTrips) : null;
    o["year"] = s.year;
    o["yearKm"] = data ? Km(s.yearKm) : null;
    o["businessKm"] = data ? Km(s.kmByType[0]) : null;
    o["privateKm"] = data ? Km(s.kmByType[1]) : null;
    o["homeToWorkKm"] = data ? Km(s.kmByType[2]) : null;
    // Hundredths of a percent to percent, e.g. 1250 becomes 12.5.
    o["privateSharePercent"] = data ? QJsonValue(s.privateShare / 100.0) : null;
    // As in the table, the last trip and the days since it appear only when a trip exists.
    const bool trip = data && !s.lastTrip.IsEmpty();
    o["lastTrip"] = trip ? QJsonValue(QString::fromStdString(FormatStorageDate(s.lastTrip))) : null;
    o["daysSinceLastTrip"] = trip ? QJsonValue(row.daysSinceLastTrip) : null;
    o["notKept"] = row.notKept;
    o["findings"] = data ? QJsonValue(s.findings) : null;
    QJsonArray kinds;
    for (const std::string& k : s.findingKinds) kinds.append(QString::fromStdString(k));
    o["findingKinds"] = data ? QJsonValue(kinds) : null;
    if (data && s.reminder.any) {
      QJsonObject r;
      r["kind"] = s.reminder.kind;
      // The name `odolux remind` uses ("tyres"), so that both tools' JSON join on it.
      r["kindName"] = ReminderKindCommandName(s.reminder.kind);
      r["text"] = QString::fromStdString(s.reminder.text);
      r["due"] = s.reminder.due.IsEmpty()
                     ? null
                     : QJsonValue(QString::fromStdString(FormatStorageDate(s.reminder.due)));
      // A due odometer of 0 means not due by odometer, so it becomes null.
      r["dueOdometerKm"] = s.reminder.dueOdometer > 0 ? Km(s.reminder.dueOdometer) : null;
      r["byKm"] = s.reminder.byKm;
      r["overdue"] = s.reminder.overdue;
      o["reminder"] = r;
    } else {
      o["reminder"] = null;
    }
    logbooks.append(o);
  }
  QJsonObject root;
  root["folder"] = QString::fromStdString(folder);
  root["count"] = static_cast<int>(overview.rows.size());
  root["logbooks"] = logbooks;
  // Indented for reading; count always equals the number of logbook entries.
  return QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
}

}  // namespace odolux
