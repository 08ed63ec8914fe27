#pragma once
// The check of the seals: every seal that closes a year is compared with the trips and receipts
// the logbook holds for that year now. A record changed, removed or added since the year was
// closed is a finding "nach Abschluss verändert" naming the record; a seal whose own list does
// not add up is a finding of its own.
#include <vector>

#include "app/LogbookAudit.h"
#include "data/ChangeJournal.h"
#include "data/YearSeal.h"

namespace odolux {

class TripLedger;

// `ledger` and `receipts` only lend the numbers by which the findings name their records. The
// journal head a seal names must be the hash of an entry of `journal`: the journal up to the
// close is sealed with the year.
std::vector<AuditFinding> SealFindings(const SealScan& scan, const TripLedger& ledger,
                                       const std::vector<CEreignisItem>& receipts,
                                       const std::vector<JournalRecord>& journal);

}  // namespace odolux
