#pragma once
// The title and the print job's name of a statistics chart sent to the printer.
#include <cstdint>
#include <string>

namespace odolux {

class TextSource;

// What the statistics view shows when it prints.
struct StatisticsPrintChoice {
  int tab = 0;                  // 0 costs, 1 cost split, 2 distances, 3 trip split
  std::uint32_t groupId = 0;    // the group filter of tab 0 (0: all groups)
  std::string groupName;        // its name
  int year = 0;                 // tabs 0 and 2
  std::string periodText;       // tabs 1 and 3
  std::string driverName;       // the driver filter of tabs 2 and 3 (empty: all drivers)
  std::string logbookFileName;  // the open logbook's file name
};

// "%s (%s)": the tab's title and the logbook's file name. The tab's title is "%s %04d" with
// the group name (or "Kosten") and the year; "%s %s" with "Kosten" and the period; "%s %04d"
// with "Fahrten" and the year, with a driver "%s - %s %04d"; "%s %s" with "Fahrten" and the
// period, with a driver "%s -%s %s".
std::string StatisticsPrintTitle(const TextSource& texts, const StatisticsPrintChoice& choice);

// The job name: the title for the line charts ("Statistik" when it is empty), "Statistik" for
// the pies.
std::string StatisticsPrintJobName(const TextSource& texts, int tab, const std::string& title);

}  // namespace odolux
