#pragma once
// The evaluations on the open logbook: what they read, how they format, and the choices of the
// evaluation views that are kept for the program run (the period lives in the shell).
#include <cstdint>

#include "costs/EvaluationSource.h"

namespace odolux {

class ApplicationContext;

struct EvaluationChoices {
  int year = 0;  // shared by the consumption, cost report and statistics views; 0 = not chosen
  int consumptionTab = 0;
  int costReportTab = 0;
  int statisticsTab = 0;
  int deductibility = 0;               // cost report: 0 all, 1 deductible, 2 not deductible
  int chargingMonth = 0;               // home-charging statement: 1 to 12, 0 = the whole year
  std::uint32_t statisticsGroup = 0;   // 0 = all groups
  int statisticsDriver = 0;            // 0 = all drivers
  std::uint32_t costViewGroup = 0;     // the group filter of the cost view; 0 = all groups
  std::uint32_t lastReceiptGroup = 0;  // the group of the last receipt entered in the cost view

  // The chosen year, the current year on first use.
  int Year(const Date& today) {
    if (year == 0) year = today.year;
    return year;
  }
};

// The lists of the open logbook.
EvaluationSource EvaluationSourceOf(const ApplicationContext& ctx);
// Currency, decimal separator, drive type, date format, net view (option 19) and today.
EvaluationFormat EvaluationFormatOf(const ApplicationContext& ctx);

}  // namespace odolux
