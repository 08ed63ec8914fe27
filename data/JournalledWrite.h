#pragma once
// Storing records together with their journal entry, so that a record changes only when its
// entry is written and an entry never names a change that did not happen.
#include <string>
#include <vector>

#include "data/ChangeJournal.h"

namespace odolux {

// Stores one record's change: the entry is written as pending, the record appended (`before`
// null: as new, with an id handed out first so that the entry can name it) or updated (deleted
// when it is not used), and the entry closed. False when nothing was changed.
bool StoreJournalled(ChangeJournal& journal, const std::string& action, CVarData& record,
                     const CVarData* before);

// The changes of a deletion of `record` (AddChanges with no after).
void AddJournalDeletion(std::vector<JournalChange>& changes, const CVarData& record);

// Appends `record` as new, all or nothing with its journal entry: an id is handed out, the entry
// naming the creation is written as pending, then the record. The entry, still pending (the
// caller closes it once its other writes are done); empty when nothing was stored.
ChangeJournal::Pending AppendJournalled(ChangeJournal& journal, const std::string& action,
                                        CVarData& record);

// Deletes several stored records of one class all or nothing: the entry naming every deletion
// is written first. The ids deleted (all of `ids` that were stored, or none when the entry could
// not be written). A deletion that fails on the way is finished from the entry at once when
// possible, else when the logbook is opened next.
template <class Record>
std::vector<std::uint32_t> DeleteJournalled(ChangeJournal& journal, const std::string& action,
                                            const std::vector<std::uint32_t>& ids);

// Finishes a pending entry after a failed write, or closes it when every write went through.
void SettleJournalled(ChangeJournal& journal, const ChangeJournal::Pending& pending,
                      std::uint32_t failedBefore);

template <class Record>
std::vector<std::uint32_t> DeleteJournalled(ChangeJournal& journal, const std::string& action,
                                            const std::vector<std::uint32_t>& ids) {
  std::vector<JournalChange> changes;
  std::vector<Record> doomed;
  for (std::uint32_t id : ids) {
    Record record(journal.File());
    if (!record.ReadById(id)) continue;
    AddJournalDeletion(changes, record);
    doomed.push_back(record);
  }
  if (doomed.empty()) return {};
  const std::uint32_t failedBefore = journal.File().FailedWrites();
  ChangeJournal::Pending pending = journal.Begin(action, std::move(changes));
  if (!pending) return {};
  std::vector<std::uint32_t> deleted;
  for (Record& record : doomed) {
    record.SetUsed(false);
    record.Update();
    deleted.push_back(record.Id());
  }
  SettleJournalled(journal, pending, failedBefore);
  return deleted;
}

}  // namespace odolux
