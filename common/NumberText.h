#pragma once
// Fixed-point numbers as the logbook shows and reads them: an integer count of tenths or
// hundredths, digit grouping every three digits, and the decimal symbol of the settings.
// The grouping symbol is "." when the decimal symbol is ",", else ",".
#include <cstdint>
#include <string>
#include <string_view>

namespace odolux {

// The grouping symbol that belongs to a decimal symbol.
char GroupingSymbolFor(char decimalSymbol);

// `value` divided by 10^decimals, written with grouping, the decimal symbol and exactly
// `decimals` digits after it (decimals 0 writes no decimal symbol); a leading "-" when negative.
std::string FixedPointText(std::int64_t value, int decimals, char decimalSymbol);

// Reads an entered number into a count of 10^-decimals units. Rules:
// - every character other than digits, ",", ".", "-" and "+" is dropped;
// - when both "." and "," occur, the one that is not the decimal symbol is a grouping symbol;
// - a lone grouping symbol (the one that is not the decimal symbol) followed by exactly three
//   digits at the end, or any separator before the last one, groups digits and is dropped;
// - the part after the last remaining separator is the fraction: one digit tenths, two digits
//   hundredths; further digits are rounded half away from zero;
// - a leading "-" makes the value negative (also -0,50).
// Text without digits reads as 0. Whole parts beyond 10^12 are clamped.
std::int64_t ParseFixedPoint(std::string_view text, int decimals, char decimalSymbol);

}  // namespace odolux
