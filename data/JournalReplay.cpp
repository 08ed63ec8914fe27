/*
 * Replays finished journal entries into a per-record last state keyed by kind and id, and applies
 * journal changes to the record file. Add folds each done entry's changes in call order, so a
 * later entry overwrites an earlier field hash; Find and Disagreements then let a check compare
 * stored field texts with those hashes. ApplyJournalChanges groups the changes by record, reads
 * each record once, replays its changes in order and writes only what changed, all under one
 * RecordFileHold. Both FinishPending overloads apply each pending entry, close it, and sync the
 * file once at the end when any entry was finished.
 */
#include "data/JournalReplay.h"

#include <map>
#include <string_view>

#include "data/JournalFields.h"
#include "data/RecordFileHold.h"

namespace odolux {
namespace {

// FNV-1a over the text: a field's last state is compared by this hash.
std::uint64_t TextHash(std::string_view text) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace

void JournalReplay::Add(const JournalRecord& record) {
  // Pending or undone entries are skipped, so the replayed state holds only changes that were
  // completed.
  if (record.entry.state != JournalState::kDone) return;
  for (const JournalChange& c : record.entry.changes) {
    // Entries may name records the journal does not follow (a year's seal): no state for them.
    if (!IsJournalledKind(c.kind)) continue;
    JournalledRecord& r = m_records[Key(c.kind, c.id)];
    r.lastEntry = record.id;
    if (c.field == 0) {
      // Any value other than "1" counts as deleted; later field changes leave this flag as it is.
      r.exists = c.newValue == "1";
      continue;
    }
    // Fields above 64 have no bit in the 64-bit known mask and are dropped, as are numbers below
    // 1.
    if (c.field < 1 || c.field > JournalledRecord::kMaxFields) continue;
    // Grows the hash vector to the highest field seen; gaps stay 0 and are ignored because their
    // known bit is clear. For example, a first change to field 5 gives size 5 and sets bit 4.
    if (r.fields.size() < static_cast<std::size_t>(c.field)) r.fields.resize(c.field);
    r.fields[static_cast<std::size_t>(c.field - 1)] = TextHash(c.newValue);
    r.known |= std::uint64_t{1} << (c.field - 1);
  }
}

const JournalledRecord* JournalReplay::Find(int kind, std::uint32_t id) const {
  auto it = m_records.find(Key(kind, id));
  return it == m_records.end() ? nullptr : &it->second;
}

std::vector<int> JournalReplay::Disagreements(const JournalledRecord& state,
                                              const std::vector<std::string>& stored) {
  std::vector<int> fields;
  // A record the journal deleted reports only field 0, whatever its stored fields hold.
  if (!state.exists) return {0};
  for (std::size_t f = 0; f < state.fields.size(); ++f) {
    if (!(state.known & (std::uint64_t{1} << f))) continue;
    // A stored list shorter than the journalled field is compared with the hash of an empty text,
    // so a journalled "" matches a missing field.
    const std::string_view now = f < stored.size() ? std::string_view(stored[f]) : "";
    if (state.fields[f] != TextHash(now)) fields.push_back(static_cast<int>(f + 1));
  }
  return fields;
}

bool ApplyJournalChanges(CVarBase& file, const std::vector<JournalChange>& changes) {
  // The changes of each record, in the order they were made.
  std::map<std::pair<int, std::uint32_t>, std::vector<const JournalChange*>> byRecord;
  for (const JournalChange& c : changes) {
    // A change without an id names no record to apply to and is dropped.
    if (IsJournalledKind(c.kind) && c.id != 0) byRecord[{c.kind, c.id}].push_back(&c);
  }
  RecordFileHold hold(file);
  bool ok = true;
  for (const auto& [key, list] : byRecord) {
    std::unique_ptr<CVarData> record = MakeJournalledRecord(key.first, file);
    const bool stored = record->ReadById(key.second);
    // A record not in the file starts from its reset values; before stays empty, since the
    // comparison below is never used for it.
    if (!stored) record->Reset();
    const std::vector<std::string> before =
        stored ? FieldTexts(*record) : std::vector<std::string>{};
    bool exists = stored;
    for (const JournalChange* c : list) {
      if (c->field == 0) {
        exists = c->newValue == "1";
      } else {
        SetFieldText(*record, c->field, c->newValue);
      }
    }
    if (!exists) {
      // Deleted in the journal and absent from the file: nothing to write.
      if (!stored) continue;
      record->SetUsed(false);
      // Later records are still written after a failure; ok only remembers that one failed.
      ok = record->Update() && ok;
    } else if (!stored) {
      // The journal's id is set before appending, so the new record carries the number the entries
      // name.
      record->SetId(key.second);
      ok = record->Append(false) && ok;
    } else if (FieldTexts(*record) != before) {
      ok = record->Update() && ok;
    }
  }
  return ok;
}

int ChangeJournal::FinishPending() {
  int finished = 0;
  for (const JournalRecord& r : ReadAll()) {
    if (r.entry.state != JournalState::kPending) continue;
    // Stops at the first failure and leaves this entry and later ones pending; -1 tells the
    // caller.
    if (!ApplyJournalChanges(m_file, r.entry.changes)) return -1;
    if (!Close(Pending{{r.id}})) return -1;
    ++finished;
  }
  if (finished > 0) m_file.Sync();
  return finished;
}

int ChangeJournal::FinishPending(const Pending& pending) {
  int finished = 0;
  for (std::uint32_t id : pending.ids) {
    CJournalEntry entry(m_file);
    if (!entry.ReadById(id)) return -1;
    // An entry already closed is skipped and not counted.
    if (entry.state != JournalState::kPending) continue;
    if (!ApplyJournalChanges(m_file, entry.changes)) return -1;
    if (!Close(Pending{{id}})) return -1;
    ++finished;
  }
  if (finished > 0) m_file.Sync();
  return finished;
}

}  // namespace odolux
