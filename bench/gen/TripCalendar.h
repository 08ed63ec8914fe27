#pragma once
// The days on which a generated logbook's trips fall: a realistic number of trips per working
// day, a few private ones at weekends, days off now and then, and never a day past the last
// day of the logbook's calendar, however many trips are asked for.
#include <cstdint>
#include <random>

#include "common/DateTime.h"

namespace odolux::gen {

inline constexpr Date kEarliestDay{1, 1, 1990};
inline constexpr Date kLatestDay{31, 12, 2100};

struct CalendarDay {
  Date date;
  int trips = 0;  // 0 once every trip is placed
  bool workingDay = true;
  // The usual pace: there is time for days off and for trips over several days. False when
  // the remaining trips have to be packed more densely to end by the last day.
  bool relaxed = true;
};

class TripCalendar {
 public:
  TripCalendar(long long trips, std::uint32_t seed);

  // The trips per working day of a vehicle that drives this many trips in its logbook: an
  // ordinary car for small logbooks, a service van on the road all day for big ones.
  static double UsualTripsPerWorkingDay(long long trips);
  // The first day of a new logbook of this size, chosen so that it ends about now.
  static Date FirstDayFor(long long trips);
  // Whole days from a to b (negative when b is earlier).
  static int DaysBetween(const Date& a, const Date& b);

  // The next day with trips, on or after `earliest` (clamped to the calendar's range).
  CalendarDay Next(Date earliest);
  // Hands back trips of the last day that were not driven (a tour took the whole day).
  void GiveBack(int trips) { m_remaining += trips; }
  long long Remaining() const { return m_remaining; }

 private:
  long long m_remaining;
  double m_usual;
  std::mt19937 m_rng;
};

}  // namespace odolux::gen
