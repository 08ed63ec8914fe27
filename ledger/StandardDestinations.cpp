/*
 * Carries out the standard destinations dialog's commands on the logbook file and keeps the
 * in-memory list in step. Each successful record write is mirrored into the list with Put or
 * Remove, and a StandardDestinationsChange tells the dialog what to redraw. A changed destination
 * symbol is passed on to other standard trips to that destination and, through the optional
 * callback, to trips. The import checks the chosen file's first bytes before asking for a
 * password, then replaces the whole set of standard trips.
 */
#include "ledger/StandardDestinations.h"

#include "data/CStandardFahrt.h"
#include "data/OptionTable.h"
#include "data/Password.h"
#include "data/RecordFiles.h"
#include "ledger/StandardTripDialogs.h"
#include "ledger/StandardTripList.h"
#include "ledger/TripMessages.h"
#include "platform/FileCopy.h"

namespace odolux {
namespace {

// A logbook file starts with the bytes 0x01 0x00; an empty or one-byte file is an empty
// logbook. Anything else is not read, so that nothing is ever written into a foreign file.
bool LooksLikeLogbook(platform::RecordFileSystem& fs, const std::string& path) {
  if (!fs.Exists(path)) return false;
  std::int64_t size = fs.FileSize(path);
  // A negative size means the size could not be read, and the file is refused.
  if (size < 0) return false;
  if (size < 2) return true;
  auto h = fs.Open(path);
  if (h == platform::RecordFileSystem::kInvalid) return false;
  unsigned char head[2] = {};
  std::size_t read = 0;
  // A short read counts as a foreign file, just like wrong bytes.
  bool ok = fs.ReadAt(h, 0, head, 2, &read) && read == 2 && head[0] == 0x01 && head[1] == 0x00;
  fs.Close(h);
  return ok;
}

}  // namespace

// The list is updated first, and the trip callback runs even when the list already changed, so
// both stores get the symbol. The callback is skipped when none was given.
bool StandardDestinations::Propagate(const Place& destination, int symbol) {
  bool changed = m_list.PropagateSymbol(destination, symbol);
  if (m_propagateToTrips && m_propagateToTrips(destination, symbol)) changed = true;
  return changed;
}

// A cancelled dialog or a failed append returns an empty change and syncs nothing. On success the
// new id is to be selected, and rebuild follows the symbol propagation.
StandardDestinationsChange StandardDestinations::New() {
  StandardDestinationsChange change;
  CStandardFahrt record(m_files.LogbookFile);
  if (!m_dialogs.EditStandardTrip(record)) return change;
  if (!record.Append(true)) return change;
  m_list.Put(record);
  change.select = record.Id();
  change.rebuild =
      Propagate({record.destinationStreet, record.destinationPlace}, record.destinationSymbol);
  m_files.LogbookFile.Sync();
  return change;
}

StandardDestinationsChange StandardDestinations::Edit(std::uint32_t id) {
  StandardDestinationsChange change;
  CStandardFahrt record(m_files.LogbookFile);
  if (!record.ReadById(id)) return change;  // unreadable: skipped, the row stays
  if (!m_dialogs.EditStandardTrip(record)) return change;
  if (!record.Update()) return change;
  m_list.Put(record);
  change.redraw.push_back(id);
  change.rebuild =
      Propagate({record.destinationStreet, record.destinationPlace}, record.destinationSymbol);
  m_files.LogbookFile.Sync();
  return change;
}

// Ids that cannot be read or written are skipped silently. Only the ids that were written reach
// the list and removedRows, and the file is synced once when at least one was. For example, three
// ids with one unreadable give two removed rows.
StandardDestinationsChange StandardDestinations::SetRemoved(
    const std::vector<std::uint32_t>& selection, bool removed) {
  StandardDestinationsChange change;
  for (std::uint32_t id : selection) {
    CStandardFahrt record(m_files.LogbookFile);
    if (!record.ReadById(id)) continue;
    record.removed = removed;
    if (!record.Update()) continue;
    m_list.Put(record);
    change.removedRows.push_back(id);
  }
  if (!change.removedRows.empty()) m_files.LogbookFile.Sync();
  return change;
}

StandardDestinationsChange StandardDestinations::MoveToDeleted(
    const std::vector<std::uint32_t>& selection) {
  // An empty selection returns at once, without the question.
  if (selection.empty() ||
      m_messages.Show(msg::kAskMoveToDeleted, MessageStyle::kConfirmCancelDefault) != IDOK) {
    return {};
  }
  return SetRemoved(selection, true);
}

StandardDestinationsChange StandardDestinations::Restore(
    const std::vector<std::uint32_t>& selection) {
  if (selection.empty() || m_messages.Show(msg::kAskRestore, MessageStyle::kConfirm) != IDOK) {
    return {};
  }
  return SetRemoved(selection, false);
}

StandardDestinationsChange StandardDestinations::DeleteFinally(
    const std::vector<std::uint32_t>& selection) {
  StandardDestinationsChange change;
  if (selection.empty() ||
      m_messages.Show(msg::kAskDeleteFinally, MessageStyle::kConfirmCancelDefault) != IDOK) {
    return change;
  }
  for (std::uint32_t id : selection) {
    CStandardFahrt record(m_files.LogbookFile);
    if (!record.ReadById(id)) continue;
    // The record is marked unused in the file instead of getting its removed flag, and it leaves
    // the list entirely.
    record.SetUsed(false);
    if (!record.Update()) continue;
    m_list.Remove(id);
    change.removedRows.push_back(id);
  }
  if (!change.removedRows.empty()) m_files.LogbookFile.Sync();
  return change;
}

void StandardDestinations::SetPurposeIndependent(bool on) {
  m_options.SetNumber(OptionKey::kPurposeIndependent, on ? 1 : 0);
  m_files.LogbookFile.Sync();
}

bool StandardDestinations::PurposeIndependent() const {
  return m_options.GetNumber(OptionKey::kPurposeIndependent, 0) != 0;
}

bool StandardDestinations::PasswordAccepted(const std::string& path) {
  return AskFilePassword(m_files, path, m_dialogs, m_messages);
}

StandardDestinationsChange StandardDestinations::Import() {
  StandardDestinationsChange change;
  std::optional<std::string> path = m_dialogs.ChooseLogbookFile();
  if (!path || path->empty()) return change;
  CVarBase& logbook = m_files.LogbookFile;
  // Comparing file identity as well as the name also refuses another spelling of the open
  // logbook's path.
  if (*path == logbook.GetFileName() ||
      platform::IsSameFile(logbook.FileSystem(), *path, logbook.GetFileName())) {
    m_messages.Show(msg::kOpenLogbookChosen, MessageStyle::kWarning);
    return change;
  }
  platform::RecordFileSystem& fs = m_files.DestinationImportFile.FileSystem();
  if (!LooksLikeLogbook(fs, *path)) {
    m_messages.Show(msg::kNoStandardTrips, MessageStyle::kInformation);
    return change;
  }
  // The password is asked only after the head check, so a foreign file never gets a prompt.
  if (!PasswordAccepted(*path)) return change;

  std::vector<CStandardFahrtItem> imported;
  {
    CVarBase& source = m_files.DestinationImportFile;
    source.SetFileName(*path);
    CExternStandardFahrt record(m_files);
    while (record.ReadNext()) imported.push_back(CStandardFahrtList::ItemOf(record));
    source.ResetFile();
  }
  if (imported.empty()) {
    m_messages.Show(msg::kNoStandardTrips, MessageStyle::kInformation);
    return change;
  }
  if (m_messages.Show(msg::kAskImport, MessageStyle::kConfirmCancelDefault) != IDOK) {
    return change;
  }

  // The ids are gathered before any append, so the old ids cannot include the imported trips.
  std::vector<std::uint32_t> oldIds;
  {
    CStandardFahrt record(logbook);
    while (record.ReadNext()) oldIds.push_back(record.Id());
  }
  // The imported trips are written first: if a write fails, they are taken out again and the
  // logbook keeps the standard trips it had.
  std::vector<std::uint32_t> added;
  bool complete = true;
  for (const CStandardFahrtItem& item : imported) {
    CStandardFahrt record(logbook);
    record.Fields() = item.FieldsOf();
    if (!record.Append(true)) {
      complete = false;
      break;
    }
    added.push_back(record.Id());
  }
  // If five trips are imported and the third append fails, added holds two ids and those two are
  // deleted. The old ids are deleted only after every append succeeded.
  const std::vector<std::uint32_t>& toDelete = complete ? oldIds : added;
  for (std::uint32_t id : toDelete) {
    CStandardFahrt record(logbook);
    if (!record.ReadById(id)) continue;
    record.SetUsed(false);
    record.Update();
  }
  logbook.Sync();
  // The list is reloaded from the file because the whole set changed, and rebuild tells the dialog
  // to refill.
  m_list.Load(logbook);
  change.rebuild = true;
  return change;
}

}  // namespace odolux
