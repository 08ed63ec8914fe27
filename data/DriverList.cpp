/*
 * Keeps the in-memory driver list in step with the logbook file. Each dialog operation edits a
 * CFahrer, stores it with a journal entry through StoreJournalled, updates the list only once that
 * succeeds, and then calls Sync on the file.
 */
#include "data/DriverList.h"

#include "data/JournalledWrite.h"

#include "common/Messages.h"
#include "data/CFahrer.h"
#include "data/DataMessages.h"
#include "data/OptionTable.h"

namespace odolux {

int CDriverList::Add(const CFahrer& driver) {
  m_items.push_back(ItemOf(driver));
  // The new item's index, which is always the last one.
  return Count() - 1;
}

int CDriverList::Put(const CFahrer& driver) {
  int i = IndexOfId(driver.Id());
  if (i < 0) return Add(driver);
  m_items[static_cast<std::size_t>(i)] = ItemOf(driver);
  return i;
}

// An index out of range gives an empty name; SymbolAt and IdAt give -1 and 0 in that case.
std::string CDriverList::NameAt(int index) const {
  return index < 0 || index >= Count() ? std::string()
                                       : m_items[static_cast<std::size_t>(index)].name;
}

int CDriverList::SymbolAt(int index) const {
  return index < 0 || index >= Count() ? -1 : m_items[static_cast<std::size_t>(index)].symbol;
}

std::uint32_t CDriverList::IdAt(int index) const {
  return index < 0 || index >= Count() ? 0 : m_items[static_cast<std::size_t>(index)].id;
}

std::uint32_t CDriverList::NewDriver(CVarBase& file, DriverDialogs& dialogs) {
  CFahrer driver(file);
  driver.symbol = CFahrer::kDefaultSymbol;
  if (!dialogs.EditDriver(driver)) return 0;
  ChangeJournal journal(file);
  if (!StoreJournalled(journal, "driver-new", driver, nullptr)) return 0;
  Add(driver);
  file.Sync();
  return driver.Id();
}

std::uint32_t CDriverList::EditDriver(CVarBase& file, DriverDialogs& dialogs, std::uint32_t id) {
  CFahrer driver(file);
  if (!driver.ReadById(id)) return 0;
  // The copy made before the dialog is passed as the earlier state for the journal.
  const CFahrer before = driver;
  if (!dialogs.EditDriver(driver)) return 0;
  ChangeJournal journal(file);
  if (!StoreJournalled(journal, "driver-edit", driver, &before)) return 0;
  Put(driver);
  file.Sync();
  return id;
}

bool CDriverList::DeleteDrivers(CVarBase& file, const COptionTable& options,
                                const MessageContext& messages,
                                const std::vector<std::uint32_t>& ids) {
  if (ids.empty()) return false;
  if (messages.Show(msg::kAskDeleteDrivers, MessageStyle::kConfirmCancelDefault) != IDOK) {
    return false;
  }
  ChangeJournal journal(file);
  DeleteJournalled<CFahrer>(journal, "driver-delete", ids);
  // The list is rebuilt from the file, so it shows whatever the deletions left behind.
  Load(file);
  // The owner driver keeps the logbook from ending up with no driver.
  if (Count() == 0) {
    messages.Show(msg::kOwnerDriverCreated, MessageStyle::kInformation);
    CFahrer owner(file);
    owner.name = options.GetText(OptionKey::kOwner);
    owner.symbol = CFahrer::kDefaultSymbol;
    // Added to the list only once it is stored.
    if (StoreJournalled(journal, "driver-new", owner, nullptr)) Add(owner);
  }
  file.Sync();
  return true;
}

}  // namespace odolux
