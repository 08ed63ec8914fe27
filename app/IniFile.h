#pragma once
// A settings file in the classic INI form ("[Section]", "key=value") with the semantics that the
// program's settings rely on: sections and keys are matched without regard to letter case, a
// missing file, section or key reads as the caller's default, and every write goes to the file
// at once (through a temporary file and a rename, so a crash never leaves half a file).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace odolux {

class IniFile {
 public:
  // Values are read with a buffer of this many characters, the terminating zero included.
  static constexpr std::size_t kValueBuffer = 8096;

  explicit IniFile(std::string path) : m_path(std::move(path)) {}

  const std::string& Path() const { return m_path; }

  // The value of the key, blanks around it and one pair of enclosing quotes removed, cut to
  // kValueBuffer − 1 characters; `fallback` when the key is missing.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view fallback = {}) const;
  // The leading decimal integer of the value; `fallback` when the key is missing or empty.
  int ReadInt(std::string_view section, std::string_view key, int fallback) const;
  // True when the key exists (even with an empty value).
  bool HasKey(std::string_view section, std::string_view key) const;

  // Writes the key, creating section and file as needed. Line breaks in the value are replaced
  // by blanks, so that a value can never add keys of its own. The key is changed in the file as
  // it is on disk, under a lock on the file's folder that other programs writing the same
  // settings wait for. False when the file cannot be written (for example, its folder does
  // not exist) and when it exists but cannot be read: it is then left as it is.
  bool WriteString(std::string_view section, std::string_view key, std::string_view value);
  bool WriteInt(std::string_view section, std::string_view key, int value);
  // Removes the key; true when the file is as wanted afterwards.
  bool RemoveKey(std::string_view section, std::string_view key);

 private:
  // Reads the lines under the lock, lets `change` edit them and writes them back when it
  // returns true.
  bool Change(const std::function<bool(std::vector<std::string>&)>& change);
  std::optional<std::string> Find(std::string_view section, std::string_view key) const;

  std::string m_path;
};

}  // namespace odolux
