#include "data/JournalledWrite.h"

#include "data/JournalFields.h"

namespace odolux {

void AddJournalDeletion(std::vector<JournalChange>& changes, const CVarData& record) {
  AddChanges(changes, &record, nullptr);
}

bool StoreJournalled(ChangeJournal& journal, const std::string& action, CVarData& record,
                     const CVarData* before) {
  std::vector<JournalChange> changes;
  if (!before) {
    if (!record.Append(true)) return false;
    AddChanges(changes, nullptr, &record);
    if (journal.Append(action, std::move(changes))) return true;
    record.SetUsed(false);
    record.Update();
    return false;
  }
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

void SettleJournalled(ChangeJournal& journal, const ChangeJournal::Pending& pending,
                      std::uint32_t failedBefore) {
  if (journal.File().FailedWrites() == failedBefore && journal.Close(pending)) return;
  journal.FinishPending();
}

}  // namespace odolux
