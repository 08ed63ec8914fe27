#include "common/Amount.h"

#include "common/NumberText.h"

namespace odolux {
namespace {
// The product of an amount and 10000 may exceed 64 bits for a hostile file's amounts.
__extension__ typedef __int128 Wide;
}  // namespace

std::string AmountText(std::int64_t cents, char decimalSeparator, std::string_view unit) {
  std::string out = FixedPointText(cents, 2, decimalSeparator);
  if (!unit.empty()) {
    out += ' ';
    out += unit;
  }
  return out;
}

std::string QuantityText(std::int64_t hundredths, char decimalSeparator, std::string_view unit) {
  return AmountText(hundredths, decimalSeparator, unit);
}

std::int64_t NetFromGross(std::int64_t grossCents, int rateHundredths) {
  // A rate of −100 % or below is nonsense from a damaged file; treat it as no VAT.
  if (rateHundredths == 0 || rateHundredths <= -10000) return grossCents;
  // net = gross × 10000 / (10000 + rate), exactly, in integers: a floating quotient misses
  // exact half cents (0,69 at 20 % is 0,575 and must give 0,58).
  const Wide numerator = static_cast<Wide>(grossCents) * 10000;
  const Wide denominator = 10000 + static_cast<Wide>(rateHundredths);
  const Wide magnitude = numerator < 0 ? -numerator : numerator;
  // Half away from zero: floor((2·|n| + d) / (2·d)) on the magnitude, then the sign.
  const Wide rounded = (2 * magnitude + denominator) / (2 * denominator);
  return static_cast<std::int64_t>(numerator < 0 ? -rounded : rounded);
}

std::int64_t VatShare(std::int64_t grossCents, int rateHundredths) {
  return grossCents - NetFromGross(grossCents, rateHundredths);
}

std::int64_t ParseAmount(std::string_view text, char decimalSeparator) {
  return ParseFixedPoint(text, 2, decimalSeparator);
}

}  // namespace odolux
