/*
 * Counts what a logbook file holds and renders the counts as text. CountLogbook reads one CVarBase
 * in a fixed order: the options for the drive type, then every trip, then the groups, then the
 * receipts, widening the overall and trip date ranges as it goes. StatsText turns the finished
 * LogbookStats into "label: value" lines, each kind shown with its share of all trips or of all
 * receipts.
 */
#include "bench/gen/LogbookStats.h"

#include <cstdio>

#include "common/DateRules.h"
#include "costs/ReceiptList.h"
#include "costs/Repetition.h"
#include "data/CEreignis.h"
#include "data/CFahrt.h"
#include "data/CGruppen.h"
#include "data/OptionTable.h"
#include "ledger/TripEntry.h"

namespace odolux::gen {
namespace {

// Empty dates never move a bound. The first non-empty date sets both bounds, and later dates only
// push the earlier or the later end outward.
void Widen(Date& first, Date& last, const Date& d) {
  if (d.IsEmpty()) return;
  if (first.IsEmpty() || CompareDates(d, first) < 0) first = d;
  if (last.IsEmpty() || CompareDates(d, last) > 0) last = d;
}

void Widen(LogbookStats& s, const Date& d) {
  Widen(s.firstDate, s.lastDate, d);
}

std::string DateText(const Date& d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d.day, d.month, d.year);
  return buf;
}

std::string Share(int part, int whole) {
  char buf[64];
  // Share(25, 200) gives "25 (12.5 %)". A zero whole gives 0.0 % instead of dividing by zero, so
  // an empty logbook still prints.
  std::snprintf(buf, sizeof buf, "%d (%.1f %%)", part, whole > 0 ? 100.0 * part / whole : 0.0);
  return buf;
}

}  // namespace

LogbookStats CountLogbook(const std::string& path) {
  LogbookStats s;
  CVarBase file;
  file.SetFileName(path);
  COptionTable options(file);
  options.Load();
  // A logbook counts as electric only when the drive-type option reads exactly 1. Here that only
  // picks the receipts' unit label in StatsText.
  s.electric = options.GetNumber(OptionKey::kDriveType) == 1;

  CFahrt trip(file);
  while (trip.ReadNext()) {
    ++s.trips;
    Widen(s, trip.startDate);
    Widen(s, trip.endDate);
    Widen(s.firstTripDate, s.lastTripDate, trip.startDate);
    Widen(s.firstTripDate, s.lastTripDate, trip.endDate);
    Widen(s, trip.entryDate);
    // Struck trips still count toward the total and the date ranges, but not toward any kind,
    // driver or duration. So business, private and home-to-work add up to trips minus struck.
    if (trip.struck) {
      ++s.struck;
      continue;
    }
    if (trip.tripType == CFahrt::kPrivate)
      ++s.privateTrips;
    else if (trip.tripType == CFahrt::kHomeToWork)
      ++s.homeToWork;
    else
      ++s.business;
    if (IsPrivateTripWithoutDetails(trip)) ++s.privateWithoutDetails;
    if (trip.returnTrip) ++s.returnTrips;
    s.tripsPerDriver[trip.driverId]++;
    // Only trips ending on a later day are classed. Starting at 22:00 and ending at 06:00 the next
    // day is overnight. Ending at 23:00 the next day, two days later, or with either time missing
    // is multi-day.
    if (!trip.endDate.IsEmpty() && CompareDates(trip.endDate, trip.startDate) > 0) {
      bool nextDay = AddDays(trip.startDate, 1) == trip.endDate;
      bool earlier = !trip.endTime.IsEmpty() && !trip.startTime.IsEmpty() &&
                     trip.endTime.hour * 60 + trip.endTime.minute <
                         trip.startTime.hour * 60 + trip.startTime.minute;
      if (nextDay && earlier)
        ++s.overnight;
      else
        ++s.multiDay;
    }
  }

  // Group names are read before the receipts so each receipt's groupId can be turned into a name;
  // an id with no group record is counted under "?".
  std::map<std::uint32_t, std::string> groupNames;
  CGruppen group(file);
  while (group.ReadNext()) groupNames[group.Id()] = group.name;
  CEreignis receipt(file);
  while (receipt.ReadNext()) {
    ++s.receipts;
    CEreignisItem item = CEreignisArray::ItemOf(receipt);
    Widen(s, item.date);
    // The last occurrence of a repeating receipt can lie past every stored date, so it widens the
    // overall range too.
    Widen(s, OccurrenceDate(item, OccurrenceCount(item) - 1));
    if (!receipt.place.empty() || !receipt.street.empty()) ++s.receiptsWithPlace;
    if (receipt.odometer > 0) ++s.receiptsWithOdometer;
    auto name = groupNames.find(static_cast<std::uint32_t>(receipt.groupId));
    s.receiptsPerGroup[name == groupNames.end() ? "?" : name->second]++;
    if (OccurrenceCount(item) > 1) s.repeatingPerInterval[receipt.repeatMonths]++;
  }
  return s;
}

std::string StatsText(const LogbookStats& s) {
  std::string out;
  auto line = [&](const std::string& label, const std::string& value) {
    out += label + ": " + value + "\n";
  };
  line("dates",
       s.firstDate.IsEmpty() ? "none" : DateText(s.firstDate) + " - " + DateText(s.lastDate));
  if (!s.firstTripDate.IsEmpty())
    line("trip dates", DateText(s.firstTripDate) + " - " + DateText(s.lastTripDate));
  line("trips", std::to_string(s.trips));
  line("  struck", Share(s.struck, s.trips));
  line("  business", Share(s.business, s.trips));
  line("  private", Share(s.privateTrips, s.trips));
  line("  of them without details", Share(s.privateWithoutDetails, s.trips));
  line("  home to work", Share(s.homeToWork, s.trips));
  line("  return trips", Share(s.returnTrips, s.trips));
  line("  multi-day", Share(s.multiDay, s.trips));
  line("  overnight", Share(s.overnight, s.trips));
  // Iterating the std::map lists drivers by ascending id and groups in the byte order of their
  // names.
  for (auto [driver, n] : s.tripsPerDriver)
    line("  driver " + std::to_string(driver), Share(n, s.trips));
  line(std::string("receipts (") + (s.electric ? "kWh" : "litres") + ")",
       std::to_string(s.receipts));
  line("  with place", Share(s.receiptsWithPlace, s.receipts));
  line("  with odometer", Share(s.receiptsWithOdometer, s.receipts));
  for (const auto& [name, n] : s.receiptsPerGroup) line("  group " + name, Share(n, s.receipts));
  for (auto [months, n] : s.repeatingPerInterval)
    line("  repeating every " + std::to_string(months) + " months", Share(n, s.receipts));
  return out;
}

}  // namespace odolux::gen
