#pragma once
// Reading text files line by line: the settings, language and string-table files.
#include <cstddef>
#include <string>
#include <string_view>

namespace odolux {

// Calls `onLine(line)` for every line of `content`. A line ends at "\n" (a "\r" before it is
// dropped); a final "\n" starts no further line.
template <typename F>
void ForEachLine(std::string_view content, F onLine) {
  std::size_t pos = 0;
  while (pos < content.size()) {
    std::size_t end = content.find('\n', pos);
    if (end == std::string_view::npos) end = content.size();
    std::string_view line = content.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    onLine(line);
  }
}

// Reads the whole file into `content`; false when it cannot be read or holds more than
// `maxBytes` (a file that large is not what the caller reads, and is not held in memory).
bool ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& content);

}  // namespace odolux
