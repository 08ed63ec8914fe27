/*
 * Converts reminders between their stored fields and the texts that the dialogs, the panel and the
 * due line show. Readings are stored in tenths but edited as whole km. ReadReminderTexts compares
 * each km text with what ReminderTextsOf shows for the current fields, so an untouched text keeps
 * its tenths. Both read functions work on copies and write back only after every text has passed.
 * Otherwise they show the message of the first wrong text and return its field id.
 */
#include "costs/ReminderForm.h"

#include <cstdlib>
#include <optional>

#include "common/DateFormat.h"
#include "common/DateRules.h"
#include "common/KmFormat.h"
#include "common/Messages.h"
#include "common/TextEdit.h"
#include "common/TextFormat.h"
#include "costs/ReminderMessages.h"

namespace odolux {
namespace {

// A whole number of km or months: digits, with blanks or the grouping symbol between them ("."
// when the decimal symbol is ",", else ",").
std::optional<long long> ReadWhole(std::string_view text, long long highest, char decimal) {
  // Example with decimal ',': "19.100" and "19 100" both read as 19100, while "19,1" is refused
  // because ',' is the decimal symbol there.
  const char group = decimal == ',' ? '.' : ',';
  std::string digits;
  for (char c : Trim(text)) {
    if (c >= '0' && c <= '9') {
      digits += c;
    } else if (c != group && c != ' ') {
      return std::nullopt;
    }
  }
  // A blank text reads as 0, but a text of only grouping symbols, such as ".", is refused.
  if (digits.empty()) return Trim(text).empty() ? std::optional<long long>(0) : std::nullopt;
  // More than ten digits are refused before stoll, so the conversion always fits in long long.
  if (digits.size() > 10) return std::nullopt;
  const long long value = std::stoll(digits);
  if (value > highest) return std::nullopt;
  return value;
}

// A reading in km: whole km, at most 9,999,999 (the odometer holds tenths in 32 bits).
constexpr long long kHighestKm = 9999999;

}  // namespace

// Example: 191005 tenths are cut to 191000 before formatting, so the tenth is 0 and the two
// characters removed below are the decimal symbol and that 0. Readings of 0 or below give an empty
// text.
std::string WholeKmText(int tenths, char decimal) {
  if (tenths <= 0) return {};
  std::string text = KmText((tenths / 10) * 10, decimal);
  return text.substr(0, text.size() - 2);  // whole km: the decimal and the tenth go
}

// Kind names are consecutive string ids counted from the first kind; an out-of-range kind names
// the own text.
std::string ReminderKindName(int kind, const TextSource& texts) {
  if (kind < 0 || kind >= kReminderKindCount) kind = static_cast<int>(ReminderKind::kOwnText);
  return texts.Text(msg::kTextFirstReminderKind + kind);
}

std::string ReminderTitle(const ReminderFields& fields, const TextSource& texts) {
  return fields.text.empty() ? ReminderKindName(fields.kind, texts) : fields.text;
}

// Builds the line from parts joined by a dash. It names the days relative to the due day, then the
// due date, then the km part with the distance left or beyond and the prediction, then a mark for
// offers from receipts. An overdue reminder without a due day still reads as due today.
std::string ReminderDueText(const DueReminder& r, const TextSource& texts,
                            const ReminderTextFormat& format) {
  std::string line;
  if (!r.due.IsEmpty()) {
    // Example: daysLeft -3 gives the overdue text with 3 days.
    if (r.daysLeft < 0) {
      line = FormatText(texts.Text(msg::kTextOverdueDays), {-r.daysLeft});
    } else if (r.daysLeft == 0) {
      line = texts.Text(msg::kTextDueToday);
    } else {
      line = FormatText(texts.Text(msg::kTextDueInDays), {r.daysLeft});
    }
  } else if (r.overdue) {
    line = texts.Text(msg::kTextDueToday);
  }
  auto add = [&line](const std::string& part) {
    if (!line.empty()) line += " – ";
    line += part;
  };
  if (!r.fields.dueDate.IsEmpty()) {
    add(FormatText(texts.Text(msg::kTextDueOn), {FormatDate(r.fields.dueDate, format.dateFormat)}));
  }
  if (r.fields.dueOdometer > 0) {
    std::string km = FormatText(texts.Text(msg::kTextDueAtKm),
                                {OdometerText(r.fields.dueOdometer, format.decimal, texts)});
    // A kmLeft of 0 or below uses the beyond text with the absolute distance. Example: due at
    // 12000 with 12500 reached gives kmLeft -500, and the text shows 500 beyond.
    const std::string left = OdometerText(std::abs(r.kmLeft), format.decimal, texts);
    km += " (" +
          FormatText(texts.Text(r.kmLeft > 0 ? msg::kTextKmLeft : msg::kTextKmBeyond), {left}) +
          ")";
    switch (r.prediction.state) {
      case PredictionState::kPredicted:
        // A prediction without a date lies beyond the calendar, so no day is named.
        km += ", " + (r.prediction.date.IsEmpty()
                          ? texts.Text(msg::kTextBeyondCalendar)
                          : FormatText(texts.Text(msg::kTextPredictedOn),
                                       {FormatDate(r.prediction.date, format.dateFormat)}));
        break;
      case PredictionState::kNoTrips:
        km += ", " + texts.Text(msg::kTextNoTripsToPredict);
        break;
      case PredictionState::kNoRecentTrips:
        km += ", " + texts.Text(msg::kTextNoRecentTrips);
        break;
      default:
        break;
    }
    add(km);
  }
  if (r.IsOffer()) add(texts.Text(msg::kTextFromReceipt));
  return line;
}

ReminderTexts ReminderTextsOf(const ReminderFields& f, char decimal, int dateFormat) {
  ReminderTexts t;
  t.kind = (f.kind < 0 || f.kind >= kReminderKindCount) ? static_cast<int>(ReminderKind::kOwnText)
                                                        : f.kind;
  t.text = f.text;
  t.date = f.dueDate.IsEmpty() ? std::string() : FormatDate(f.dueDate, dateFormat);
  t.km = WholeKmText(f.dueOdometer, decimal);
  // Zero months shows an empty field, like an absent due date or reading.
  t.everyMonths = f.everyMonths > 0 ? std::to_string(f.everyMonths) : std::string();
  t.everyKm = WholeKmText(f.everyKm, decimal);
  t.note = f.note;
  return t;
}

// The checks run in a fixed order (text, date, km, months, every km, then the need for a due),
// which decides which field gets the focus first.
int ReadReminderTexts(const ReminderTexts& t, char decimal, int dateFormat, const Date& today,
                      const MessageContext& messages, ReminderFields& fields) {
  // Changes go to a copy, so fields stay untouched when a text is refused.
  ReminderFields f = fields;
  auto wrong = [&](int message, const std::string& text, int field) {
    messages.Show(message, MessageStyle::kInformation, {text});
    return field;
  };
  f.kind = (t.kind < 0 || t.kind >= kReminderKindCount) ? static_cast<int>(ReminderKind::kOwnText)
                                                        : t.kind;
  f.text = std::string(Trim(t.text));
  f.note = std::string(Trim(t.note));
  if (f.kind == static_cast<int>(ReminderKind::kOwnText) && f.text.empty()) {
    return wrong(msg::kReminderWithoutText, "", ReminderField::kText);
  }
  // An empty date text clears the due date.
  f.dueDate = Date{};
  if (!Trim(t.date).empty()) {
    f.dueDate = ParseUserDate(Trim(t.date), dateFormat, today);
    if (f.dueDate.IsEmpty()) return wrong(msg::kReminderDateInvalid, t.date, ReminderField::kDate);
  }
  // A reading shown unchanged keeps its tenths; a changed one is whole km.
  const ReminderTexts shown = ReminderTextsOf(fields, decimal, dateFormat);
  const auto km = ReadWhole(t.km, kHighestKm, decimal);
  if (!km) return wrong(msg::kReminderKmInvalid, t.km, ReminderField::kKm);
  // Example: fields hold 191005 tenths, shown as "19.100". Left as it is, the reading stays
  // 191005; typed as "19.200", it becomes 192000.
  if (t.km != shown.km) f.dueOdometer = static_cast<int>(*km * 10);
  // An empty text sets 0 even when the shown text was already empty, as it is for a stored reading
  // of 0 or below.
  if (Trim(t.km).empty()) f.dueOdometer = 0;
  // The repeat in months is limited to 1200.
  const auto months = ReadWhole(t.everyMonths, 1200, decimal);
  if (!months)
    return wrong(msg::kReminderNumberInvalid, t.everyMonths, ReminderField::kEveryMonths);
  f.everyMonths = static_cast<int>(*months);
  const auto everyKm = ReadWhole(t.everyKm, kHighestKm, decimal);
  if (!everyKm) return wrong(msg::kReminderNumberInvalid, t.everyKm, ReminderField::kEveryKm);
  if (t.everyKm != shown.everyKm) f.everyKm = static_cast<int>(*everyKm * 10);
  if (Trim(t.everyKm).empty()) f.everyKm = 0;
  // A repeat alone is not enough: at least a date or a reading must remain.
  if (f.dueDate.IsEmpty() && f.dueOdometer <= 0) {
    return wrong(msg::kReminderWithoutDue, "", ReminderField::kDate);
  }
  fields = f;
  return 0;
}

// An empty date means today. An empty km text, or one equal to the whole-km text of odometer,
// keeps odometer with its tenths; only a changed text is read as whole km.
int ReadDoneTexts(const std::string& date, const std::string& km, char decimal, int dateFormat,
                  const Date& today, int odometer, const MessageContext& messages, Date& doneDate,
                  int& doneOdometer) {
  Date d = today;
  if (!Trim(date).empty()) {
    d = ParseUserDate(Trim(date), dateFormat, today);
    if (d.IsEmpty()) {
      messages.Show(msg::kReminderDateInvalid, MessageStyle::kInformation, {date});
      return ReminderField::kDoneDate;
    }
  }
  int reading = odometer;
  if (!Trim(km).empty() && km != WholeKmText(odometer, decimal)) {
    const auto value = ReadWhole(km, kHighestKm, decimal);
    if (!value) {
      messages.Show(msg::kReminderDoneKmInvalid, MessageStyle::kInformation, {km});
      return ReminderField::kDoneKm;
    }
    reading = static_cast<int>(*value * 10);
  }
  doneDate = d;
  doneOdometer = reading;
  return 0;
}

}  // namespace odolux
