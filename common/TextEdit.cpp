/*
 * Trims, replaces and removes substrings in plain text, and cuts UTF-8 text on a character
 * boundary.
 */
#include "common/TextEdit.h"

namespace odolux {

std::string_view Trim(std::string_view text, std::string_view blanks) {
  const std::size_t first = text.find_first_not_of(blanks);
  // An empty or all-blank text gives an empty view at its end.
  if (first == std::string_view::npos) return text.substr(text.size());
  const std::size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  if (from.empty()) return text;
  std::size_t pos = 0;
  while ((pos = text.find(from, pos)) != std::string::npos) {
    text.replace(pos, from.size(), to);
    // The search resumes after the inserted text, so replacing "a" by "aa" still ends.
    pos += to.size();
  }
  return text;
}

bool RemoveAll(std::string& text, std::string_view part) {
  if (part.empty()) return false;
  bool found = false;
  std::size_t pos;
  while ((pos = text.find(part)) != std::string::npos) {
    text.erase(pos, part.size());
    found = true;
  }
  return found;
}

std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  std::size_t end = maxBytes;
  // Step back over continuation bytes to the lead byte of the cut character.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace odolux
