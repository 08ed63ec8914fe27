// The km format and the reading of entered numbers.
#include <gtest/gtest.h>

#include "common/KmFormat.h"
#include "common/NumberText.h"
#include "common/StringTable.h"
#include "common/TextSource.h"

namespace odolux {
namespace {

struct KmCase {
  std::int64_t tenths;
  const char* comma;  // decimal symbol ","
  const char* point;  // decimal symbol "."
};

TEST(KmText, GroupsDigitsWithTheSymbolThatBelongsToTheDecimalSymbol) {
  const KmCase cases[] = {
      {0, "0,0", "0.0"},
      {5, "0,5", "0.5"},
      {12345, "1.234,5", "1,234.5"},
      {9999, "999,9", "999.9"},
      {10000, "1.000,0", "1,000.0"},
      {123456789, "12.345.678,9", "12,345,678.9"},
      {-12345, "-1.234,5", "-1,234.5"},
      {-5, "-0,5", "-0.5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KmText(c.tenths, ','), c.comma) << c.tenths;
    EXPECT_EQ(KmText(c.tenths, '.'), c.point) << c.tenths;
  }
}

TEST(KmText, ExtremeValuesDoNotOverflow) {
  EXPECT_EQ(FixedPointText(INT64_MIN, 1, ','), "-922.337.203.685.477.580,8");
  EXPECT_EQ(FixedPointText(INT64_MAX, 2, '.'), "92,233,720,368,547,758.07");
}

TEST(OdometerText, AppendsTheKmUnitOfTheStringTable) {
  const TextSource& texts = StringTable::German();
  EXPECT_EQ(OdometerText(12345, ',', texts), "1.234,5 km");
  EXPECT_EQ(OdometerText(12345, '.', texts), "1,234.5 km");
  EXPECT_EQ(OdometerText(7, ',', ""), "0,7");
}

struct ParseCase {
  const char* text;
  char decimal;
  int decimals;
  std::int64_t expected;
};

TEST(ParseFixedPoint, FollowsTheEntryRules) {
  const ParseCase cases[] = {
      {"1.234,56", ',', 2, 123456},  // both symbols: "." groups
      {"1,234.56", '.', 2, 123456},  // both symbols: "," groups
      {"12,5", ',', 2, 1250},        // one digit = tenths
      {"12.5", ',', 2, 1250},        // a lone "." is a decimal point too
      {"12,05", ',', 2, 1205},
      {"12,345", ',', 2, 1235},  // third digit rounds half away from zero
      {"12,344", ',', 2, 1234},
      {"-12,345", ',', 2, -1235},
      {"1.234", ',', 2, 123400},  // lone grouping symbol with three digits: a thousand
      {"1,234", '.', 2, 123400},
      {"1.234.567", ',', 2, 123456700},
      {"-0,50", ',', 2, -50},  // negative below one unit
      {"+7", ',', 2, 700},
      {"EUR 1.234,56 €", ',', 2, 123456},
      {"", ',', 2, 0},
      {"abc", ',', 2, 0},
      {",", ',', 2, 0},
      {"1234,5", ',', 1, 12345},  // km: tenths
      {"1.234,56", ',', 1, 12346},
      {"99999999999999999999999", ',', 2, 100'000'000'000'000},  // clamped, no overflow
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseFixedPoint(c.text, c.decimals, c.decimal), c.expected) << c.text;
  }
}

TEST(ParseKm, ReadsBackWhatKmTextWrites) {
  for (std::int64_t tenths : {0LL, 5LL, 12345LL, 123456789LL, -4321LL}) {
    for (char decimal : {',', '.'}) {
      EXPECT_EQ(ParseKm(KmText(tenths, decimal), decimal), tenths) << tenths << decimal;
    }
  }
}

}  // namespace
}  // namespace odolux
