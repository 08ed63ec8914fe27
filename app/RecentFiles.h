#pragma once
// The recent-file list: at most five full paths, most recent first, mirrored to the keys
// "LastFile1" … "LastFile5" of the computer section. Equal paths are found by their canonical
// absolute spelling, letter case included: golf.km2 and Golf.km2 are two logbooks.
#include <string>
#include <string_view>
#include <vector>

namespace odolux {

class ProgramSettings;

// Whether two paths are one: their absolute spellings with ".", ".." and links resolved (as far
// as they exist) are equal, exactly.
bool SamePath(std::string_view a, std::string_view b);

class RecentFiles {
 public:
  static constexpr std::size_t kMaxEntries = 5;

  // Reads "LastFile1".."LastFile5"; empty values are skipped.
  void Load(const ProgramSettings& settings);
  // Writes the list; keys without an entry are written empty.
  void Save(ProgramSettings& settings) const;
  // Puts the path at the front (removing an equal entry) and saves; nothing happens when it is
  // already the first entry.
  void Add(std::string_view path, ProgramSettings& settings);
  // Removes an entry (the same path) and saves; false when it was not listed.
  bool Remove(std::string_view path, ProgramSettings& settings);

  const std::vector<std::string>& Entries() const { return m_entries; }
  std::string First() const { return m_entries.empty() ? std::string{} : m_entries.front(); }
  bool Empty() const { return m_entries.empty(); }

 private:
  std::vector<std::string> m_entries;
};

}  // namespace odolux
