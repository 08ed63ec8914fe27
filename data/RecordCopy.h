#pragma once
// Moving record images between records and files: a direct copy through one image, and a
// list of snapshots that can be restored into records of another file.
#include <cstdint>
#include <vector>

namespace odolux {

class CVarData;

// Stores the source into an image and loads the target from it. False when the image
// does not fit.
bool CopyRecord(CVarData& source, CVarData& target);

class RecordSnapshotList {
 public:
  struct Entry {
    std::uint32_t id = 0;
    std::uint32_t size = 0;
    int type = 0;
    std::vector<std::uint8_t> image;
  };

  // Stores the record's image; returns the entry index, -1 when the image does not fit.
  int Add(CVarData& record);
  // Loads entry i into the record and gives it the entry's id. False for a bad index or a
  // record of another type.
  bool Restore(int index, CVarData& record) const;

  int Count() const { return static_cast<int>(m_entries.size()); }
  const Entry& At(int index) const { return m_entries[static_cast<std::size_t>(index)]; }
  void Clear() { m_entries.clear(); }

 private:
  std::vector<Entry> m_entries;
};

}  // namespace odolux
