/*
 * Handles the report command's filter options in two steps. CheckReportFilters rejects filters the
 * report kind does not offer, without touching any logbook. ResolveReportFilters then turns the
 * driver and group names into ids of the open logbook. Both return a German error line, or nothing
 * when all is well.
 */
#include "app/ReportFilters.h"

#include "app/ApplicationContext.h"
#include "common/TextCase.h"

namespace odolux {

std::optional<std::string> CheckReportFilters(const std::string& kind,
                                              const ReportFilterRequest& request) {
  if (request.deductible && request.notDeductible)
    return "--deductible und --non-deductible schließen sich aus";
  // For example, "--deductible" with kind "stats" gives "Option --deductible gilt nur für report
  // costs".
  if ((request.deductible || request.notDeductible) && kind != "costs") {
    return std::string("Option ") + (request.deductible ? "--deductible" : "--non-deductible") +
           " gilt nur für report costs";
  }
  if (request.driver && kind != "stats") return "Option --driver gilt nur für report stats";
  if (request.group && kind != "stats") return "Option --group gilt nur für report stats";
  if (request.driver && request.driver->empty()) return "--driver braucht den Namen eines Fahrers";
  if (request.group && request.group->empty())
    return "--group braucht den Namen einer Kostengruppe";
  return std::nullopt;
}

std::optional<std::string> ResolveReportFilters(const ApplicationContext& ctx,
                                                const ReportFilterRequest& request,
                                                ReportFilters* filters) {
  *filters = ReportFilters{};
  // On an error return, the fields set before it, such as the deductibility, stay set.
  if (request.deductible) filters->deductibility = Deductibility::kDeductible;
  if (request.notDeductible) filters->deductibility = Deductibility::kNotDeductible;
  const LogbookDocument& d = ctx.document;
  if (request.driver) {
    std::string known;
    for (int i = 0; i < d.drivers.Count(); ++i) {
      // The first case-insensitive match wins. `known` only matters when nothing matches, and then
      // it holds every driver name.
      if (EqualsIgnoreCase(d.drivers.NameAt(i), *request.driver)) {
        filters->driverId = static_cast<int>(d.drivers.IdAt(i));
        filters->driverName = d.drivers.NameAt(i);
        break;
      }
      known += (known.empty() ? "" : ", ") + d.drivers.NameAt(i);
    }
    // A driverId still 0 after the loop means no name matched.
    if (filters->driverId == 0) {
      return "unbekannter Fahrer '" + *request.driver +
             "' (Fahrer im Fahrtenbuch: " + (known.empty() ? std::string("keine") : known) + ")";
    }
  }
  if (request.group) {
    std::string known;
    for (const CGruppenItem& g : d.groups.Items()) {
      // Groups without a name never match and are not listed among the known ones.
      if (!g.name.empty() && EqualsIgnoreCase(g.name, *request.group)) {
        filters->groupId = g.id;
        break;
      }
      if (!g.name.empty()) known += (known.empty() ? "" : ", ") + g.name;
    }
    if (filters->groupId == 0) {
      return "unbekannte Kostengruppe '" + *request.group +
             "' (Gruppen im Fahrtenbuch: " + (known.empty() ? std::string("keine") : known) + ")";
    }
  }
  return std::nullopt;
}

}  // namespace odolux
