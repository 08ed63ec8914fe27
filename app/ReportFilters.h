#pragma once
// The filters of the evaluation views for `odolux report`: the cost report's deductibility
// ("Alle Kosten", "Abzugsfähige Kosten", "Nicht-abzugsfähige Kosten"), and the statistics'
// driver and the cost group whose monthly series and split they show. Names are matched
// without regard to letter case, as everywhere.
#include <cstdint>
#include <optional>
#include <string>

#include "costs/CostReport.h"

namespace odolux {

class ApplicationContext;

struct ReportFilters {
  Deductibility deductibility = Deductibility::kAll;
  int driverId = 0;  // 0: all drivers
  std::string driverName;
  std::uint32_t groupId = 0;  // 0: all groups
};

// What the command line asked for: the values of --driver and --group, the flags --deductible
// and --non-deductible.
struct ReportFilterRequest {
  std::optional<std::string> driver;
  std::optional<std::string> group;
  bool deductible = false;
  bool notDeductible = false;
};

// Checks that the report kind ("consumption", "costs", "stats") offers the filters asked for;
// the German error line, or nothing.
std::optional<std::string> CheckReportFilters(const std::string& kind,
                                              const ReportFilterRequest& request);

// The filters with the driver and the group looked up in the open logbook; the German error
// line for a name the logbook does not know, naming the ones it does.
std::optional<std::string> ResolveReportFilters(const ApplicationContext& ctx,
                                                const ReportFilterRequest& request,
                                                ReportFilters* filters);

}  // namespace odolux
