/*
 * Runs every check of the open logbook and collects the findings in a fixed order: the file's
 * structure (only when requested), the change journal, the audit of trips and receipts, bundled
 * entry, then the seals. Journal findings about trips take their number from the loaded ledger.
 * The audit settings come from the request, the shell's clock and localization, the options and
 * the document's formats. The seal scan's completeness becomes the result's flag.
 */
#include "app/LogbookChecks.h"

#include <iterator>

#include "app/ApplicationContext.h"
#include "app/BundledEntry.h"
#include "app/Evaluations.h"
#include "app/JournalAudit.h"
#include "app/SealAudit.h"
#include "data/RecordFileCheck.h"
#include "ledger/TripLedger.h"

namespace odolux {
namespace {

// Moves the findings of `more` to the end of `to`, keeping their order.
void Append(std::vector<AuditFinding>& to, std::vector<AuditFinding> more) {
  to.insert(to.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

}  // namespace

CZeitraum YearPeriod(int year) {
  return CZeitraum(false, Date{1, 1, year}, Date{31, 12, year});
}

LogbookCheckResult CheckOpenLogbook(ApplicationContext& ctx, const LogbookCheckRequest& request) {
  LogbookCheckResult result;
  const std::string path = ctx.files.LogbookFile.GetFileName();
  if (request.structure) Append(result.findings, StructureFindings(CheckRecordFile(path)));
  std::vector<AuditFinding> journalled = JournalFindings(path, request.period);
  // A journal finding names its trip only by id; the trip's day number replaces its number when
  // the ledger gives one above zero.
  for (AuditFinding& f : journalled) {
    const TripEntry& trip = ctx.document.ledger.EntryOfId(f.id);
    if (f.subject == AuditFinding::Subject::kTrip && trip.dayNumber > 0)
      f.number = std::to_string(trip.dayNumber);
  }
  Append(result.findings, std::move(journalled));
  AuditSettings settings;
  settings.period = request.period;
  settings.lateDays = request.lateDays;
  settings.today = ctx.shell.clock.Today();
  // Mode option 1 is tax-office mode; a missing option counts as 0.
  settings.taxOfficeMode = ctx.options.GetNumber(OptionKey::kMode, 0) == 1;
  settings.decimal = ctx.document.Formats().decimalSeparator;
  settings.dateFormat = ctx.shell.localization.DateFormat();
  settings.fuelUnit = ctx.document.Formats().fuelUnit;
  const EvaluationSource source = EvaluationSourceOf(ctx);
  Append(result.findings,
         AuditLogbook(AuditInput{source.ledger, source.receipts, source.fuelGroupId}, settings));
  const SealScan scan = ScanSeals(ctx.files.LogbookFile);
  result.complete = scan.complete;
  // The journal is read once and serves both the bundled-entry and the seal findings.
  const std::vector<JournalRecord> journal = ChangeJournal(ctx.files.LogbookFile).ReadAll();
  Append(result.findings,
         BundledEntryFindings(journal, source.ledger, request.period, settings.dateFormat));
  // Every seal is verified whatever the period: a closed year changed is always a concern.
  Append(result.findings, SealFindings(scan, source.ledger, source.receipts, journal));
  return result;
}

}  // namespace odolux
