#pragma once
// Date and time values as the logbook stores them: day, month, year (all 0 = no date);
// hour and minute (hour -1 = no time).

namespace odolux {

struct Date {
  int day = 0;
  int month = 0;
  int year = 0;

  bool IsEmpty() const { return day <= 0; }
  friend bool operator==(const Date&, const Date&) = default;
};

struct Time {
  int hour = -1;
  int minute = 0;

  bool IsEmpty() const { return hour < 0; }
  friend bool operator==(const Time&, const Time&) = default;
};

}  // namespace odolux
