#include "app/IniFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

std::vector<std::string> SplitLines(const std::string& content) {
  std::vector<std::string> lines;
  ForEachLine(content, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::string content;
  if (!ReadWholeFile(path, kMaxFileSize, content)) return {};
  return SplitLines(content);
}

// The lines of the file as it is on disk now; false when it exists but cannot be read (it is
// then never replaced: a write would lose every other key in it).
bool ReadLinesForChange(const std::string& path, std::vector<std::string>& lines) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    lines.clear();
    return errno == ENOENT;
  }
  std::string content;
  if (!S_ISREG(st.st_mode) || !ReadWholeFile(path, kMaxFileSize, content)) return false;
  lines = SplitLines(content);
  return true;
}

// Writes the lines into a temporary file beside `path`, forces it to the disk and renames it
// over the file, so that a reader sees the old file or the whole new one. The new file keeps
// the access permissions of the old one.
bool WriteLines(const std::string& path, const std::vector<std::string>& lines) {
  std::string content;
  for (const auto& line : lines) {
    content += line;
    content += '\n';
  }
  const std::string temp = path + ".tmp" + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  struct stat old {};
  bool ok = ::stat(path.c_str(), &old) != 0 || ::fchmod(fd, old.st_mode & 0777) == 0;
  for (std::size_t done = 0; ok && done < content.size();) {
    const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

// An exclusive lock on the folder of the settings file for the time of one read, change and
// replace, so that two programs writing settings at once never lose each other's keys. The
// file itself cannot carry the lock, since the rename replaces it; the folder leaves no lock
// file behind. Waits at most five seconds.
class SettingsLock {
 public:
  explicit SettingsLock(const std::string& path) {
    const std::string::size_type slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    m_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0) return;
    for (int attempt = 0; attempt < 500; ++attempt) {
      if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
        m_locked = true;
        return;
      }
      if (errno != EWOULDBLOCK && errno != EINTR) return;
      ::usleep(10000);
    }
  }
  ~SettingsLock() {
    if (m_fd >= 0) ::close(m_fd);  // closing drops the lock
  }
  SettingsLock(const SettingsLock&) = delete;
  SettingsLock& operator=(const SettingsLock&) = delete;
  bool Locked() const { return m_locked; }

 private:
  int m_fd = -1;
  bool m_locked = false;
};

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

bool IniFile::Change(const std::function<bool(std::vector<std::string>&)>& change) {
  // The change is made to the file as it is on disk under the lock, so a key another program
  // wrote meanwhile stays.
  SettingsLock lock(m_path);
  if (!lock.Locked()) return false;
  std::vector<std::string> lines;
  if (!ReadLinesForChange(m_path, lines)) return false;
  if (!change(lines)) return true;
  return WriteLines(m_path, lines);
}

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  return Change([&](std::vector<std::string>& lines) {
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
    return true;
  });
}

bool IniFile::WriteInt(std::string_view section, std::string_view key, int value) {
  return WriteString(section, key, std::to_string(value));
}

bool IniFile::RemoveKey(std::string_view section, std::string_view key) {
  return Change([&](std::vector<std::string>& lines) {
    const Location loc = Locate(lines, section, key);
    if (loc.keyLine < 0) return false;  // nothing to write
    lines.erase(lines.begin() + loc.keyLine);
    return true;
  });
}

}  // namespace odolux
