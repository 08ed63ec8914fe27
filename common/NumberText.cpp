/*
 * Converts between fixed-point integers and their text. FixedPointText splits the value by
 * 10^decimals and groups the whole part in threes. ParseFixedPoint filters the entered text,
 * decides which separator is the decimal one and rebuilds the count. Both clamp decimals to 0..6
 * and take the grouping symbol from GroupingSymbolFor, so text written with one decimal symbol
 * reads back with the same symbol.
 */
#include "common/NumberText.h"

#include <algorithm>

namespace odolux {

namespace {
// Whole units are clamped here so that scaling by up to 10^6 stays inside int64.
constexpr std::int64_t kParseLimit = 1'000'000'000'000;
}  // namespace

char GroupingSymbolFor(char decimalSymbol) {
  return decimalSymbol == ',' ? '.' : ',';
}

std::string FixedPointText(std::int64_t value, int decimals, char decimalSymbol) {
  decimals = std::clamp(decimals, 0, 6);
  // Work on the magnitude as unsigned so that the smallest int64 does not overflow.
  std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::uint64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const std::uint64_t units = magnitude / scale;
  const std::uint64_t fraction = magnitude % scale;

  const std::string digits = std::to_string(units);
  const char grouping = GroupingSymbolFor(decimalSymbol);
  std::string out;
  if (value < 0) out += '-';
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A separator goes before each digit whose count of remaining digits is a multiple of three,
    // so 1234567 becomes 1,234,567.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += grouping;
    out += digits[i];
  }
  if (decimals > 0) {
    std::string frac = std::to_string(fraction);
    out += decimalSymbol;
    // Pads the fraction to its full width: value 1205 with 2 decimals has fraction 5, written as
    // 12,05 with a decimal comma.
    out.append(static_cast<std::size_t>(decimals) - frac.size(), '0');
    out += frac;
  }
  return out;
}

std::int64_t ParseFixedPoint(std::string_view text, int decimals, char decimalSymbol) {
  decimals = std::clamp(decimals, 0, 6);
  std::string kept;
  for (char c : text) {
    if ((c >= '0' && c <= '9') || c == ',' || c == '.' || c == '-' || c == '+') kept += c;
  }
  const bool negative = !kept.empty() && kept.front() == '-';
  // Any decimal symbol other than '.' is treated as ','.
  const char decimal = decimalSymbol == '.' ? '.' : ',';
  const char grouping = GroupingSymbolFor(decimal);

  const bool hasDot = kept.find('.') != std::string::npos;
  const bool hasComma = kept.find(',') != std::string::npos;
  if (hasDot && hasComma) std::erase(kept, grouping);

  // Keep digits and separators only; signs have done their work.
  std::string body;
  for (char c : kept) {
    if (c != '-' && c != '+') body += c;
  }
  std::size_t last = body.find_last_of(".,");
  if (last != std::string::npos && body[last] == grouping) {
    // "1.234" with a decimal comma is a thousand, as the amount text would show it.
    const std::string_view tail = std::string_view(body).substr(last + 1);
    // With decimal ',' and 2 decimals, "1.234" has no comma, so the dot survives the erase; its
    // three-digit tail makes it grouping, which gives whole part 1234 and the result 123400.
    if (tail.size() == 3) last = std::string::npos;
  }
  std::string whole;
  std::string fraction;
  for (std::size_t i = 0; i < body.size(); ++i) {
    const char c = body[i];
    if (c < '0' || c > '9') continue;
    if (last != std::string::npos && i > last) {
      fraction += c;
    } else {
      whole += c;
    }
  }

  std::int64_t value = 0;
  for (char c : whole) {
    value = value * 10 + (c - '0');
    if (value >= kParseLimit) {
      value = kParseLimit;
      break;
    }
  }
  for (int i = 0; i < decimals; ++i) {
    const int digit = i < static_cast<int>(fraction.size()) ? fraction[i] - '0' : 0;
    value = value * 10 + digit;
  }
  // Rounds on the first dropped digit: "1,255" with a decimal comma and 2 decimals builds 125,
  // which then becomes 126.
  if (static_cast<int>(fraction.size()) > decimals && fraction[decimals] >= '5') ++value;
  return negative ? -value : value;
}

}  // namespace odolux
