#pragma once
// Closing a year of a tax-office logbook and reopening it. Closing checks the year, lets the
// caller confirm with the findings in view, and stores a seal over every trip and receipt of
// the year; from then on the trip and receipt commands refuse them. Reopening needs a reason and
// keeps the seal, marked as reopened.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/LogbookAudit.h"
#include "data/CJahresabschluss.h"

namespace odolux {

class ApplicationContext;
class Clock;
struct MessageContext;

// The journal's actions of a year close and a reopening, and the seal's fields they name.
inline constexpr const char* kJournalActionCloseYear = "year-close";
inline constexpr const char* kJournalActionReopenYear = "year-reopen";
inline constexpr int kSealFieldYear = 1;
inline constexpr int kSealFieldReopened = 2;

struct YearCloseResult {
  enum class Outcome {
    kDone,
    kCancelled,      // the caller did not confirm
    kNotTaxMode,     // only a tax-office logbook is closed
    kAlreadyClosed,  // closing: the year is closed
    kNotClosed,      // reopening: the year is not closed
    kNoRecords,      // closing: nothing is dated in the year
    kNeedsReason,    // reopening without a reason
    kFailed,         // the seal could not be written (the record file told why)
  };
  Outcome outcome = Outcome::kFailed;
  int year = 0;
  std::uint32_t sealId = 0;
  YearSealFields seal;
  std::vector<AuditFinding> findings;  // the year's findings, shown before closing
};

// Local time with its offset from UTC, "2026-01-05T10:15:00+01:00".
std::string LocalTimestamp(const Clock& clock);

// `confirm` sees the year's findings and answers whether to close; the tool passes one that
// always agrees (its command is the confirmation).
YearCloseResult CloseYear(ApplicationContext& ctx, int year, const std::string& reason,
                          const std::function<bool(const YearCloseResult&)>& confirm);
YearCloseResult ReopenYear(ApplicationContext& ctx, int year, const std::string& reason);

// The window's question before closing: the findings of the year and OK/Cancel.
bool AskCloseYear(const MessageContext& messages, const YearCloseResult& pending);
// Tells the window's user how a close or reopen ended.
void TellYearCloseOutcome(const MessageContext& messages, const YearCloseResult& result);

}  // namespace odolux
