#include "app/LogbookDocument.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <utility>

#include "app/DocumentMessages.h"
#include "app/Paths.h"
#include "app/ShellContext.h"
#include "app/ShellMessages.h"
#include "common/PathText.h"
#include "common/StringIds.h"
#include "common/TextCase.h"
#include "common/TextFormat.h"
#include "data/CEreignis.h"
#include "data/CFahrer.h"
#include "data/CFahrt.h"
#include "data/CGruppen.h"
#include "data/COptionItem.h"
#include "data/CStandardFahrt.h"
#include "data/ChangeJournal.h"
#include "data/Password.h"
#include "data/RecordFileHold.h"
#include "platform/FileCopy.h"

namespace odolux {
namespace {

bool EndsWithKm(const std::string& path) {
  return path.size() >= 3 &&
         EqualsIgnoreCase(std::string_view(path).substr(path.size() - 3), ".km");
}

}  // namespace

LogbookDocument::LogbookDocument(ShellContext& shell, RecordFiles& files, COptionTable& options,
                                 MessageService& messages, DocumentDialogs& dialogs)
    : ledger(shell.localization),
      m_shell(shell),
      m_files(files),
      m_options(options),
      m_messages(messages),
      m_texts(shell.localization),
      m_dialogs(dialogs),
      m_presence(files.LogbookFile.FileSystem()) {}

bool LogbookDocument::IsOpen() const {
  return !m_shell.currentLogbookPath.empty();
}
const std::string& LogbookDocument::Path() const {
  return m_shell.currentLogbookPath;
}

bool LogbookDocument::PasswordAccepted(const std::string& path) {
  return AskFilePassword(m_files, path, m_dialogs, Messages());
}

bool LogbookDocument::Open(const std::string& requested, bool askPassword) {
  std::string path = requested;
  if (EndsWithKm(path)) {
    std::string previous = m_shell.currentLogbookPath;
    std::optional<std::string> converted = convertLegacy ? convertLegacy(path) : std::nullopt;
    if (!converted) {
      m_shell.currentLogbookPath = previous;
      if (!previous.empty() && !EndsWithKm(previous)) Open(previous, true);
      return false;
    }
    path = *converted;
    askPassword = false;  // the conversion asked for the old logbook's password
  }

  auto& fs = m_files.LogbookFile.FileSystem();
  if (path.empty() || !fs.Exists(path)) {
    Messages().Show(msg::kCannotOpen, MessageStyle::kWarning, {requested});
    return false;
  }
  // A folder, pipe or device is no logbook; a pipe would make the open wait for a writer.
  if (!fs.IsRegularFile(path)) {
    Messages().Show(msg::kNotALogbook, MessageStyle::kWarning, {requested});
    return false;
  }
  auto handle = m_files.LogbookFile.IsReadOnly() ? fs.OpenReadOnly(path) : fs.Open(path);
  if (handle == platform::RecordFileSystem::kInvalid) {
    Messages().Show(msg::kReadOnly, MessageStyle::kWarning, {requested});
    return false;
  }
  std::uint8_t head[2] = {0, 0};
  std::size_t got = 0;
  bool readable = fs.ReadAt(handle, 0, head, 2, &got);
  fs.Close(handle);
  if (!readable || (got >= 2 && (head[0] != 0x01 || head[1] != 0x00))) {
    Messages().Show(msg::kNotALogbook, MessageStyle::kWarning, {requested});
    return false;
  }
  if (askPassword && !PasswordAccepted(path)) return false;

  // Everything checked: switch to the new logbook.
  const std::string previous = m_shell.currentLogbookPath;
  m_shell.currentLogbookPath = path;
  m_files.LogbookFile.SetFileName(path);
  CVarBase& file = m_files.LogbookFile;
  // Where the record ids stood when the lists were read, to tell later whether another program
  // copy added records meanwhile.
  std::optional<std::uint32_t> nextIdBeforeLoad;
  if (file.IsReadOnly()) {
    m_presence.Release();
  } else {
    m_presence.Hold(path);
    RecordFileHold hold(file);
    if (hold.Held()) nextIdBeforeLoad = hold.NextId();
  }
  ScanReport report;
  LoadLists(&report);
  ApplyFormats();
  if (!report.Complete()) {
    if (!AcceptIncompleteLoad(report, requested)) {
      // Nothing has been written; the previous logbook comes back (none when it was this one).
      ClearLists();
      m_presence.Release();
      m_shell.currentLogbookPath.clear();
      m_files.LogbookFile.ResetFile();
      if (!previous.empty() && previous != path) Open(previous, false);
      return false;
    }
    // The user has seen the damage: debris of interrupted writes is cleared now, as an
    // iteration over the file would. What was read is not the whole logbook: its end odometer
    // must not be stored as the vehicle's current one.
    if (!file.IsReadOnly() && file.RepairDebris(report.debrisBlocks) > 0) file.Sync();
    if (opened) opened();
    return true;
  }

  // A logbook opened read-only (the command-line tool) is only looked at.
  if (m_pendingEntries > 0 && !file.IsReadOnly()) FinishInterruptedCommands();
  int end = ledger.EndOdometerOfLastActive();
  if (end > 0 && nextIdBeforeLoad) RepairStoredOdometer(end, *nextIdBeforeLoad);
  if (opened) opened();
  return true;
}

void LogbookDocument::RepairStoredOdometer(int end, std::uint32_t nextIdBeforeLoad) {
  const int key = OptionKey::kCurrentOdometer;
  const std::optional<int> read =
      m_options.Has(key) ? std::optional<int>(m_options.GetNumber(key)) : std::nullopt;
  // Another program copy may have stored or changed trips while the lists were read: then its
  // reading is the right one and the loaded trips are behind. The header is held so that no
  // trip can be stored between the look and the write.
  RecordFileHold hold(m_files.LogbookFile);
  if (!hold.Held() || hold.NextId() != nextIdBeforeLoad) return;
  const std::optional<int> now = m_options.PeekNumberInFile(key);
  if (now != read || now == end) return;
  m_options.SetNumber(key, end);
  m_files.LogbookFile.Sync();
}

void LogbookDocument::FinishInterruptedCommands() {
  const int pending = m_pendingEntries;
  const int finished = ChangeJournal(m_files.LogbookFile).FinishPending();
  LoadLists();
  ApplyFormats();
  if (finished < 0) {
    Messages().Show(msg::kInterruptedNotFinished, MessageStyle::kWarning, {pending});
  } else {
    Messages().Show(msg::kInterruptedFinished, MessageStyle::kInformation, {finished});
  }
}

bool LogbookDocument::AcceptIncompleteLoad(const ScanReport& report, const std::string& shownPath) {
  return Messages().Show(msg::kIncompleteLoad, MessageStyle::kWarnCancelDefault,
                         {report.lockedBlocks, report.unreadableBlocks, report.damagedBlocks,
                          shownPath}) == IDOK;
}

bool LogbookDocument::Reload() {
  return IsOpen() && Open(Path(), false);
}

void LogbookDocument::ApplyFormats() {
  const RegionalDefaults& regional = m_shell.regional;
  m_formats.currency = m_options.GetText(OptionKey::kCurrency, regional.currency);
  m_formats.decimalSeparator =
      m_options.DecimalSeparator(std::string(1, regional.decimalSeparator))[0];
  m_formats.distanceUnit = "km";
  m_formats.fuelUnit = m_options.GetNumber(OptionKey::kDriveType, 0) == 1 ? "KWh" : "L";
}

void LogbookDocument::ClearLists() {
  m_options.Clear();
  drivers.Clear();
  ledger.Clear();
  standardTrips.Clear();
  groups.Clear();
  receipts.Clear();
  seals.Clear();
}

void LogbookDocument::LoadLists(ScanReport* report) {
  CVarBase& file = m_files.LogbookFile;
  ClearLists();
  m_pendingEntries = 0;
  standardTrips.BeginLoad(file);
  groups.BeginLoad(file);
  receipts.BeginLoad(file);
  // Every trip takes at least one block: with room for that many, loading moves no entry.
  // Room never used costs address space, not memory.
  ledger.Reserve(static_cast<int>(
      std::min<std::uint32_t>(file.GetBlockCount(), std::numeric_limits<int>::max())));
  // A record of the original types whose fields leave bytes of its image over is not the
  // record its type code says (a damaged type byte turns a trip into a receipt): passed over
  // and counted as damaged, like a frame that does not agree with its run.
  std::uint32_t notWhole = 0;
  auto whole = [&](const RecordRun& run) {
    if (run.LoadedWhole()) return true;
    ++notWhole;
    return false;
  };
  // One pass over the file; every list keeps its records in file order.
  file.ForEachRecord(
      [&](const RecordRun& run) {
        switch (run.type) {
          case RecordType::kOption: {
            COptionItem item(file);
            run.LoadInto(item);
            if (whole(run)) m_options.AddLoaded(item);
            break;
          }
          case RecordType::kOptionImage: {
            COptionImage photo(file);
            run.LoadInto(photo);
            if (whole(run)) m_options.AddLoadedPhoto(photo);
            break;
          }
          case RecordType::kDriver: {
            CFahrer driver(file);
            run.LoadInto(driver);
            if (whole(run)) drivers.Add(driver);
            break;
          }
          case RecordType::kTrip: {
            CFahrt trip(file);
            run.LoadInto(trip);
            if (whole(run)) ledger.Append(std::move(trip));
            break;
          }
          case RecordType::kStandardTrip: {
            CStandardFahrt standardTrip(file);
            run.LoadInto(standardTrip);
            if (whole(run)) standardTrips.AddLoaded(standardTrip);
            break;
          }
          case RecordType::kCostGroup: {
            CGruppen group(file);
            run.LoadInto(group);
            if (whole(run)) groups.AddLoaded(group);
            break;
          }
          case RecordType::kReceipt: {
            CEreignis receipt(file);
            run.LoadInto(receipt);
            if (whole(run)) receipts.AddLoaded(receipt);
            break;
          }
          case RecordType::kYearSeal: {
            CJahresabschluss seal(file);
            run.LoadInto(seal);
            seals.AddLoaded(seal);
            break;
          }
          case RecordType::kJournalEntry:
            if (IsPendingEntry(run)) ++m_pendingEntries;
            break;
          default:
            break;
        }
      },
      // A logbook opened read-only is never written: its block index is built only if a
      // record is ever looked up by id.
      report, file.IsReadOnly() ? CVarBase::ScanIndex::kSkip : CVarBase::ScanIndex::kBuild);
  if (report) report->damagedBlocks += notWhole;
  ledger.Sort();
  receipts.FinishLoad();
}

bool LogbookDocument::OpenFromMainFrame(const std::string& path) {
  if (!Open(path, true)) return false;
  m_shell.recentFiles.Add(path, m_shell.settings);
  return true;
}

bool LogbookDocument::OpenRecent(int number) {
  const auto& entries = m_shell.recentFiles.Entries();
  if (number < 1 || number > static_cast<int>(entries.size())) return false;
  std::string path = entries[static_cast<std::size_t>(number - 1)];
  return OpenFromMainFrame(path);
}

bool LogbookDocument::CopyLogbookTo(const std::string& target) {
  CVarBase& file = m_files.LogbookFile;
  file.Sync();
  switch (platform::CopyFileSafely(file.FileSystem(), Path(), target)) {
    case platform::CopyResult::Copied:
      return true;
    case platform::CopyResult::SameFile:
      Messages().Show(msg::kCopyOntoItself, MessageStyle::kWarning, {target});
      return false;
    case platform::CopyResult::TargetExists:
    case platform::CopyResult::Failed:
      break;
  }
  file.ReportFileError(target);
  return false;
}

bool LogbookDocument::SaveAs(const std::string& target) {
  if (!IsOpen() || target.empty() || target == Path()) return false;
  // The logbook's own file under another name: nothing to do, as for its own path.
  if (platform::IsSameFile(m_files.LogbookFile.FileSystem(), Path(), target)) return false;
  if (!CopyLogbookTo(target)) return false;
  // The old path leaves the recent files only once the logbook goes on under the new one: when
  // the copy cannot be opened, the old logbook is still the open one.
  const std::string old = m_shell.recentFiles.First();
  if (!Open(target, false)) return false;
  m_shell.recentFiles.Remove(old, m_shell.settings);
  m_shell.recentFiles.Add(target, m_shell.settings);
  return true;
}

SaveFileRequest LogbookDocument::SaveAsRequest() const {
  SaveFileRequest request;
  request.filter = m_texts.Text(msg::kTextLogbooks) + " (*.km2)|*.km2|" +
                   m_texts.Text(msg::kTextAllFiles) + " (*.*)|*.*||";
  request.defaultExtension = "km2";
  request.initialFolder = FolderPart(Path());
  request.proposedName = FileNamePart(Path());
  return request;
}

SaveFileRequest LogbookDocument::SaveCopyRequest() const {
  SaveFileRequest request = SaveAsRequest();
  request.proposedName =
      FileNamePart(FormatText(m_texts.Text(msg::kTextBackupName), {FileNamePart(Path())}));
  return request;
}

bool LogbookDocument::SaveCopy(const std::string& target) {
  if (!IsOpen() || target.empty()) return false;
  return CopyLogbookTo(target);
}

}  // namespace odolux
