#pragma once
// The km format: distances and odometer readings are integers in tenths of a kilometre and are
// shown with one decimal, digit grouping every three digits and the current decimal symbol
// ("." groups when the decimal symbol is ",", else ",").
#include <cstdint>
#include <string>
#include <string_view>

namespace odolux {

class TextSource;

// 12345 tenths → "1.234,5" (decimal ",") or "1,234.5" (decimal ".").
std::string KmText(std::int64_t tenths, char decimalSymbol);

// The km format followed by a blank and the unit: "1.234,5 km".
std::string OdometerText(std::int64_t tenths, char decimalSymbol, std::string_view unit);
// The same with the unit ("km") through the translation.
std::string OdometerText(std::int64_t tenths, char decimalSymbol, const TextSource& texts);

// Reads an entered distance or odometer reading into tenths (rules of ParseFixedPoint).
std::int64_t ParseKm(std::string_view text, char decimalSymbol);

}  // namespace odolux
