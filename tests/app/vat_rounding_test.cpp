// Net from gross at every VAT rate the program proposes for a region, against the exact
// fraction gross / (1 + rate): no floating point between the receipt and the cent.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>

#include "app/RegionalDefaults.h"
#include "common/Amount.h"

namespace odolux {
namespace {

// Every standard and reduced rate the region table proposes for new logbooks and their groups,
// and 0 (groups without VAT).
std::set<int> OfferedRates() {
  std::set<int> rates{0};
  for (int lcid = 0; lcid < 0x10000; ++lcid) {
    RegionalDefaults d;
    ApplyLcid(lcid, d);
    rates.insert(d.standardRate);
    rates.insert(d.reducedRate);
  }
  return rates;
}

// True when `net` cents is gross × 10000 / (10000 + rate) rounded to the nearest cent, an
// exact half going away from zero. Checked by comparing integers, not by dividing: the error
// e = gross·10000 − net·d must satisfy |2e| < d, or |2e| = d with net farther from zero than the
// fraction.
bool IsCorrectlyRounded(std::int64_t gross, int rate, std::int64_t net) {
  const std::int64_t d = 10000 + rate;
  const std::int64_t error = gross * 10000 - net * d;
  const std::int64_t twice = 2 * std::llabs(error);
  if (twice < d) return true;
  if (twice > d) return false;
  return gross >= 0 ? error < 0 : error > 0;  // the net lies beyond the fraction
}

TEST(VatRounding, TheRegionTableOffersTheRatesOfItsCountries) {
  const std::set<int> rates = OfferedRates();
  for (int rate : {0, 1900, 700, 2000, 1000, 2500, 550, 760, 240, 1350}) {
    EXPECT_EQ(rates.count(rate), 1u) << rate;
  }
}

// The ties first: every gross amount up to 100,00 whose net is exactly a half cent, at every
// rate, gives the cent above (and its negative the cent below). At 20 % these are 0,03, 0,09,
// … 0,69 (0,575 → 0,58); at 19 % and 7 % no tie exists.
TEST(VatRounding, ExactHalfCentsRoundAwayFromZeroAtEveryOfferedRate) {
  int ties = 0;
  for (int rate : OfferedRates()) {
    if (rate == 0) continue;
    const std::int64_t d = 10000 + rate;
    for (std::int64_t gross = 1; gross <= 10000; ++gross) {
      const std::int64_t twiceNet = 2 * gross * 10000;
      if (twiceNet % d != 0 || (twiceNet / d) % 2 == 0) continue;  // not a half cent
      ++ties;
      const std::int64_t up = (twiceNet / d + 1) / 2;
      EXPECT_EQ(NetFromGross(gross, rate), up) << gross << " @ " << rate;
      EXPECT_EQ(NetFromGross(-gross, rate), -up) << -gross << " @ " << rate;
      EXPECT_EQ(VatShare(gross, rate), gross - up) << gross << " @ " << rate;
    }
  }
  EXPECT_GT(ties, 100);
  EXPECT_EQ(NetFromGross(69, 2000), 58);
}

// Every amount from −100,00 to 10.000,00 at every offered rate.
TEST(VatRounding, EveryAmountUpToTenThousandMatchesTheExactFraction) {
  for (int rate : OfferedRates()) {
    int wrong = 0;
    for (std::int64_t gross = -10000; gross <= 1000000; ++gross) {
      const std::int64_t net = NetFromGross(gross, rate);
      if (!IsCorrectlyRounded(gross, rate, net) || VatShare(gross, rate) != gross - net) {
        if (++wrong <= 3) ADD_FAILURE() << gross << " @ " << rate << " gave " << net;
      }
    }
    EXPECT_EQ(wrong, 0) << rate;
  }
}

}  // namespace
}  // namespace odolux
