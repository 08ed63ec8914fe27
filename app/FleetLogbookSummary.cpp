/*
 * Turns one logbook file into a fleet summary in two stages. ReadFleetSnapshot copies the file's
 * bytes under a shared lock, retrying until a time limit. SummarizeLogbookImage then opens those
 * bytes through an in-memory file system as a read-only logbook document, with a user who answers
 * nothing. It gathers the options, trip totals, audit findings and next reminder. The lock is
 * released before the slower summary work begins, so writers wait only for the copy.
 */
#include "app/FleetLogbookSummary.h"

#include <chrono>
#include <thread>

#include "app/FleetMessages.h"
#include "app/LogbookAudit.h"
#include "app/LogbookDocument.h"
#include "app/ReminderAnnouncement.h"
#include "app/ShellContext.h"
#include "common/DateRules.h"
#include "common/TextFormat.h"
#include "costs/Reminders.h"
#include "data/CVarBase.h"
#include "data/LogbookPresence.h"
#include "data/RecordFileCheck.h"
#include "data/RecordImageFileSystem.h"

namespace odolux {
namespace {

// Nobody is asked anything while a snapshot is summarised.
class SilentUser : public MessageService, public DocumentDialogs {
 public:
  // Any message is answered as cancelled and any password request declined, so loading the lists
  // never waits for a person.
  int Show(const Message&) override { return IDCANCEL; }
  std::optional<std::string> AskPassword(const std::string&) override { return std::nullopt; }
};

std::string DamageText(const ScanReport& report, const TextSource& texts) {
  // The counts fill the text's placeholders in the order locked, unreadable, damaged.
  return FormatText(
      texts.Text(msg::kTextFleetDamageCounts),
      {static_cast<int>(report.lockedBlocks), static_cast<int>(report.unreadableBlocks),
       static_cast<int>(report.damagedBlocks)});
}

// The soonest reminder, from the lists already loaded and the reminders of the same image.
FleetReminder NextReminder(CVarBase& file, const LogbookDocument& document, const Date& today) {
  const std::vector<DueReminder> open = RemindersOf(document, file, today).open;
  FleetReminder r;
  // No open reminder leaves `any` false, and SummaryObject then writes no reminder.
  if (open.empty()) return r;
  // The front of the open list is taken as the soonest, so the list's order decides which reminder
  // is shown.
  const DueReminder& next = open.front();
  r.any = true;
  r.kind = next.fields.kind;
  r.text = next.fields.text;
  r.due = next.due;
  r.dueOdometer = next.fields.dueOdometer;
  r.byKm = next.byKm;
  r.overdue = next.overdue;
  return r;
}

}  // namespace

FleetSnapshot ReadFleetSnapshot(platform::RecordFileSystem& fs,
                                platform::RecordFileSystem::Handle handle, int lockWaitMs) {
  using Lock = platform::RecordFileSystem::LockResult;
  FleetSnapshot s;
  // Every byte a record file can have, short of the open mark.
  const std::uint64_t span = kPresenceOffset;
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    const Lock lock = fs.TryLockShared(handle, 0, span);
    // From here on the shared lock is held, and every later return releases it.
    if (lock == Lock::Locked) break;
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
    // An error ends the wait at once; no lock is held, so nothing is unlocked.
    if (lock == Lock::Error) {
      s.state = FleetState::kUnreadable;
      s.error = fs.LastErrorText();
      return s;
    }
    // With lockWaitMs 0 the first busy answer already gives kLocked.
    if (waited >= lockWaitMs) {
      s.state = FleetState::kLocked;
      return s;
    }
    // The sleep never runs far past the limit: with lockWaitMs 100 and 95 ms waited it is at most
    // 100 - 95 + 1 = 6 ms, so the next try comes just after the limit and either gets the lock or
    // returns kLocked.
    std::this_thread::sleep_for(std::chrono::milliseconds(
        std::min<long long>(CVarBase::kLockRetryMs, lockWaitMs - waited + 1)));
  }
  std::uint64_t size = 0;
  std::size_t got = 0;
  bool ok = fs.Size(handle, &size);
  if (ok) {
    // Only a file that begins like a logbook is read whole; of anything else (a large file that
    // only carries the name) the first bytes tell enough.
    std::uint8_t head[2] = {0, 0};
    ok = fs.ReadAt(handle, 0, head, 2, &got);
    // Files of 0 or 1 bytes count as logbooks, matching SummarizeLogbookImage's rule for empty
    // logbooks.
    const bool logbook = got < 2 || (head[0] == 0x01 && head[1] == 0x00);
    // The size limit applies only to logbooks; the lock is released before this early return.
    if (ok && logbook && size > kFleetLargestSnapshot) {
      fs.Unlock(handle, 0, span);
      s.state = FleetState::kUnreadable;
      s.tooLarge = true;
      return s;
    }
    // A non-logbook keeps only its first bytes, which is all SummarizeLogbookImage needs to call
    // it kNotALogbook.
    s.bytes.resize(logbook ? static_cast<std::size_t>(size) : got);
    if (ok && logbook) ok = fs.ReadAt(handle, 0, s.bytes.data(), s.bytes.size(), &got);
    // Trims to the bytes actually read, in case the file holds fewer than its size said.
    if (logbook) s.bytes.resize(got);
    if (!logbook) std::copy(head, head + got, s.bytes.begin());
  }
  // A failed size query or read discards the partial bytes, so a half-read file is never
  // summarised.
  if (!ok) {
    s.state = FleetState::kUnreadable;
    s.error = fs.LastErrorText();
    s.bytes.clear();
  }
  fs.Unlock(handle, 0, span);
  return s;
}

