#include "common/Amount.h"

#include <cmath>

#include "common/NumberText.h"

namespace odolux {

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
  // x is the net in whole currency units; the ±0.005 rounds half away from zero.
  const double x = static_cast<double>(grossCents) / (rateHundredths / 100.0 + 100.0);
  const double shifted = x >= 0 ? (x + 0.005) * 100.0 : (x - 0.005) * 100.0;
  return static_cast<std::int64_t>(std::trunc(shifted));
}

std::int64_t VatShare(std::int64_t grossCents, int rateHundredths) {
  return grossCents - NetFromGross(grossCents, rateHundredths);
}

std::int64_t ParseAmount(std::string_view text, char decimalSeparator) {
  return ParseFixedPoint(text, 2, decimalSeparator);
}

}  // namespace odolux
