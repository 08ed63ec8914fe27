#pragma once
// The commands of the cost group dialog: new, edit and delete, written to the logbook at once.
#include <cstdint>
#include <string>
#include <vector>

#include "common/Messages.h"

namespace odolux {

class CGruppen;
class CGruppenCache;
class CVarBase;

// What the group dialog asks the user; the user interface implements it, tests script it.
class CostGroupDialogs {
 public:
  virtual ~CostGroupDialogs() = default;
  // The group edit dialog on this group; true on OK with the fields changed in place.
  virtual bool EditGroup(CGruppen& group) = 0;
};

// OK of the group edit dialog is enabled only while this holds.
inline bool GroupNameAcceptable(const std::string& name) {
  return !name.empty();
}

class CostGroupCommands {
 public:
  CostGroupCommands(CVarBase& file, CGruppenCache& cache, const MessageContext& messages,
                    CostGroupDialogs& dialogs)
      : m_file(file), m_cache(cache), m_messages(messages), m_dialogs(dialogs) {}

  // A new group through the dialog; the new group's id (to add and select its row), or 0 when
  // cancelled or not written.
  std::uint32_t New();
  // Edits the group; true when it was changed (redraw its row).
  bool Edit(std::uint32_t id);
  // Deletes the selected groups that are not standard groups (asks first, and says that
  // standard groups are kept when they were among them). True when the list must be refilled from
  // the cache.
  bool Delete(const std::vector<std::uint32_t>& selection);

 private:
  CVarBase& m_file;
  CGruppenCache& m_cache;
  MessageContext m_messages;
  CostGroupDialogs& m_dialogs;
};

}  // namespace odolux