FleetSummary SummarizeLogbookImage(const std::vector<std::uint8_t>& bytes, const Date& today,
                                   ShellContext& shell) {
  FleetSummary s;
  // Set first so that every early return still carries the year for the table.
  s.year = today.year;
  // A file of 0 or 1 bytes is an empty logbook; anything else begins with a header block.
  if (bytes.size() >= 2 && (bytes[0] != 0x01 || bytes[1] != 0x00)) {
    s.state = FleetState::kNotALogbook;
    return s;
  }
  RecordImageFileSystem fs(bytes);
  RecordFiles files(fs);
  files.LogbookFile.SetReadOnly(true);
  files.LogbookFile.SetFileName("image");
  COptionTable options(files.LogbookFile);
  SilentUser user;
  LogbookDocument document(shell, files, options, user, user);
  ScanReport report;
  document.LoadLists(&report);
  // The password comes from the options, so a protected logbook is recognised after the lists load
  // but before any of its data reaches the summary.
  if (!options.GetText(OptionKey::kPassword).empty()) {
    s.state = FleetState::kProtected;  // nothing of it is shown without the password
    return s;
  }
  // A damaged logbook is still summarised from what could be read; only its state and error text
  // mark it.
  if (!report.Complete()) {
    s.state = FleetState::kDamaged;
    s.error = DamageText(report, shell.localization);
  }
  s.make = options.GetText(OptionKey::kMake);
  s.plate = options.GetText(OptionKey::kPlate);
  s.owner = options.GetText(OptionKey::kOwner);
  for (int i = 0; i < document.drivers.Count(); ++i)
    s.drivers.push_back(document.drivers.NameAt(i));
  s.taxOfficeMode = options.GetNumber(OptionKey::kMode, 0) == 1;
  s.decimal = options.DecimalSeparator(std::string(1, shell.regional.decimalSeparator))[0];
  const TripLedger& ledger = document.ledger;
  s.odometer = ledger.EndOdometerOfLastActive();
  for (const TripEntry& t : ledger.Entries()) {
    // Struck trips are neither counted nor considered for the last trip; an active trip without a
    // start date is counted but cannot be the last trip.
    if (t.struck) continue;
    ++s.activeTrips;
    if (!t.startDate.IsEmpty() &&
        (s.lastTrip.IsEmpty() || CompareDates(t.startDate, s.lastTrip) > 0)) {
      s.lastTrip = t.startDate;
    }
  }
  const PeriodSummary year =
      ledger.Summarize(CZeitraum(false, Date{1, 1, today.year}, Date{31, 12, today.year}), &today);
  s.yearKm = year.totalKm;
  for (int k = 0; k < 3; ++k) s.kmByType[k] = year.kmByType[k];
  s.privateShare = year.privateShare;

  // The audit check as `odolux check` runs it, on the same bytes.
  std::vector<AuditFinding> findings = StructureFindings(CheckRecordImage(bytes));
  // The settings follow this logbook: its mode and separator, the program's date format, and "KWh"
  // for drive type 1, else "L".
  AuditSettings settings;
  settings.today = today;
  settings.taxOfficeMode = s.taxOfficeMode;
  settings.decimal = s.decimal;
  settings.dateFormat = shell.localization.DateFormat();
  settings.fuelUnit = options.GetNumber(OptionKey::kDriveType, 0) == 1 ? "KWh" : "L";
  std::vector<AuditFinding> audit =
      AuditLogbook(AuditInput{ledger, document.receipts.Items(),
                              document.groups.FuelGroupId(shell.localization)},
                   settings);
  findings.insert(findings.end(), audit.begin(), audit.end());
  // The count includes every finding, repeated kinds too; findingKinds lists each kind once in
  // first-seen order. Example: kinds A, B, A give 3 findings and the kinds A, B.
  s.findings = static_cast<int>(findings.size());
  for (const AuditFinding& f : findings) {
    const std::string kind(AuditKindName(f.kind));
    bool known = false;
    for (const std::string& k : s.findingKinds) known = known || k == kind;
    if (!known) s.findingKinds.push_back(kind);
  }
  s.reminder = NextReminder(files.LogbookFile, document, today);
  return s;
}

}  // namespace odolux
