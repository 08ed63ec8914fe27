#pragma once
// Money and quantities as every view shows and computes them. Amounts are signed integers in
// cents, quantities in hundredths of a litre or kWh, VAT rates in hundredths of a percent
// (1900 = 19 %).
#include <cstdint>
#include <string>
#include <string_view>

namespace odolux {

// Amount text: thousands separator every three digits, the decimal separator, two decimals, a
// leading "-" for negative values and, when `unit` is not empty, a blank and the unit.
// 123456 → "1.234,56"; with unit "EUR" → "1.234,56 EUR". Shares use "%" as unit.
std::string AmountText(std::int64_t cents, char decimalSeparator, std::string_view unit = {});

// Quantity text: hundredths with two decimals in the same manner, then a blank and the short
// unit; an empty unit (electric vehicles) gives the number alone.
std::string QuantityText(std::int64_t hundredths, char decimalSeparator, std::string_view unit);

// Net from gross at a VAT rate, rounded to whole cents half away from zero. Rate 0 → gross.
std::int64_t NetFromGross(std::int64_t grossCents, int rateHundredths);

// The VAT share of a gross amount: gross − net.
std::int64_t VatShare(std::int64_t grossCents, int rateHundredths);

// Reads an entered amount (or a quantity, or a VAT rate) into hundredths. See ParseFixedPoint
// for the rules; "1.234,56" → 123456, "-0,50" → −50, "12,345" → 1235.
std::int64_t ParseAmount(std::string_view text, char decimalSeparator);

}  // namespace odolux
