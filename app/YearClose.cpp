/*
 * Closes a year of a tax-office logbook by writing a seal over the year's records and journalling
 * it, and reopens a closed year by journalling first and then marking its seal reopened. CloseYear
 * runs its checks in order, lets the caller confirm through the callback with the year's findings
 * in view, scans the file again and only then writes the seal; if the journal entry cannot be
 * appended, the seal is removed again. Both functions update the document's seal list only after
 * the file holds the change. AskCloseYear and TellYearCloseOutcome are the window's question and
 * report around them.
 */
#include "app/YearClose.h"

#include <ctime>

#include "app/ApplicationContext.h"
#include "app/LogbookChecks.h"
#include "common/LiteralMarkup.h"
#include "common/TextFormat.h"
#include "data/ChangeJournal.h"
#include "data/SealMessages.h"
#include "data/YearSeal.h"

namespace odolux {
namespace {

bool TaxOfficeMode(ApplicationContext& ctx) {
  // The mode option must read exactly 1; when it is absent, the default 0 counts as not tax-office
  // mode.
  return ctx.options.GetNumber(OptionKey::kMode, 0) == 1;
}

// The head of the change journal; empty while the journal has no entry.
std::string JournalHead(CVarBase& file) {
  const JournalHash head = ChangeJournal(file).Head();
  return head == JournalHash{} ? std::string() : HashHex(head);
}

// The seal's part of a journal entry: its existence, year and reopened mark.
std::vector<JournalChange> SealChanges(std::uint32_t sealId, int year, bool reopening) {
  const std::string y = std::to_string(year);
  // Closing records field 0 going from "0" to "1" and kSealFieldYear going from "" to the year's
  // digits; reopening records only kSealFieldReopened going from "0" to "1".
  if (reopening) return {{RecordType::kYearSeal, sealId, kSealFieldReopened, "0", "1"}};
  return {{RecordType::kYearSeal, sealId, 0, "0", "1"},
          {RecordType::kYearSeal, sealId, kSealFieldYear, "", y}};
}

}  // namespace

std::string LocalTimestamp(const Clock& clock) {
  const Date d = clock.Today();
  const Time t = clock.Now();
  // The date and time come from the clock, but the offset is that of the system's current local
  // time; seconds are always 00, and an empty time gives hour 0.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_gmtoff is in seconds east of UTC; for example -19800 becomes -330 minutes, written
  // "-05:30".
  const long offset = local.tm_gmtoff / 60;
  const long magnitude = offset < 0 ? -offset : offset;
  return FormatText("%04d-%02d-%02dT%02d:%02d:00%c%02d:%02d",
                    {d.year, d.month, d.day, t.IsEmpty() ? 0 : t.hour, t.minute,
                     std::string(1, offset < 0 ? '-' : '+'), static_cast<int>(magnitude / 60),
                     static_cast<int>(magnitude % 60)});
}

YearCloseResult CloseYear(ApplicationContext& ctx, int year, const std::string& reason,
                          const std::function<bool(const YearCloseResult&)>& confirm) {
  // The outcome starts as kFailed, so every early return below that sets no outcome reports a
  // failure: an incomplete scan, a seal that was not written, or a journal entry that was not
  // appended.
  YearCloseResult result;
  result.year = year;
  using Outcome = YearCloseResult::Outcome;
  if (!TaxOfficeMode(ctx)) {
    result.outcome = Outcome::kNotTaxMode;
    return result;
  }
  if (ctx.document.seals.IsClosed(year)) {
    result.outcome = Outcome::kAlreadyClosed;
    return result;
  }
  CVarBase& file = ctx.files.LogbookFile;
  SealScan scan = ScanSeals(file);
  if (!scan.complete) return result;  // what was not read cannot be sealed
  // A year missing from the scan and a year without records both count as nothing to close.
  const auto found = scan.years.find(year);
  if (found == scan.years.end() || found->second.records.empty()) {
    result.outcome = Outcome::kNoRecords;
    return result;
  }
  LogbookCheckRequest request;
  request.period = YearPeriod(year);
  // The findings cover only the year's period and are stored in result so that confirm can show
  // them.
  result.findings = CheckOpenLogbook(ctx, request).findings;
  if (!confirm(result)) {
    result.outcome = Outcome::kCancelled;
    return result;
  }
  YearSealFields seal;
  seal.year = year;
  seal.sealedAt = LocalTimestamp(ctx.shell.clock);
  seal.journalHead = JournalHead(ctx.files.LogbookFile);
  seal.reason = reason;
  // The year is scanned again after the confirmation: what is sealed is what the file holds now.
  scan = ScanSeals(file);
  if (!scan.complete) return result;
  const YearDigest& digest = scan.years[year];
  result.sealId = WriteYearSeal(file, seal, digest);
  // A seal id of 0 means the seal was not written.
  if (result.sealId == 0) return result;
  // The close itself is journalled after the seal, whose journal head names the entry before;
  // without its entry the seal is taken back and the year stays open.
  if (!ChangeJournal(file).Append(kJournalActionCloseYear, SealChanges(result.sealId, year, false),
                                  reason)) {
    RemoveYearSeal(file, result.sealId);
    result.sealId = 0;
    return result;
  }
  CJahresabschluss stored(file);
  if (stored.ReadById(result.sealId)) result.seal = stored.Fields();
  // The document's seal list learns of the close only after both the seal and its journal entry
  // are in the file; result.seal stays default if reading it back fails.
  ctx.document.seals.Set(result.sealId, year, false);
  result.outcome = Outcome::kDone;
  return result;
}

YearCloseResult ReopenYear(ApplicationContext& ctx, int year, const std::string& reason) {
  YearCloseResult result;
  result.year = year;
  using Outcome = YearCloseResult::Outcome;
  // A reason made only of spaces, tabs or line breaks counts as none, so " \t" is refused.
  if (reason.find_first_not_of(" \t\r\n") == std::string::npos) {
    result.outcome = Outcome::kNeedsReason;
    return result;
  }
  // Id 0 from the document's seals means the year has no closing seal.
  const std::uint32_t sealId = ctx.document.seals.ClosingSealId(year);
  if (sealId == 0) {
    result.outcome = Outcome::kNotClosed;
    return result;
  }
  CVarBase& file = ctx.files.LogbookFile;
  // Journalled first, as pending: a reopening is never made without its entry and reason.
  ChangeJournal journal(file);
  const ChangeJournal::Pending pending =
      journal.Begin(kJournalActionReopenYear, SealChanges(sealId, year, true), reason);
  if (!pending) return result;
  if (!MarkYearSealReopened(file, sealId, LocalTimestamp(ctx.shell.clock), reason)) {
    // The pending entry is closed as undone, so the journal does not show a reopening that did not
    // happen.
    journal.Close(pending, JournalState::kUndone);
    return result;
  }
  journal.Close(pending);
  // The document's seal is marked reopened only after the file and the journal both hold the
  // change.
  ctx.document.seals.Set(sealId, year, true);
  result.sealId = sealId;
  CJahresabschluss stored(file);
  if (stored.ReadById(sealId)) result.seal = stored.Fields();
  result.outcome = Outcome::kDone;
  return result;
}

bool AskCloseYear(const MessageContext& messages, const YearCloseResult& pending) {
  // The findings are shown one a line: each sentence literal, the breaks markup.
  std::string list;
  constexpr std::size_t kShown = 10;
  // At most ten findings are listed, each passed through LiteralMarkup so its text shows literally
  // between the <br> breaks; more than ten adds a final ellipsis line.
  for (std::size_t i = 0; i < pending.findings.size() && i < kShown; ++i) {
    list += "<br>• " + LiteralMarkup(pending.findings[i].sentence);
  }
  if (pending.findings.size() > kShown) list += "<br>…";
  // The year is passed twice and the findings' count once, the list replaces [BEFUNDE], and only
  // an OK answer confirms.
  Message ask{msg::kAskCloseYear,
              {pending.year, static_cast<int>(pending.findings.size()), pending.year},
              MessageStyle::kConfirmCancelDefault,
              0,
              {{"[BEFUNDE]", list}}};
  return messages.messages.Show(ask) == IDOK;
}

void TellYearCloseOutcome(const MessageContext& messages, const YearCloseResult& result) {
  using Outcome = YearCloseResult::Outcome;
  switch (result.outcome) {
    case Outcome::kDone:
      // kDone serves both close and reopen: the read-back seal's reopened mark picks the message.
      messages.Show(result.seal.reopened ? msg::kYearReopenedDone : msg::kYearClosedDone,
                    MessageStyle::kInformation, {result.year});
      break;
    case Outcome::kNotTaxMode:
      messages.Show(msg::kCloseOnlyTaxMode, MessageStyle::kInformation);
      break;
    case Outcome::kAlreadyClosed:
      messages.Show(msg::kYearAlreadyClosed, MessageStyle::kInformation, {result.year});
      break;
    case Outcome::kNotClosed:
      messages.Show(msg::kYearNotClosed, MessageStyle::kInformation, {result.year});
      break;
    case Outcome::kNoRecords:
      messages.Show(msg::kNoTripsInYear, MessageStyle::kInformation, {result.year});
      break;
    case Outcome::kNeedsReason:
      messages.Show(msg::kReopenNeedsReason, MessageStyle::kInformation);
      break;
    case Outcome::kFailed:
      messages.Show(msg::kCloseYearFailed, MessageStyle::kWarning, {result.year});
      break;
    // A cancelled close shows no message.
    case Outcome::kCancelled:
      break;
  }
}

}  // namespace odolux
