/*
 * Builds the suggestion rows of the trip entry in three parts. First come the standard trips whose
 * start equals the query's start place after case folding, sorted by their folded destination. A
 * return row for the previous trip may go in front of them. Last come the receipts from the trip's
 * date to seven days later. Receipts on the trip's day are always listed, while later ones are
 * capped so the list reaches nine rows, with at least two of them. Each row carries its kind, an
 * id, a two-line marked-up text and a distance column.
 */
#include "ledger/TripSuggestions.h"

#include <algorithm>

#include "common/DateFormat.h"
#include "common/DateRules.h"
#include "common/KmFormat.h"
#include "common/LiteralMarkup.h"
#include "common/TextCase.h"
#include "common/TextFormat.h"
#include "common/TextSource.h"
#include "costs/GroupCache.h"
#include "costs/ReceiptList.h"
#include "ledger/StandardTripList.h"
#include "ledger/TripEntry.h"

namespace odolux {

namespace {

// The window is inclusive: a trip on the 3rd lists receipts dated the 3rd through the 10th,
// because the loop compares with <= against the last day.
constexpr int kReceiptDays = 7;
// Receipts after the trip's day fill the list up to this many rows, but at least two of them.
constexpr int kListRows = 9;
constexpr int kMinLaterReceipts = 2;

}  // namespace

std::string ReturnTripWord(const TextSource& texts) {
  return texts.Translate("Rückfahrt");
}

std::vector<TripSuggestion> BuildTripSuggestions(const TripSuggestionQuery& query,
                                                 const CStandardFahrtList& standardTrips,
                                                 const CEreignisArray& receipts,
                                                 const CGruppenCache& groups,
                                                 const TextSource& texts) {
  std::vector<TripSuggestion> rows;
  // Type 2 is home to work: standard trips then need their own home-to-work flag, and the return
  // row is only offered when none of them matched.
  const bool homeToWork = query.type == 2;
  {
    // The start place is folded once; each standard trip's start only when it can match.
    const std::string street = FoldCase(query.start.street);
    const std::string city = FoldCase(query.start.city);
    std::vector<std::pair<std::string, TripSuggestion>> keyed;
    for (const CStandardFahrtItem& s : standardTrips.Items()) {
      if (s.removed || (homeToWork && !s.homeToWork)) continue;
      // Both the city and the street must match after folding, so a query with an empty street
      // only finds standard trips whose start street is empty too.
      if (FoldCase(s.Start().city) != city || FoldCase(s.Start().street) != street) continue;
      TripSuggestion row;
      row.kind = TripSuggestion::Kind::kStandardTrip;
      row.id = s.id;
      row.text = FormatText("<blue>%s\n%s", {LiteralMarkup(s.Destination().city),
                                             LiteralMarkup(s.Destination().street)});
      row.distance = OdometerText(s.distance, query.decimalSymbol, texts);
      // The newline joins city and street, and it sorts below every printable character, so
      // "Bonn\nZ" comes before "Bonner\nA" and rows of one city stay together, ordered by street.
      keyed.emplace_back(FoldCase(s.Destination().city + "\n" + s.Destination().street),
                         std::move(row));
    }
    // A stable sort keeps the list's own order among standard trips that have the same
    // destination.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The extra slot leaves room for the return row that may be inserted at the front.
    rows.reserve(keyed.size() + 1);
    for (auto& k : keyed) rows.push_back(std::move(k.second));
  }

  // The return row goes first. For home-to-work trips it is dropped as soon as any standard trip
  // matched.
  if (query.returnOf && !(homeToWork && !rows.empty())) {
    const TripEntry& p = *query.returnOf;
    TripSuggestion row;
    row.kind = TripSuggestion::Kind::kReturnTrip;
    row.id = p.id;
    row.text = FormatText("<green>%s\n%s, %s", {ReturnTripWord(texts), LiteralMarkup(p.start.city),
                                                LiteralMarkup(p.start.street)});
    row.distance = OdometerText(p.distance, query.decimalSymbol, texts);
    rows.insert(rows.begin(), std::move(row));
  }

  // Without a trip date no receipt can be placed, so only the standard and return rows are
  // returned.
  if (query.date.IsEmpty()) return rows;
  const Date last = AddDays(query.date, kReceiptDays);
  // For example, 3 rows so far leave max(9 - 3, 2) = 6 later receipts, while 8 rows still allow
  // max(1, 2) = 2.
  const int laterLimit = std::max(kListRows - static_cast<int>(rows.size()), kMinLaterReceipts);
  const auto& items = receipts.Items();
  // Receipts are sorted by date: start at the first one of the trip's day.
  auto it = std::lower_bound(
      items.begin(), items.end(), query.date,
      [](const CEreignisItem& r, const Date& d) { return CompareDates(r.date, d) < 0; });
  int added = 0;
  for (; it != items.end() && CompareDates(it->date, last) <= 0; ++it) {
    const CEreignisItem& r = *it;
    // A receipt with neither place nor street names no destination, so it is skipped and does not
    // count towards the limit.
    if (r.place.empty() && r.street.empty()) continue;
    const bool sameDay = CompareDates(r.date, query.date) == 0;
    // Since the receipts are sorted by date, once the limit is reached every following receipt is
    // later too, so the loop can stop.
    if (!sameDay && added >= laterLimit) break;
    TripSuggestion row;
    row.kind = TripSuggestion::Kind::kReceipt;
    row.id = r.id;
    row.text =
        FormatText("<orange>%s\n%s", {LiteralMarkup(groups.Get(r.groupId).name),
                                      LiteralMarkup(Place{r.street, r.place}.DisplayText())});
    // The distance column holds "-" and, below it, the receipt's date: green when it is the trip's
    // day, gray when it is later.
    row.distance = FormatText(sameDay ? "-\n<green>%s" : "-\n<gray>%s",
                              {FormatDate(r.date, query.dateFormat)});
    rows.push_back(std::move(row));
    ++added;
  }
  return rows;
}

}  // namespace odolux
