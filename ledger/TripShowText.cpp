/*
 * Turns one trip into the marked-up blocks of its detail view: date and times; start with its
 * odometer; distance with type, duration and route; destination with end odometer; and purpose
 * with note. DurationText fills the number placeholders of the minute and hour patterns.
 * CostEntriesOfTrip finds the receipts whose odometer lies within a trip's range.
 */
#include "ledger/TripShowText.h"

#include "common/DateFormat.h"
#include "common/DateRules.h"
#include "common/KmFormat.h"
#include "common/LiteralMarkup.h"
#include "common/TextFormat.h"
#include "common/TextSource.h"
#include "costs/ReceiptList.h"
#include "data/CFahrt.h"
#include "ledger/TripEntry.h"
#include "ledger/TripEntryMessages.h"

namespace odolux {
namespace {

constexpr int kTextEndOdometer = 251;   // "Endstand"
constexpr int kTextMultiDay = 333;      // "Mehrtägige Fahrt"
constexpr int kTextMinutes = 334;       // "5 Minuten"
constexpr int kTextHoursMinutes = 335;  // "2h 5m"
constexpr int kTextStruck = 336;        // "Fahrt wurde gestrichen"

// Replaces the first `from` character of a pattern by a number.
std::string ReplaceDigit(const std::string& pattern, char from, int value, std::size_t& at) {
  // The search starts at `at`, which each call moves past the digits it inserted. For 300 minutes
  // the hours turn "2h 5m" into "5h 5m" with at 1, so the search for '5' skips the new hour digit
  // and finds the placeholder, giving "5h 0m". A pattern without the character comes back
  // unchanged.
  std::size_t p = pattern.find(from, at);
  if (p == std::string::npos) return pattern;
  std::string number = std::to_string(value);
  at = p + number.size();
  return pattern.substr(0, p) + number + pattern.substr(p + 1);
}

std::string NoteLines(const std::string& note) {
  std::string out;
  for (char c : note) {
    // Carriage returns are dropped so that CR LF and LF alike become one <br>. The caller escapes
    // the note first, so these tags stay markup.
    if (c == '\r') continue;
    if (c == '\n') {
      out += "<br>";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string DurationText(int minutes, const TextSource& texts) {
  // A duration of zero or less gives no text, and the caller then adds no duration line.
  if (minutes <= 0) return {};
  std::size_t at = 0;
  if (minutes < 60) return ReplaceDigit(texts.Text(kTextMinutes), '5', minutes, at);
  std::string text = ReplaceDigit(texts.Text(kTextHoursMinutes), '2', minutes / 60, at);
  return ReplaceDigit(text, '5', minutes % 60, at);
}

TripShowBlocks BuildTripShowBlocks(const CFahrt& t, const TextSource& texts,
                                   const TripShowFormats& f) {
  TripShowBlocks b;
  const bool oneDay = t.endDate.IsEmpty() || t.endDate == t.startDate;
  std::vector<std::string> date;
  if (oneDay) {
    date.push_back(FormatText("<h1>%s</h1>", {FormatLongDate(t.startDate, f.dateFormat, texts)}));
  } else {
    date.push_back(FormatText("<h1>%s - %s</h1>", {FormatDate(t.startDate, f.dateFormat),
                                                   FormatDate(t.endDate, f.dateFormat)}));
    date.push_back(FormatText("<gray>%s", {texts.Text(kTextMultiDay)}));
  }
  // A heading always starts at the top of its block: the struck notice follows the date
  // instead of standing as a second heading over it.
  if (t.struck) {
    // Inserted at position 1, so it follows the date heading and comes before the multi-day note
    // and the times.
    date.insert(date.begin() + 1, FormatText("<b><red>%s</red></b>", {texts.Text(kTextStruck)}));
  }
  if (!t.startTime.IsEmpty()) {
    std::string times = FormatTime(t.startTime, f.language);
    if (!t.endTime.IsEmpty()) times += " - " + FormatTimeWithUnit(t.endTime, texts);
    date.push_back(times);
  }
  for (std::size_t i = 0; i < date.size(); ++i) b.date += (i ? "<br>" : "") + date[i];

  const std::string startKm = OdometerText(t.startOdometer, f.decimalSymbol, texts);
  if (IsPrivateTripWithoutDetails(t)) {
    b.start = FormatText("<h1><gray>%s</gray></h1>", {texts.Text(msg::kTextPrivateNoDetails)});
  } else {
    b.start = FormatText("<h1><blue>%s, %s</blue></h1>",
                         {LiteralMarkup(t.startPlace), LiteralMarkup(t.startStreet)});
  }
  b.start += FormatText("<br><gray>%s</gray>", {startKm});

  b.distance = FormatText("<h1>%s</h1>", {OdometerText(t.distance, f.decimalSymbol, texts)});
  // Types outside 0 to 2 are clamped so that the text id stays on the three type names.
  const int type = t.tripType < 0 ? 0 : (t.tripType > 2 ? 2 : t.tripType);
  b.distance += FormatText("<br><gray>%s</gray>", {texts.Text(msg::kTextFirstTripType + type)});
  if (!t.startTime.IsEmpty() && !t.endTime.IsEmpty()) {
    int days = 0;
    // Whole days between the dates, at most 366, are added to the clock difference: 22:30 to 01:15
    // the next day gives 1440 + 75 - 1350 = 165 minutes. A one-day trip whose end time is earlier
    // yields a negative value and no duration.
    for (Date d = t.startDate; !oneDay && CompareDates(d, t.endDate) < 0 && days < 366;
         d = AddDays(d, 1)) {
      ++days;
    }
    const int minutes = days * 24 * 60 + (t.endTime.hour * 60 + t.endTime.minute) -
                        (t.startTime.hour * 60 + t.startTime.minute);
    const std::string duration = DurationText(minutes, texts);
    if (!duration.empty()) b.distance += "<br>" + duration;
  }
  if (!t.route.empty()) b.distance += FormatText("<br><gray>%s</gray>", {LiteralMarkup(t.route)});

  // Without a street, only the place is shown, with no trailing comma.
  const std::string destination =
      LiteralMarkup(t.destinationStreet.empty() ? t.destinationPlace
                                                : t.destinationPlace + ", " + t.destinationStreet);
  b.destination = FormatText("<gray>%s:</gray><br><blue>%s</blue><br>%s",
                             {texts.Text(kTextEndOdometer), destination,
                              OdometerText(t.EndOdometer(), f.decimalSymbol, texts)});

  b.purpose = FormatText("<h1>%s</h1>", {LiteralMarkup(t.purpose)});
  if (!t.note.empty())
    b.purpose += FormatText("<br><gray>%s</gray>", {NoteLines(LiteralMarkup(t.note))});
  return b;
}

std::vector<int> CostEntriesOfTrip(const CEreignisArray& receipts, const TripEntry& trip) {
  std::vector<int> out;
  if (trip.struck) return out;
  const auto& items = receipts.Items();
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const int km = items[static_cast<std::size_t>(i)].odometer;
    // The same range as the trip list: a receipt at the start reading is left out, one at the end
    // reading is included.
    if (km > trip.startOdometer && km <= trip.EndOdometer()) out.push_back(i);
  }
  return out;
}

}  // namespace odolux
