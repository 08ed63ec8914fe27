#pragma once
// What a logbook holds, counted from its records: the date range and how many trips and
// receipts of each kind, to judge how realistic a generated logbook is.
#include <map>
#include <string>

#include "common/DateTime.h"

namespace odolux::gen {

struct LogbookStats {
  int trips = 0;
  int struck = 0;
  int business = 0, privateTrips = 0, homeToWork = 0;  // trips not struck
  int privateWithoutDetails = 0;
  int returnTrips = 0;
  int multiDay = 0;   // ends on a later day, not just past midnight
  int overnight = 0;  // ends the next day, at an earlier time of day
  std::map<int, int> tripsPerDriver;
  int receipts = 0;
  int receiptsWithPlace = 0;
  int receiptsWithOdometer = 0;
  std::map<std::string, int> receiptsPerGroup;  // by group name
  std::map<int, int> repeatingPerInterval;      // months → receipts
  bool electric = false;
  // Over every date stored: start, end and entry dates of trips, receipt dates and the last
  // occurrence of repeating receipts.
  Date firstDate, lastDate;
  Date firstTripDate, lastTripDate;  // start and end dates of trips
};

LogbookStats CountLogbook(const std::string& path);
// The counts as lines of text, with each kind's share.
std::string StatsText(const LogbookStats& stats);

}  // namespace odolux::gen
