/*
 * Fills printf-style patterns without printf. FormatText scans the pattern, parses each
 * conversion's flags, width and precision, takes the next FormatArg and asks it for Number or Text
 * as the conversion needs, then pads the result with Pad. Arguments are used strictly in order,
 * one per conversion; %% and unknown conversions use none.
 */
#include "common/TextFormat.h"

#include <algorithm>
#include <vector>

namespace odolux {

std::int64_t FormatArg::Number() const {
  if (const auto* n = std::get_if<std::int64_t>(&m_value)) return *n;
  // A text where a number is expected reads its leading decimal digits.
  const std::string& s = std::get<std::string>(m_value);
  std::int64_t value = 0;
  std::size_t i = 0;
  const bool negative = !s.empty() && s[0] == '-';
  if (negative) i = 1;
  // Reading stops once the value reaches 10^17, so one more digit still fits in int64.
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9' && value < 100'000'000'000'000'000; ++i) {
    value = value * 10 + (s[i] - '0');
  }
  return negative ? -value : value;
}

std::string FormatArg::Text() const {
  if (const auto* s = std::get_if<std::string>(&m_value)) return *s;
  return std::to_string(std::get<std::int64_t>(m_value));
}

namespace {

std::string Pad(std::string body, std::size_t width, bool left, bool zero) {
  if (body.size() >= width) return body;
  const std::size_t fill = width - body.size();
  if (left) return body + std::string(fill, ' ');
  if (zero) {
    // Zeros go after a minus sign: "-5" at width 4 becomes "-005".
    const std::size_t signLength = (!body.empty() && body[0] == '-') ? 1 : 0;
    body.insert(signLength, std::string(fill, '0'));
    return body;
  }
  return std::string(fill, ' ') + body;
}

std::string Hex(std::uint64_t value) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  // The do loop writes "0" for zero. A negative number arrives as its two's-complement bits, so -1
  // gives sixteen f digits.
  do {
    out.insert(out.begin(), kDigits[value % 16]);
    value /= 16;
  } while (value != 0);
  return out;
}

}  // namespace

std::string FormatText(std::string_view pattern, std::initializer_list<FormatArg> args) {
  return FormatText(pattern, std::vector<FormatArg>(args));
}

std::string FormatText(std::string_view pattern, const std::vector<FormatArg>& list) {
  std::size_t next = 0;
  std::string out;
  constexpr std::size_t kMaxWidth = 256;  // a hostile width must not allocate gigabytes
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c != '%') {
      out += c;
      continue;
    }
    const std::size_t start = i;
    std::size_t j = i + 1;
    if (j < pattern.size() && pattern[j] == '%') {
      out += '%';
      i = j;
      continue;
    }
    bool left = false, zero = false;
    // The flags "+" and blank are accepted and skipped without effect.
    while (j < pattern.size() &&
           (pattern[j] == '-' || pattern[j] == '0' || pattern[j] == '+' || pattern[j] == ' ')) {
      if (pattern[j] == '-') left = true;
      if (pattern[j] == '0') zero = true;
      ++j;
    }
    std::size_t width = 0;
    while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9') {
      width = std::min(kMaxWidth, width * 10 + static_cast<std::size_t>(pattern[j] - '0'));
      ++j;
    }
    std::size_t precision = std::string::npos;
    if (j < pattern.size() && pattern[j] == '.') {
      ++j;
      precision = 0;
      while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9') {
        precision =
            std::min(kMaxWidth, precision * 10 + static_cast<std::size_t>(pattern[j] - '0'));
        ++j;
      }
    }
    while (j < pattern.size() && (pattern[j] == 'l' || pattern[j] == 'h' || pattern[j] == 'I')) ++j;
    // A pattern that ends inside a conversion is copied from its "%" onwards.
    if (j >= pattern.size()) {
      out.append(pattern.substr(start));
      break;
    }
    const char conversion = pattern[j];
    const FormatArg* arg = next < list.size() ? &list[next] : nullptr;
    std::string body;
    switch (conversion) {
      case 'd':
      case 'i':
      case 'u':
        // The argument index advances even when no argument is left, so every later conversion is
        // missing too.
        ++next;
        if (arg) body = std::to_string(arg->Number());
        break;
      case 'x':
      case 'X':
        ++next;
        if (arg) body = Hex(static_cast<std::uint64_t>(arg->Number()));
        break;
      case 'c':
        ++next;
        if (arg)
          body = arg->IsNumber() ? std::string(1, static_cast<char>(arg->Number()))
                                 : arg->Text().substr(0, 1);
        break;
      case 's':
      case 'S':
        ++next;
        if (arg) body = arg->Text();
        if (precision != std::string::npos && body.size() > precision) body.resize(precision);
        // Zero padding applies to numbers only; a string is padded with blanks.
        zero = false;
        break;
      default:
        // An unknown conversion uses no argument, so "%q %d" with 7 prints "%q 7".
        out.append(pattern.substr(start, j - start + 1));
        i = j;
        continue;
    }
    out += Pad(body, width, left, zero && !left);
    i = j;
  }
  return out;
}

}  // namespace odolux
