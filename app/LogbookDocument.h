#pragma once
// The open logbook: its path, its record file and the lists kept of its records. Opening checks
// the file and the password before anything is switched, so a failed open leaves the previous
// logbook open and untouched.
#include <functional>
#include <optional>
#include <string>

#include "common/Messages.h"
#include "costs/GroupCache.h"
#include "costs/ReceiptList.h"
#include "data/DriverList.h"
#include "data/LogbookPresence.h"
#include "data/OptionTable.h"
#include "data/Password.h"
#include "data/RecordFiles.h"
#include "data/YearSeal.h"
#include "ledger/StandardTripList.h"
#include "ledger/TripLedger.h"
#include "toolkit/SaveFileChooser.h"

namespace odolux {

class ShellContext;

// Number formatting of the open logbook.
struct LogbookFormats {
  std::string currency = "EUR";
  char decimalSeparator = ',';
  std::string distanceUnit = "km";
  std::string fuelUnit = "L";  // "KWh" for electric vehicles
};

// What opening a logbook asks the user.
class DocumentDialogs : public virtual PasswordDialog {};

class LogbookDocument {
 public:
  LogbookDocument(ShellContext& shell, RecordFiles& files, COptionTable& options,
                  MessageService& messages, DocumentDialogs& dialogs);

  // Converts a logbook of the older text format; the new path, or nothing on failure.
  std::function<std::optional<std::string>(const std::string&)> convertLegacy;
  // Called after every logbook was opened (also on a reload), for what is reset per logbook.
  std::function<void()> opened;

  bool Open(const std::string& path, bool askPassword);
  bool Reload();
  bool IsOpen() const;
  const std::string& Path() const;

  // Opens with the password prompt and puts the path at the front of the recent files.
  bool OpenFromMainFrame(const std::string& path);
  // Recent entry 1..5; an entry that does not exist does nothing.
  bool OpenRecent(int number);
  // Continues the logbook under another path (the old file stays). Nothing happens for the
  // logbook's own file under any of its names; a failed copy is reported as a file error and
  // leaves an existing target as it was.
  bool SaveAs(const std::string& target);
  // Copies the logbook; a failed copy is reported as a file error, a copy onto the logbook
  // itself is refused with a message.
  bool SaveCopy(const std::string& target);
  // The save dialogs of save as and save copy: logbooks or all files, in the logbook's folder,
  // with the logbook's name or "Kopie <name>". Both add the extension "km2" to a name without
  // one themselves, so that they ask before the real target is replaced.
  SaveFileRequest SaveAsRequest() const;
  SaveFileRequest SaveCopyRequest() const;
  // Applies currency, decimal separator and units from the options.
  void ApplyFormats();
  // Empties every list (before a new logbook is filled).
  void ClearLists();

  MessageContext Messages() const { return MessageContext{m_messages, m_texts}; }
  const LogbookFormats& Formats() const { return m_formats; }

  // Fills every list of the open logbook in one pass over its file; `report` tells what could
  // not be read.
  void LoadLists(ScanReport* report = nullptr);

  CDriverList drivers;
  TripLedger ledger;
  CStandardFahrtList standardTrips;
  CGruppenCache groups;
  CEreignisArray receipts;
  YearSealList seals;  // which years are closed

 private:
  bool PasswordAccepted(const std::string& path);
  // Stores the end odometer of the loaded trips as the vehicle's current one when the file
  // disagrees and still holds what was read with the lists.
  void RepairStoredOdometer(int end, std::uint32_t nextIdBeforeLoad);
  // After an incomplete load: true when the user chose to work on with what was read.
  bool AcceptIncompleteLoad(const ScanReport& report, const std::string& shownPath);
  // Makes the logbook copy for SaveAs and SaveCopy; false after telling the user why not.
  bool CopyLogbookTo(const std::string& target);
  // Finishes the commands an interruption left half done (their journal entries are pending)
  // and tells the user; the lists are loaded again.
  void FinishInterruptedCommands();

  ShellContext& m_shell;
  RecordFiles& m_files;
  COptionTable& m_options;
  MessageService& m_messages;
  const TextSource& m_texts;
  DocumentDialogs& m_dialogs;
  LogbookFormats m_formats;
  // Tells other program copies that this one has the logbook open (not for read-only opens).
  LogbookPresence m_presence;
  int m_pendingEntries = 0;  // journal entries left pending, counted by the last load
};

}  // namespace odolux
