/*
 * Creates a new logbook from the wizard's values: it picks a unique name in the data folder,
 * writes options, standard groups and the owner as driver into a temporary file, optionally copies
 * standard trips from another logbook, then renames the file into place and opens it. While
 * writing, the shell's current path, the record file's name and the document's lists already point
 * at the new logbook. Any failure before the rename goes through one restore step that brings back
 * the previous logbook, or an empty state when there was none.
 */
#include "app/LogbookCreation.h"

#include "app/LogbookDocument.h"
#include "app/Paths.h"
#include "app/ShellContext.h"
#include "app/UniqueFileName.h"
#include "common/TextEdit.h"
#include "data/CFahrer.h"
#include "data/CGruppen.h"
#include "data/CStandardFahrt.h"
#include "data/JournalFields.h"
#include "data/RecordCopy.h"
#include "data/StandardGroups.h"
#include "platform/FileCopy.h"

namespace odolux {
namespace {

// Reads every standard trip of the source logbook as a snapshot first, then restores each one and
// appends a copy to the new logbook; one that cannot be restored or copied is skipped.
void TakeOverStandardTrips(RecordFiles& files, const std::string& source) {
  files.DestinationImportFile.SetFileName(source);
  RecordSnapshotList snapshots;
  CExternStandardFahrt external(files);
  while (external.ReadNext()) snapshots.Add(external);
  for (int i = 0; i < snapshots.Count(); ++i) {
    CExternStandardFahrt restored(files);
    if (!snapshots.Restore(i, restored)) continue;
    CStandardFahrt mine(files.LogbookFile);
    if (CopyRecord(restored, mine)) mine.Append(true);
  }
}

}  // namespace

std::string LogbookFileStem(const std::string& make, const std::string& plate) {
  // Blanks around the name are dropped: a make and plate of only dropped characters would
  // otherwise give a file named " .km2".
  std::string safe = SafeName(make + " " + plate);
  // Trims, cuts at a whole UTF-8 character to at most kMaxLogbookStemBytes, then trims again
  // because the cut can leave a trailing blank; make "VW" with an empty plate gives "VW".
  return std::string(Trim(Utf8Prefix(Trim(safe, " "), kMaxLogbookStemBytes), " "));
}

std::string CreateLogbook(const NewLogbookValues& v, LogbookDocument& document, ShellContext& shell,
                          RecordFiles& files, COptionTable& options) {
  std::string folder = shell.paths.DataFolder();
  std::string stem = LogbookFileStem(v.make, v.plate);
  std::string name = stem.empty() ? "" : UniqueFileName(folder, stem + ".km2");
  // An empty stem, or one for which no unique name was found, falls back to "odolux.km2".
  if (name.empty()) name = UniqueFileName(folder, "odolux.km2");
  if (name.empty()) return "";
  std::string path = shell.paths.DataPath(name);
  std::string previous = shell.currentLogbookPath;

  // The logbook is written under a temporary name and renamed into place when complete, so a
  // failed creation leaves no half-written logbook behind.
  CVarBase& file = files.LogbookFile;
  platform::RecordFileSystem& fs = file.FileSystem();
  std::string temp;
  platform::RecordFileSystem::Handle h = fs.CreateTemporary(path, &temp);
  if (h == platform::RecordFileSystem::kInvalid) {
    file.ReportFileError(path);
    return "";
  }
  // The handle only reserves the temporary name; the record file writes to it by name.
  fs.Close(h);
  // Undoes the switch: the temporary is removed and the previous logbook is reopened, or with none
  // the file name and lists are emptied; always returns "".
  auto giveUp = [&] {
    file.ResetFile();
    fs.Remove(temp);
    shell.currentLogbookPath = previous;
    if (!previous.empty()) {
      document.Open(previous, false);
    } else {
      file.SetFileName(previous);
      document.ClearLists();
    }
    return std::string();
  };

  shell.currentLogbookPath = path;
  file.SetFileName(temp);
  // Any write that fails during creation raises this count, which is compared after the sync.
  const std::uint32_t failedBefore = file.FailedWrites();
  document.ClearLists();

  // The new logbook's first journal entry names every record it starts with.
  options.BeginJournalBatch();
  options.SetNumber(OptionKey::kCurrentOdometer, 0);
  options.SetText(OptionKey::kMake, v.make);
  options.SetText(OptionKey::kPlate, v.plate);
  options.SetText(OptionKey::kOwner, v.owner);
  options.SetNumber(OptionKey::kMode, v.taxOfficeMode ? 1 : 0);
  options.SetText(OptionKey::kCurrency, v.currency);
  options.SetNumber(OptionKey::kShowDayNumbers, v.dayNumbering ? 1 : 0);
  options.SetNumber(OptionKey::kVatRate, v.vatRate);
  options.SetNumber(OptionKey::kDriveType, v.driveType);
  CreateStandardGroups(files.LogbookFile, v.vatRate, shell.localization);
  if (!v.photoPath.empty()) options.SetPhotoFromFile(v.photoPath);

  CFahrer owner(files.LogbookFile);
  owner.name = v.owner;
  owner.symbol = CFahrer::kDefaultSymbol;
  if (owner.Append(true)) AddChanges(options.JournalBatch(), nullptr, &owner);
  CGruppen group(files.LogbookFile);
  while (group.ReadNext()) AddChanges(options.JournalBatch(), nullptr, &group);
  options.EndJournalBatch("logbook-new");
  // The standard trips are appended after the batch has ended.
  if (!v.sourceLogbook.empty()) TakeOverStandardTrips(files, v.sourceLogbook);
  file.Sync();
  if (file.FailedWrites() != failedBefore) return giveUp();  // the user has been told
  file.ResetFile();
  if (!fs.Rename(temp, path, false)) {
    file.ReportFileError(path);
    return giveUp();
  }

  // Loading the new file fills every list exactly as opening it later will.
  if (!document.Open(path, false)) {
    // The renamed file stays at its path; only the previous logbook is brought back.
    shell.currentLogbookPath = previous;
    if (!previous.empty()) document.Open(previous, false);
    return "";
  }
  shell.recentFiles.Add(path, shell.settings);
  return path;
}

}  // namespace odolux
