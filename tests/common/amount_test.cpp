// Amount text, net from gross, VAT share and entered amounts.
#include <gtest/gtest.h>

#include "common/Amount.h"

namespace odolux {
namespace {

TEST(AmountText, WritesGroupedUnitsTwoDecimalsAndTheUnit) {
  EXPECT_EQ(AmountText(123456, ','), "1.234,56");
  EXPECT_EQ(AmountText(123456, ',', "EUR"), "1.234,56 EUR");
  EXPECT_EQ(AmountText(123456, '.', "USD"), "1,234.56 USD");
  EXPECT_EQ(AmountText(-123456, ','), "-1.234,56");
  EXPECT_EQ(AmountText(-5, ','), "-0,05");
  EXPECT_EQ(AmountText(0, ','), "0,00");
  EXPECT_EQ(AmountText(100000000, ','), "1.000.000,00");
  EXPECT_EQ(AmountText(1900, ',', "%"), "19,00 %");
}

TEST(QuantityText, OmitsTheBlankWithoutUnit) {
  EXPECT_EQ(QuantityText(4523, ',', "L"), "45,23 L");
  EXPECT_EQ(QuantityText(123456, ',', ""), "1.234,56");
}

struct VatCase {
  std::int64_t gross;
  int rate;
  std::int64_t net;
  std::int64_t vat;
};

TEST(NetFromGross, RoundsHalfAwayFromZero) {
  const VatCase cases[] = {
      {10000, 1900, 8403, 1597},
      {-10000, 1900, -8403, -1597},
      {10000, 0, 10000, 0},
      {-10000, 0, -10000, 0},
      {10000, 700, 9346, 654},
      {119, 1900, 100, 19},
      {1, 1900, 1, 0},  // 0,84 ct rounds up to 1 ct
      {-1, 1900, -1, 0},
      {60000, 1900, 50420, 9580},
      {15000, 1900, 12605, 2395},
      {5000, -10000, 5000, 0},  // nonsense rate from a damaged file: no VAT, no crash
      // Exact half cents round away from zero: 0,69 / 1,2 = 0,575 → 0,58; 2,07 / 1,2 = 1,725.
      {69, 2000, 58, 11},
      {-69, 2000, -58, -11},
      {207, 2000, 173, 34},
      {21, 500, 20, 1},  // 0,21 / 1,05 = 0,2 exactly
      {63, 500, 60, 3},
      {105, 1000, 95, 10},  // 1,05 / 1,1 = 0,954545… → 0,95
      {33, 1000, 30, 3},    // 0,33 / 1,1 = 0,3 exactly
      {1000000000000LL, 1900, 840336134454LL, 159663865546LL},
      // amounts far beyond any real receipt still divide exactly
      {INT64_C(4000000000000000000), 2000, INT64_C(3333333333333333333),
       INT64_C(666666666666666667)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NetFromGross(c.gross, c.rate), c.net) << c.gross << " @ " << c.rate;
    EXPECT_EQ(VatShare(c.gross, c.rate), c.vat) << c.gross << " @ " << c.rate;
  }
}

TEST(ParseAmount, ReadsWhatAmountTextWrites) {
  for (std::int64_t cents : {0LL, 1LL, -50LL, 123456LL, -123456LL, 100000000LL}) {
    for (char decimal : {',', '.'}) {
      EXPECT_EQ(ParseAmount(AmountText(cents, decimal, "EUR"), decimal), cents) << cents;
    }
  }
  EXPECT_EQ(ParseAmount("19", ','), 1900);
  EXPECT_EQ(ParseAmount("-0,5", ','), -50);
}

}  // namespace
}  // namespace odolux
