#pragma once
// The one source of "today" and "now". Normally the local wall clock; tests fix it.
#include <optional>

#include "common/DateTime.h"

namespace odolux {

class Clock {
 public:
  Date Today() const;
  Time Now() const;

  // Fixes today (and optionally the time of day) until Reset().
  void SetFixed(const Date& today, const Time& now = Time{12, 0});
  void Reset();
  bool IsFixed() const { return m_fixedDate.has_value(); }

 private:
  std::optional<Date> m_fixedDate;
  Time m_fixedTime;
};

}  // namespace odolux
