#include "app/IniFile.h"

#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "common/TextCase.h"
#include "common/TextEdit.h"
#include "common/TextLines.h"

namespace odolux {

namespace {

// Files larger than this are not settings files; they are treated as empty instead of being
// read into memory.
constexpr std::size_t kMaxFileSize = 16 * 1024 * 1024;

// Blanks around keys, values and section names; a stray carriage return counts as one.
constexpr std::string_view kBlanks = " \t\r";

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::string content;
  if (!ReadWholeFile(path, kMaxFileSize, content)) return lines;
  ForEachLine(content, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

bool WriteLines(const std::string& path, const std::vector<std::string>& lines) {
  const std::string temp = path + ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    for (const auto& line : lines) out << line << '\n';
    out.flush();
    if (!out) {
      std::remove(temp.c_str());
      return false;
    }
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

// "[Name]" → "Name"; nullopt for other lines.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = Trim(line, kBlanks);
  if (line.size() < 2 || line.front() != '[') return std::nullopt;
  const std::size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(line.substr(1, close - 1), kBlanks);
}

// "key=value" → key; nullopt for lines without "=" or comments.
std::optional<std::string_view> KeyName(std::string_view line) {
  const std::string_view trimmed = Trim(line, kBlanks);
  if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#') return std::nullopt;
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return Trim(line.substr(0, eq), kBlanks);
}

std::string CleanValue(std::string_view raw) {
  std::string_view value = Trim(raw, kBlanks);
  if (value.size() >= 2 && ((value.front() == '"' && value.back() == '"') ||
                            (value.front() == '\'' && value.back() == '\''))) {
    value = value.substr(1, value.size() - 2);
  }
  if (value.size() > IniFile::kValueBuffer - 1) {
    std::size_t cut = IniFile::kValueBuffer - 1;
    // Do not split a UTF-8 character.
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
    value = value.substr(0, cut);
  }
  return std::string(value);
}

std::string OneLine(std::string_view value) {
  std::string out(value);
  for (char& c : out) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return out;
}

struct Location {
  std::ptrdiff_t sectionLine = -1;  // index of the "[Section]" line
  std::ptrdiff_t keyLine = -1;      // index of the key's line
  std::ptrdiff_t sectionEnd = -1;   // index after the section's last non-blank line
};

Location Locate(const std::vector<std::string>& lines, std::string_view section,
                std::string_view key) {
  Location loc;
  const std::string wantSection = FoldCase(section);
  const std::string wantKey = FoldCase(key);
  bool inSection = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (const auto name = SectionName(lines[i])) {
      if (inSection) break;  // the first matching section is the one that counts
      inSection = FoldCase(*name) == wantSection;
      if (inSection) {
        loc.sectionLine = static_cast<std::ptrdiff_t>(i);
        loc.sectionEnd = loc.sectionLine + 1;
      }
      continue;
    }
    if (!inSection) continue;
    if (!Trim(lines[i], kBlanks).empty()) loc.sectionEnd = static_cast<std::ptrdiff_t>(i) + 1;
    const auto name = KeyName(lines[i]);
    if (name && loc.keyLine < 0 && FoldCase(*name) == wantKey) {
      loc.keyLine = static_cast<std::ptrdiff_t>(i);
    }
  }
  return loc;
}

}  // namespace

std::optional<std::string> IniFile::Find(std::string_view section, std::string_view key) const {
  const auto lines = ReadLines(m_path);
  const Location loc = Locate(lines, section, key);
  if (loc.keyLine < 0) return std::nullopt;
  const std::string& line = lines[static_cast<std::size_t>(loc.keyLine)];
  return CleanValue(std::string_view(line).substr(line.find('=') + 1));
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
  auto value = Find(section, key);
  return value ? *value : std::string(fallback);
}

int IniFile::ReadInt(std::string_view section, std::string_view key, int fallback) const {
  const auto value = Find(section, key);
  if (!value || value->empty()) return fallback;
  std::size_t i = 0;
  const bool negative = (*value)[0] == '-';
  if (negative || (*value)[0] == '+') i = 1;
  long long n = 0;
  for (; i < value->size() && (*value)[i] >= '0' && (*value)[i] <= '9'; ++i) {
    n = n * 10 + ((*value)[i] - '0');
    if (n > 2147483647LL) n = 2147483647LL;
  }
  return static_cast<int>(negative ? -n : n);
}

bool IniFile::HasKey(std::string_view section, std::string_view key) const {
  return Find(section, key).has_value();
}

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  auto lines = ReadLines(m_path);
  const Location loc = Locate(lines, section, key);
  const std::string entry = OneLine(Trim(key, kBlanks)) + "=" + OneLine(value);
  if (loc.keyLine >= 0) {
    // Keep the key as it is spelled in the file; only the value changes.
    std::string& line = lines[static_cast<std::size_t>(loc.keyLine)];
    line = std::string(Trim(std::string_view(line).substr(0, line.find('=')), kBlanks)) + "=" +
           OneLine(value);
  } else if (loc.sectionLine >= 0) {
    lines.insert(lines.begin() + loc.sectionEnd, entry);
  } else {
    if (!lines.empty() && !Trim(lines.back(), kBlanks).empty()) lines.emplace_back();
    lines.push_back("[" + OneLine(section) + "]");
    lines.push_back(entry);
  }
  return WriteLines(m_path, lines);
}

bool IniFile::WriteInt(std::string_view section, std::string_view key, int value) {
  return WriteString(section, key, std::to_string(value));
}

bool IniFile::RemoveKey(std::string_view section, std::string_view key) {
  auto lines = ReadLines(m_path);
  const Location loc = Locate(lines, section, key);
  if (loc.keyLine < 0) return true;
  lines.erase(lines.begin() + loc.keyLine);
  return WriteLines(m_path, lines);
}

}  // namespace odolux
