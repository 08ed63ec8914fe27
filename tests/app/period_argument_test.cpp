// The period of the command line: all, a year, a month or a range of days, nothing else.
#include <gtest/gtest.h>

#include <optional>

#include "app/PeriodArgument.h"

namespace odolux {
namespace {

TEST(PeriodArgument, ReadsTheFourFormsAndRefusesTheRest) {
  struct Case {
    const char* text;
    std::optional<CZeitraum> period;
  };
  const Case cases[] = {
      {"all", CZeitraum(true, Date{}, Date{})},
      {"2025", CZeitraum(false, Date{1, 1, 2025}, Date{31, 12, 2025})},
      {"2024-02", CZeitraum(false, Date{1, 2, 2024}, Date{29, 2, 2024})},
      {"2100-02", CZeitraum(false, Date{1, 2, 2100}, Date{29, 2, 2100})},  // a leap year here
      {"2025-01-01..2025-06-30", CZeitraum(false, Date{1, 1, 2025}, Date{30, 6, 2025})},
      {"2025-03-05..2025-03-05", CZeitraum(false, Date{5, 3, 2025}, Date{5, 3, 2025})},
      {"", std::nullopt},
      {"Alles", std::nullopt},
      {"ALL", std::nullopt},
      {"25", std::nullopt},
      {"1989", std::nullopt},
      {"2101", std::nullopt},
      {"2025-13", std::nullopt},
      {"2025-00", std::nullopt},
      {"2025-3", std::nullopt},
      {"2025-02-30..2025-03-01", std::nullopt},
      {"2025-06-30..2025-01-01", std::nullopt},  // ends before it starts
      {"2025-01-01..", std::nullopt},
      {"2025-01-01...2025-01-02", std::nullopt},
      {"2025-01-01 ..2025-01-02", std::nullopt},
      {"+2025", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParsePeriodArgument(c.text), c.period);
  }
}

}  // namespace
}  // namespace odolux
