#include "bench/gen/FaultPlanter.h"

#include <algorithm>

#include "common/DateRules.h"
#include "data/CEreignis.h"
#include "data/CFahrt.h"
#include "data/CGruppen.h"
#include "data/CVarBase.h"

namespace odolux::gen {
namespace {

bool SameDay(const CFahrt& a, const CFahrt& b) {
  const Date& end = a.endDate.IsEmpty() ? a.startDate : a.endDate;
  return end == b.startDate && b.endDate == b.startDate;
}

}  // namespace

std::vector<PlantedFault> PlantFaults(const std::string& path) {
  CVarBase file;
  file.SetFileName(path);
  // Active trips in odometer order: the generator writes them in that order.
  std::vector<CFahrt> trips;
  for (CFahrt trip(file); trip.ReadNext();) {
    if (!trip.struck) trips.push_back(trip);
  }
  std::stable_sort(trips.begin(), trips.end(), [](const CFahrt& a, const CFahrt& b) {
    return a.startOdometer < b.startOdometer;
  });
  std::uint32_t fuelGroup = 0;
  for (CGruppen group(file); group.ReadNext();) {
    if (group.standardIndex == 0) fuelGroup = group.Id();
  }
  std::vector<CEreignis> fuel;
  for (CEreignis receipt(file); receipt.ReadNext();) {
    if (static_cast<std::uint32_t>(receipt.groupId) == fuelGroup && receipt.odometer > 0)
      fuel.push_back(receipt);
  }
  if (trips.size() < 40 || fuel.size() < 4) return {};

  std::vector<PlantedFault> planted;
  bool ok = true;
  auto change = [&](CFahrt& trip, const char* kind) {
    ok = ok && trip.Update();
    planted.push_back({kind, trip.Id()});
  };
  // A business trip of the first quarter loses its purpose.
  for (std::size_t i = 1; i < trips.size() / 4; ++i) {
    if (trips[i].tripType == CFahrt::kBusiness) {
      trips[i].purpose.clear();
      change(trips[i], "missing-details");
      break;
    }
  }
  // A trip around the middle is entered three weeks after it ended.
  CFahrt& late = trips[trips.size() / 2];
  late.entryDate = AddDays(late.endDate.IsEmpty() ? late.startDate : late.endDate, 21);
  change(late, "late-entry");
  // A later trip of at least 21 km on one day is driven in five minutes.
  for (std::size_t i = trips.size() / 2 + 1; i < trips.size() * 2 / 3; ++i) {
    CFahrt& fast = trips[i];
    if (fast.distance < 210 || fast.startTime.IsEmpty() || fast.startTime.hour >= 23 ||
        !(fast.endDate.IsEmpty() || fast.endDate == fast.startDate)) {
      continue;
    }
    const int end = fast.startTime.hour * 60 + fast.startTime.minute + 5;
    fast.endTime = Time{end / 60, end % 60};
    change(fast, "speed");
    break;
  }
  // A later trip on the day of the trip before it starts an hour before that one ended.
  for (std::size_t i = trips.size() * 2 / 3; i + 1 < trips.size(); ++i) {
    CFahrt& before = trips[i];
    CFahrt& t = trips[i + 1];
    if (SameDay(before, t) && !before.endTime.IsEmpty() && before.endTime.hour >= 2 &&
        !t.startTime.IsEmpty()) {
      t.startTime = Time{before.endTime.hour - 1, before.endTime.minute};
      change(t, "time-overlap");
      break;
    }
  }
  // Near the end, ten kilometres go missing from the chain.
  for (std::size_t i = trips.size() - 10; i < trips.size(); ++i) {
    trips[i].startOdometer += 100;
    ok = ok && trips[i].Update();
  }
  planted.push_back({"odometer-gap", trips[trips.size() - 10].Id()});
  // A fuel receipt is given a reading below the one before it.
  CEreignis& behind = fuel[fuel.size() / 2];
  behind.odometer = fuel[fuel.size() / 2 - 1].odometer - 500;
  ok = ok && behind.Update();
  planted.push_back({"fuel-odometer-behind", behind.Id()});
  if (!ok) return {};
  return planted;
}

}  // namespace odolux::gen
