#include "costs/GroupCommands.h"

#include "costs/CostMessages.h"
#include "costs/GroupCache.h"
#include "data/CGruppen.h"

namespace odolux {

std::uint32_t CostGroupCommands::New() {
  CGruppen group(m_file);
  if (!m_dialogs.EditGroup(group)) return 0;
  if (!group.Append(true)) return 0;
  m_cache.Add(group);
  m_file.Sync();
  return group.Id();
}

bool CostGroupCommands::Edit(std::uint32_t id) {
  CGruppen group(m_file);
  if (!group.ReadById(id)) return false;
  if (!m_dialogs.EditGroup(group)) return false;
  if (!group.Update()) return false;
  m_cache.Update(group);
  m_file.Sync();
  return true;
}

bool CostGroupCommands::Delete(const std::vector<std::uint32_t>& selection) {
  if (selection.empty()) return false;
  if (m_messages.Show(msg::kAskDeleteGroups, MessageStyle::kConfirmCancelDefault) != IDOK) {
    return false;
  }
  bool standardSelected = false;
  bool deleted = false;
  for (std::uint32_t id : selection) {
    CGruppen group(m_file);
    if (!group.ReadById(id)) continue;
    if (group.standardIndex != -1) {
      standardSelected = true;
      continue;
    }
    group.SetUsed(false);
    if (group.Update()) deleted = true;
  }
  if (deleted) m_file.Sync();
  m_cache.Rebuild();
  if (standardSelected) m_messages.Show(msg::kStandardGroupsKept, MessageStyle::kInformation);
  return true;
}

}  // namespace odolux
