/*
 * Gives today and the time of day from the local wall clock, or from values set by SetFixed;
 * whether a date is fixed decides both, so Reset alone returns Today and Now to the clock.
 */
#include "common/Clock.h"

#include <ctime>

namespace odolux {

namespace {
std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}
}  // namespace

Date Clock::Today() const {
  if (m_fixedDate) return *m_fixedDate;
  const std::tm local = LocalNow();
  // tm_mon counts months from 0 and tm_year counts years from 1900.
  return Date{local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

Time Clock::Now() const {
  if (m_fixedDate) return m_fixedTime;
  const std::tm local = LocalNow();
  return Time{local.tm_hour, local.tm_min};
}

void Clock::SetFixed(const Date& today, const Time& now) {
  m_fixedDate = today;
  m_fixedTime = now;
}

void Clock::Reset() {
  m_fixedDate.reset();
}

}  // namespace odolux
