/*
 * Each command edits a CGruppen record, writes it through a ChangeJournal, and only after a
 * successful write updates the group cache and syncs the file, so the cache holds only stored
 * changes.
 */
#include "costs/GroupCommands.h"

#include "costs/CostMessages.h"
#include "costs/GroupCache.h"
#include "data/CGruppen.h"
#include "data/JournalledWrite.h"

namespace odolux {

std::uint32_t CostGroupCommands::New() {
  CGruppen group(m_file);
  if (!m_dialogs.EditGroup(group)) return 0;
  ChangeJournal journal(m_file);
  // When the write fails, the cache and file are left unsynced and 0 is returned, as for a cancel.
  if (!StoreJournalled(journal, "group-new", group, nullptr)) return 0;
  m_cache.Add(group);
  m_file.Sync();
  return group.Id();
}

bool CostGroupCommands::Edit(std::uint32_t id) {
  CGruppen group(m_file);
  if (!group.ReadById(id)) return false;
  // The unedited copy goes to the journal as the record's earlier state.
  const CGruppen before = group;
  if (!m_dialogs.EditGroup(group)) return false;
  ChangeJournal journal(m_file);
  if (!StoreJournalled(journal, "group-edit", group, &before)) return false;
  m_cache.Update(group);
  m_file.Sync();
  return true;
}

bool CostGroupCommands::Delete(const std::vector<std::uint32_t>& selection) {
  if (selection.empty()) return false;
  // Any answer other than OK cancels before anything is read or deleted.
  if (m_messages.Show(msg::kAskDeleteGroups, MessageStyle::kConfirmCancelDefault) != IDOK) {
    return false;
  }
  bool standardSelected = false;
  std::vector<std::uint32_t> doomed;
  for (std::uint32_t id : selection) {
    CGruppen group(m_file);
    // Ids that can no longer be read are skipped without a message.
    if (!group.ReadById(id)) continue;
    // Any standard index other than -1 keeps the group and triggers the notice at the end.
    if (group.standardIndex != -1) {
      standardSelected = true;
      continue;
    }
    doomed.push_back(id);
  }
  ChangeJournal journal(m_file);
  const bool deleted = !DeleteJournalled<CGruppen>(journal, "group-delete", doomed).empty();
  if (deleted) m_file.Sync();
  // The cache is rebuilt even when nothing was deleted; after the confirmation the method always
  // returns true.
  m_cache.Rebuild();
  if (standardSelected) m_messages.Show(msg::kStandardGroupsKept, MessageStyle::kInformation);
  return true;
}

}  // namespace odolux
