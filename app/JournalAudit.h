#pragma once
// The journal's part of the check: where its hash chain breaks, which stored records differ from
// the journal's last state of them, and which commands were left half done.
#include <string>
#include <vector>

#include "app/LogbookAudit.h"

namespace odolux {

// Reads the logbook at `path` (read-only, nothing is written) and returns its journal findings:
// chain breaks in entry order, then the records that disagree, by kind and id. The chain is
// always checked whole; of the trips and receipts only those dated in `period` are compared.
std::vector<AuditFinding> JournalFindings(const std::string& path,
                                          const CZeitraum& period = CZeitraum{true, Date{},
                                                                              Date{}});

}  // namespace odolux
