/*
 * Translates between the remind command's options and reminder fields, and writes due reminders as
 * text or JSON. ReminderFieldsFromOptions fills new fields directly from the options.
 * EditReminderFromOptions instead lays the options over the stored reminder's dialog texts and
 * lets ReadReminderTexts read them, catching its messages in KeptMessage to turn them into error
 * lines. Readings and distances are held in tenths of a km and taken or shown as whole or decimal
 * km. Error lines are in German.
 */
#include "app/ReminderCommandLine.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <sstream>

#include "common/DateFormat.h"
#include "common/DateRules.h"
#include "common/MessageService.h"
#include "common/Messages.h"
#include "common/TextSource.h"
#include "costs/ReminderMessages.h"

namespace odolux {
namespace {

// The index is the kind value, since ReminderKindOfName returns it directly. The order must
// therefore follow the kind numbering.
constexpr const char* kKindNames[kReminderKindCount] = {"hu",  "service", "tyres", "insurance",
                                                        "tax", "leasing", "text"};

QString Q(const std::string& text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QJsonValue DateValue(const Date& date) {
  return date.IsEmpty() ? QJsonValue() : QJsonValue(Q(FormatStorageDate(date)));
}

// Zero or less means unset and becomes JSON null; for example, 12345 tenths gives 1234.5.
QJsonValue KmValue(int tenths) {
  return tenths <= 0 ? QJsonValue() : QJsonValue(tenths / 10.0);
}

const char* PredictionName(PredictionState state) {
  switch (state) {
    case PredictionState::kReached:
      return "reached";
    case PredictionState::kPredicted:
      return "predicted";
    case PredictionState::kNoTrips:
      return "no-trips";
    case PredictionState::kNoRecentTrips:
      return "no-recent-trips";
    default:
      return "none";
  }
}

// A whole number from the command line within 0..highest.
std::optional<long long> WholeOption(const std::string& text, long long highest) {
  // Only plain digits pass, so signs, spaces and "" are rejected. The 10-digit limit keeps stoll
  // within long long, and the caller's limit is applied afterwards. For example, "1201" with
  // highest 1200 gives nothing.
  if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  const long long value = std::stoll(text);
  if (value > highest) return std::nullopt;
  return value;
}

// Keeps the message that reading the dialog's fields shows, for the error line.
class KeptMessage : public MessageService {
 public:
  int Show(const Message& message) override {
    // Only the first message is kept. Every message is answered with IDOK so that reading carries
    // on.
    if (id == 0) {
      id = message.id;
      if (!message.args.empty()) arg = message.args.front().Text();
    }
    return IDOK;
  }
  int id = 0;
  std::string arg;
};

}  // namespace

std::optional<int> ReminderKindOfName(const std::string& name) {
  for (int k = 0; k < kReminderKindCount; ++k) {
    if (name == kKindNames[k]) return k;
  }
  return std::nullopt;
}

const char* ReminderKindCommandName(int kind) {
  // Any kind outside the table is named "text".
  if (kind < 0 || kind >= kReminderKindCount) kind = static_cast<int>(ReminderKind::kOwnText);
  return kKindNames[kind];
}

std::optional<std::string> ReminderFieldsFromOptions(
    const std::map<std::string, std::string>& values, int dateFormat, const Date& today,
    ReminderFields& fields) {
  auto value = [&](const char* name) -> std::optional<std::string> {
    const auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
  };
  if (const auto text = value("--date")) {
    // An empty date from ParseUserDate means the text did not read as a date.
    fields.dueDate = ParseUserDate(*text, dateFormat, today);
    if (fields.dueDate.IsEmpty())
      return "--date braucht ein Datum (JJJJ-MM-TT), nicht '" + *text + "'";
  }
  struct KmOption {
    const char* name;
    int* target;
    long long highest;
    int scale;
    const char* what;
  };
  // Km values are whole km scaled by 10 into tenths: "--km 120000" stores 1200000. The largest,
  // 9999999 km, becomes 99999990, which still fits in an int.
  const KmOption numbers[] = {
      {"--km", &fields.dueOdometer, 9999999, 10, "einen Kilometerstand in ganzen km"},
      {"--every-km", &fields.everyKm, 9999999, 10, "eine Strecke in ganzen km"},
      {"--every-months", &fields.everyMonths, 1200, 1, "eine Zahl von Monaten"},
  };
  for (const KmOption& o : numbers) {
    const auto text = value(o.name);
    if (!text) continue;
    const auto number = WholeOption(*text, o.highest);
    if (!number) return std::string(o.name) + " braucht " + o.what + ", nicht '" + *text + "'";
    *o.target = static_cast<int>(*number * o.scale);
  }
  if (const auto text = value("--note")) fields.note = *text;
  if (const auto text = value("--title")) fields.text = *text;
  // An own-text reminder without --title takes its note as title. Without either, it is rejected.
  if (fields.kind == static_cast<int>(ReminderKind::kOwnText) && fields.text.empty()) {
    fields.text = fields.note;
    if (fields.text.empty()) return std::string("--add text braucht --title T oder --note T");
  }
  // This is checked after all options are read, so a due date or reading already in `fields` also
  // satisfies it.
  if (fields.dueDate.IsEmpty() && fields.dueOdometer <= 0)
    return std::string("ein Termin braucht --date D, --km N oder beides");
  return std::nullopt;
}

std::optional<std::string> EditReminderFromOptions(const std::map<std::string, std::string>& values,
                                                   const std::set<std::string>& flags, char decimal,
                                                   int dateFormat, const Date& today,
                                                   const TextSource& texts,
                                                   ReminderFields& fields) {
  auto value = [&](const char* name) -> std::optional<std::string> {
    const auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
  };
  // Contradictory pairs are rejected before anything is read, which leaves `fields` unchanged.
  for (const auto& [given, none] : {std::pair{"--date", "--no-date"}, {"--km", "--no-km"}}) {
    if (value(given) && flags.count(none))
      return std::string(given) + " und " + none + " schließen sich aus";
  }
  // Starts from the stored reminder as the dialog would show it, so any option not given keeps its
  // stored value.
  ReminderTexts t = ReminderTextsOf(fields, decimal, dateFormat);
  if (const auto name = value("--kind")) {
    const std::optional<int> kind = ReminderKindOfName(*name);
    if (!kind)
      return "unbekannte Art '" + *name + "' (hu, service, tyres, insurance, tax, leasing, text)";
    t.kind = *kind;
  }
  if (const auto text = value("--title")) t.text = *text;
  if (const auto text = value("--note")) t.note = *text;
  if (const auto text = value("--date")) t.date = *text;
  if (flags.count("--no-date")) t.date.clear();
  if (flags.count("--no-km")) t.km.clear();
  // The tool takes whole km and months as plain digits; a value equal to the stored one (in
  // whole km) is handed on as shown, so that the stored tenths stay.
  struct NumberOption {
    const char* name;
    std::string* text;
    int stored;  // in the option's unit: whole km or months
    long long highest;
    const char* what;
  };
  // The stored value is in whole km, rounded down, for comparison: 12345 tenths gives 1234.
  const NumberOption numbers[] = {
      {"--km", &t.km, fields.dueOdometer / 10, 9999999, "einen Kilometerstand in ganzen km"},
      {"--every-km", &t.everyKm, fields.everyKm / 10, 9999999, "eine Strecke in ganzen km"},
      {"--every-months", &t.everyMonths, fields.everyMonths, 1200, "eine Zahl von Monaten"},
  };
  for (const NumberOption& o : numbers) {
    const auto text = value(o.name);
    if (!text) continue;
    const auto number = WholeOption(*text, o.highest);
    if (!number) return std::string(o.name) + " braucht " + o.what + ", nicht '" + *text + "'";
    // Stored dueOdometer 12345 with "--km 1234": the number equals the stored 1234 and t.km is not
    // empty, so the dialog text of 1234.5 stays and its tenth is kept. "--km 1300" replaces it
    // with "1300". "--km 0" empties it, which means unset.
    if (*number != o.stored || o.text->empty()) *o.text = *number == 0 ? "" : *text;
  }
  KeptMessage kept;
  // A nonzero result means the texts did not read. The first message that reading showed, kept in
  // `kept`, then picks the error line.
  const int wrong =
      ReadReminderTexts(t, decimal, dateFormat, today, MessageContext{kept, texts}, fields);
  if (wrong == 0) return std::nullopt;
  switch (kept.id) {
    case msg::kReminderWithoutText:
      return std::string("ein eigener Termin (--kind text) braucht --title T");
    case msg::kReminderWithoutDue:
      return std::string("ein Termin braucht --date D, --km N oder beides");
    case msg::kReminderDateInvalid:
      return "--date braucht ein Datum (JJJJ-MM-TT), nicht '" + kept.arg + "'";
    // Any other message is reported with its first argument quoted.
    default:
      return "der Termin kann so nicht gespeichert werden: '" + kept.arg + "'";
  }
}

std::string RemindersOutput(const std::vector<LogbookDue>& logbooks, OutputFormat format,
                            int withinDays, const Date& today, const TextSource& texts,
                            const ReminderTextFormat& textFormat) {
  int count = 0;
  // The total across all logbooks, shown as JSON "due".
  for (const LogbookDue& l : logbooks) count += static_cast<int>(l.due.size());
  if (format == OutputFormat::kJson) {
    QJsonArray books;
    for (const LogbookDue& l : logbooks) {
      QJsonArray list;
      for (const DueReminder& r : l.due) {
        const ReminderFields& f = r.fields;
        list.append(QJsonObject{
            {"id", static_cast<qint64>(r.id)},
            {"kind", ReminderKindCommandName(f.kind)},
            {"title", Q(ReminderTitle(f, texts))},
            {"note", Q(f.note)},
            {"dueDate", DateValue(f.dueDate)},
            {"dueKm", KmValue(f.dueOdometer)},
            {"everyMonths", f.everyMonths},
            {"everyKm", KmValue(f.everyKm)},
            {"due", DateValue(r.due)},
            {"daysLeft", r.due.IsEmpty() ? QJsonValue() : QJsonValue(r.daysLeft)},
            {"kmLeft", f.dueOdometer > 0 ? QJsonValue(r.kmLeft / 10.0) : QJsonValue()},
            {"overdue", r.overdue},
            {"byKm", r.byKm},
            {"prediction", PredictionName(r.prediction.state)},
            {"predictedDate", DateValue(r.prediction.date)},
            {"kmPerDay", r.prediction.distancePerDay / 10.0},
            {"receiptId", static_cast<qint64>(f.receiptId)},
            {"offer", r.IsOffer()},
            {"text", Q(ReminderDueText(r, texts, textFormat))},
        });
      }
      books.append(QJsonObject{{"file", Q(l.file)},
                               {"vehicle", Q(l.vehicle)},
                               {"odometerKm", l.odometer / 10.0},
                               {"reminders", list}});
    }
    const QJsonObject root{{"today", Q(FormatStorageDate(today))},
                           {"withinDays", withinDays},
                           {"due", count},
                           {"logbooks", books}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
  }
  std::ostringstream out;
  for (const LogbookDue& l : logbooks) {
    out << l.vehicle << " (" << l.file << ")\n";
    if (l.due.empty()) {
      out << "  nichts fällig in den nächsten " << withinDays << " Tagen\n";
      continue;
    }
    for (const DueReminder& r : l.due) {
      out << "  ";
      // Offers are listed by their receipt's id, reminders by their own id.
      if (r.IsOffer()) {
        out << "[Beleg " << r.fields.receiptId << "] ";
      } else {
        out << '[' << r.id << "] ";
      }
      out << ReminderTitle(r.fields, texts) << ": " << ReminderDueText(r, texts, textFormat);
      if (!r.fields.note.empty()) out << " (" << r.fields.note << ')';
      out << '\n';
    }
  }
  return out.str();
}

}  // namespace odolux
