#pragma once
// Every check of the open logbook in one call, as `odolux check`, the year close and the
// auditor's package run it: the file's structure, the change journal, the audit of trips and
// receipts, bundled entry and the seals of the closed years.
#include <string>
#include <vector>

#include "app/LogbookAudit.h"

namespace odolux {

class ApplicationContext;

struct LogbookCheckRequest {
  CZeitraum period{true, Date{}, Date{}};
  int lateDays = 7;
  bool structure = true;  // also check the file's blocks and runs (reads the file once more)
};

struct LogbookCheckResult {
  std::vector<AuditFinding> findings;
  bool complete = true;  // the seal scan could read every block
};

LogbookCheckResult CheckOpenLogbook(ApplicationContext& ctx, const LogbookCheckRequest& request);

// The period of one calendar year.
CZeitraum YearPeriod(int year);

}  // namespace odolux
