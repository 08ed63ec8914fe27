/*
 * Builds the printed title of a statistics chart from its tab, its filters and the logbook's file
 * name, and picks the print job's name.
 */
#include "costs/StatisticsPrintTitle.h"

#include "common/TextFormat.h"
#include "common/TextSource.h"
#include "costs/CostMessages.h"

namespace odolux {

std::string StatisticsPrintTitle(const TextSource& texts, const StatisticsPrintChoice& choice) {
  const std::string costs = texts.Text(msg::kTextCosts);
  const std::string trips = texts.Text(msg::kTextTrips);
  const bool driver = !choice.driverName.empty();
  std::string tabTitle;
  // Tab 0 is titled by the group name unless the group id is 0 (all groups). Tabs 2 and 3 add the
  // driver only when a name is set. Every tab above 2 is handled as tab 3.
  switch (choice.tab) {
    case 0:
      tabTitle =
          FormatText("%s %04d", {choice.groupId == 0 ? costs : choice.groupName, choice.year});
      break;
    case 1:
      tabTitle = FormatText("%s %s", {costs, choice.periodText});
      break;
    case 2:
      tabTitle = driver ? FormatText("%s - %s %04d", {trips, choice.driverName, choice.year})
                        : FormatText("%s %04d", {trips, choice.year});
      break;
    default:
      tabTitle = driver ? FormatText("%s -%s %s", {trips, choice.driverName, choice.periodText})
                        : FormatText("%s %s", {trips, choice.periodText});
      break;
  }
  return FormatText("%s (%s)", {tabTitle, choice.logbookFileName});
}

std::string StatisticsPrintJobName(const TextSource& texts, int tab, const std::string& title) {
  // Only the line-chart tabs 0 and 2 use the title; an empty title and the pie tabs fall back to
  // the statistics text.
  const bool lineChart = tab == 0 || tab == 2;
  if (lineChart && !title.empty()) return title;
  return texts.Text(msg::kTextStatistics);
}

}  // namespace odolux
