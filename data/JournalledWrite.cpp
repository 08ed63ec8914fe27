/*
 * Writes a record together with its journal entry: the entry is begun as pending before the record
 * is appended or updated, and closed afterwards. A failed record write closes the entry as undone,
 * so it never names a change that did not happen. AppendJournalled reserves an id first so that
 * the creation entry can name it, and SettleJournalled falls back to FinishPending when the file's
 * failed-write count rose or the close failed.
 */
#include "data/JournalledWrite.h"

#include "data/JournalFields.h"
#include "data/RecordFileHold.h"

namespace odolux {

void AddJournalDeletion(std::vector<JournalChange>& changes, const CVarData& record) {
  AddChanges(changes, &record, nullptr);
}

bool StoreJournalled(ChangeJournal& journal, const std::string& action, CVarData& record,
                     const CVarData* before) {
  std::vector<JournalChange> changes;
  if (!before) {
    ChangeJournal::Pending pending = AppendJournalled(journal, action, record);
    if (!pending) return false;
    journal.Close(pending);  // left pending, it is finished when the logbook is opened next
    return true;
  }
  // A record marked unused is journalled as a deletion: no after state, only the existence and
  // last values.
  AddChanges(changes, before, record.IsUsed() ? &record : nullptr);
  if (changes.empty()) return record.Update();  // nothing the journal follows has changed
  ChangeJournal::Pending pending = journal.Begin(action, std::move(changes));
  if (!pending) return false;
  if (!record.Update()) {
    journal.Close(pending, JournalState::kUndone);
    return false;
  }
  journal.Close(pending);  // left pending, it is finished when the logbook is opened next
  return true;
}

ChangeJournal::Pending AppendJournalled(ChangeJournal& journal, const std::string& action,
                                        CVarData& record) {
  CVarBase& file = journal.File();
  RecordFileHold hold(file);
  const std::uint32_t id = file.ReserveId();
  if (id == 0) return {};
  record.SetId(id);
  std::vector<JournalChange> changes;
  AddChanges(changes, nullptr, &record);
  ChangeJournal::Pending pending = journal.Begin(action, std::move(changes));
  if (!pending) {
    // The id is cleared on every failure path, so the caller's record keeps no id that names no
    // stored record.
    record.SetId(0);
    return {};
  }
  if (!record.Append(false)) {
    journal.Close(pending, JournalState::kUndone);
    record.SetId(0);
    return {};
  }
  return pending;
}

void SettleJournalled(ChangeJournal& journal, const ChangeJournal::Pending& pending,
                      std::uint32_t failedBefore) {
  // Compares the file's failed-write count with the one taken before the writes; a rise or a
  // failed close replays the entry from the journal.
  if (journal.File().FailedWrites() == failedBefore && journal.Close(pending)) return;
  journal.FinishPending(pending);
}

}  // namespace odolux
