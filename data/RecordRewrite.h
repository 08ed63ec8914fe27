#pragma once
// Rewrites many stored records of one record class with a typed change; the record file reads
// and writes records lying close together in one go.
#include <cstdint>
#include <vector>

#include "data/CVarBase.h"

namespace odolux {

// `change(Record&)` edits a loaded record and returns whether it is written back.
template <class Record, class Change>
bool RewriteRecords(CVarBase& file, const std::vector<std::uint32_t>& ids, Change change,
                    std::vector<std::uint32_t>* stored = nullptr) {
  Record record(file);
  return file.RewriteRecords(
      ids, record, [&](CVarData& loaded) { return change(static_cast<Record&>(loaded)); }, stored);
}

}  // namespace odolux
