/*
 * Places a requested number of trips on days between kEarliestDay and kLatestDay. The static
 * helpers derive the daily pace and the start day from the trip count. Next walks forward from a
 * date, drawing counts from a seeded mt19937 (so one seed gives one calendar) and subtracting them
 * from the remaining total, which GiveBack can raise again.
 */
#include "bench/gen/TripCalendar.h"

#include <algorithm>

#include "common/DateRules.h"

namespace odolux::gen {
namespace {

// Counts days from the first day of 1900 by summing whole years and months. Only differences of
// two indices are used, so the base only has to be earlier than both dates.
int DayIndex(const Date& d) {
  int n = 0;
  for (int y = 1900; y < d.year; ++y) n += IsLeapYear(y) ? 366 : 365;
  for (int m = 1; m < d.month; ++m) n += DaysInMonth(m, d.year);
  return n + d.day - 1;
}

}  // namespace

TripCalendar::TripCalendar(long long trips, std::uint32_t seed)
    : m_remaining(std::max(0LL, trips)), m_usual(UsualTripsPerWorkingDay(trips)), m_rng(seed) {}

double TripCalendar::UsualTripsPerWorkingDay(long long trips) {
  // 100,000 trips at a dozen a day fill about three decades.
  return std::clamp(static_cast<double>(trips) / 8000.0, 3.0, 12.0);
}

Date TripCalendar::FirstDayFor(long long trips) {
  double perYear = UsualTripsPerWorkingDay(trips) * 230 + 50;
  int years = static_cast<int>(static_cast<double>(trips) / perYear) + 1;
  // For 1000 trips the pace is 3, perYear is 740 and years is 2, so the start year is 2025 minus
  // 2. The year is kept between kEarliestDay's year and 2024.
  return Date{2, 1, std::clamp(2025 - years, kEarliestDay.year, 2024)};
}

int TripCalendar::DaysBetween(const Date& a, const Date& b) {
  return DayIndex(b) - DayIndex(a);
}

CalendarDay TripCalendar::Next(Date earliest) {
  CalendarDay out;
  if (CompareDates(earliest, kEarliestDay) < 0) earliest = kEarliestDay;
  if (CompareDates(earliest, kLatestDay) > 0) earliest = kLatestDay;
  out.date = earliest;
  if (m_remaining <= 0) return out;
  const double usualPerCalendarDay = m_usual * 5.0 / 7.0;
  for (;;) {
    long long daysLeft = DaysBetween(out.date, kLatestDay) + 1;
    double needed = static_cast<double>(m_remaining) / static_cast<double>(daysLeft);
    out.workingDay = Weekday(out.date) < 5;
    // The calendar stays relaxed while the remaining trips need less than 60 % of the usual pace
    // per calendar day, leaving room for days off.
    out.relaxed = needed < 0.6 * usualPerCalendarDay;
    long long trips;
    if (out.relaxed) {
      unsigned roll = m_rng() % 100;
      if (out.workingDay) {
        // Holidays, sick days and days the car stays in the yard.
        trips = roll < 8
                    ? 0
                    : 1 + static_cast<long long>(m_rng() % static_cast<unsigned>(2 * m_usual - 1));
      } else {
        trips = roll < 45 ? 1 + static_cast<long long>(m_rng() % 2) : 0;
      }
    } else {
      // Spread what is left evenly over the days left, weekends included.
      trips = (m_remaining + daysLeft - 1) / daysLeft + (m_rng() % 3 == 0 ? 1 : 0);
    }
    trips = std::min(trips, m_remaining);
    // A day is only returned when it has trips, except the last calendar day, which takes every
    // remaining trip so that none is left unplaced.
    if (trips > 0 || daysLeft <= 1) {
      if (daysLeft <= 1) trips = m_remaining;
      out.trips = static_cast<int>(trips);
      m_remaining -= trips;
      return out;
    }
    out.date = AddDays(out.date, 1);
  }
}

}  // namespace odolux::gen
