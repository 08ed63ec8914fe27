#pragma once
// The journal's last state of every record it names, built by replaying the finished entries in
// chain order: what the check compares the stored records with, and what finishing a pending
// entry brings the records to.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/ChangeJournal.h"

namespace odolux {

// A record's last state as a hash of each journalled field's text (a check over 100,000 records
// keeps no texts); a field that was never journalled is not known.
struct JournalledRecord {
  static constexpr int kMaxFields = 64;
  bool exists = true;
  std::uint32_t lastEntry = 0;        // the entry that changed it last
  std::uint64_t known = 0;            // bit f-1: field f was journalled
  std::vector<std::uint64_t> fields;  // index 0 is field 1
};

class JournalReplay {
 public:
  // Takes the changes of an entry that is done; other entries change nothing.
  void Add(const JournalRecord& record);
  const JournalledRecord* Find(int kind, std::uint32_t id) const;
  void Reserve(std::size_t records) { m_records.reserve(records); }
  template <class Visit>
  void ForEach(Visit visit) const {
    for (const auto& [key, rec] : m_records) {
      visit(static_cast<int>(key >> 32), static_cast<std::uint32_t>(key), rec);
    }
  }

  // The fields of `record` that disagree with the journal's last state (field numbers; 0 when
  // the record exists but the journal says it was deleted).
  static std::vector<int> Disagreements(const JournalledRecord& state,
                                        const std::vector<std::string>& stored);

 private:
  static std::uint64_t Key(int kind, std::uint32_t id) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(kind)) << 32) | id;
  }
  std::unordered_map<std::uint64_t, JournalledRecord> m_records;
};

// Brings the records of the file to the new values of `changes` (creating, changing or deleting
// them); a record already there is written only when it differs. False when a write failed.
bool ApplyJournalChanges(CVarBase& file, const std::vector<JournalChange>& changes);

}  // namespace odolux
