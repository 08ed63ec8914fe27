#pragma once
// Holds a record file open, with its header, across a run of many record reads and rewrites:
// each operation then skips its own open, close and block locks, since the holder of the
// header is serialised against every other instance (docs/record-file-locking.md). Other
// instances wait for it, so it is held only around work that asks the user nothing.
#include <cstdint>

#include "data/CVarBase.h"
#include "data/LittleEndian.h"

namespace odolux {

class RecordFileHold {
 public:
  explicit RecordFileHold(CVarBase& file) : m_file(file), m_held(file.AcquireHeader(m_header)) {}
  ~RecordFileHold() {
    if (m_held) m_file.ReleaseHeader(m_header, false);
  }
  RecordFileHold(const RecordFileHold&) = delete;
  // False when the header could not be taken (another instance kept it past the lock wait).
  bool Held() const { return m_held; }
  // The header's next record id while held: it moves whenever any instance adds a record.
  std::uint32_t NextId() const { return GetLE32(m_header + 4); }
  RecordFileHold& operator=(const RecordFileHold&) = delete;

 private:
  CVarBase& m_file;
  std::uint8_t m_header[CVarBase::kBlockSize];
  bool m_held;
};

}  // namespace odolux
