#pragma once
// Fills a string-table text with printf-style arguments. The pattern may come from a language
// file, so it is never handed to printf: each conversion takes the next argument and formats it
// by its own type. Supported: %d %i %u %ld %lu %lld %x %s %c %% with the flags "-" and "0", a
// width and, for %s, a precision. A missing argument prints nothing; an unknown conversion is
// copied as it stands.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace odolux {

class FormatArg {
 public:
  FormatArg(int v) : m_value(static_cast<std::int64_t>(v)) {}
  FormatArg(long v) : m_value(static_cast<std::int64_t>(v)) {}
  FormatArg(long long v) : m_value(static_cast<std::int64_t>(v)) {}
  FormatArg(unsigned v) : m_value(static_cast<std::int64_t>(v)) {}
  FormatArg(unsigned long v) : m_value(static_cast<std::int64_t>(v)) {}
  FormatArg(const char* v) : m_value(std::string(v ? v : "")) {}
  FormatArg(std::string_view v) : m_value(std::string(v)) {}
  FormatArg(const std::string& v) : m_value(v) {}

  bool IsNumber() const { return std::holds_alternative<std::int64_t>(m_value); }
  std::int64_t Number() const;
  std::string Text() const;

 private:
  std::variant<std::int64_t, std::string> m_value;
};

std::string FormatText(std::string_view pattern, std::initializer_list<FormatArg> args);
std::string FormatText(std::string_view pattern, const std::vector<FormatArg>& args);

}  // namespace odolux
