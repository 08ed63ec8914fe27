#pragma once
// A trip.
#include <string>

#include "common/DateTime.h"
#include "data/CVarData.h"
#include "data/RecordTypes.h"

namespace odolux {

class CFahrt : public CVarData {
 public:
  enum TripType { kBusiness = 0, kPrivate = 1, kHomeToWork = 2 };

  explicit CFahrt(CVarBase& file) : CVarData(RecordType::kTrip, file) { Reset(); }

  void Reset() override;
  void Serialize(RecordStream& stream) override;

  // The letter printed for a trip type: "G", "P" or "W"; out-of-range types are clamped.
  static const char* TypeLetter(int tripType);
  int EndOdometer() const { return startOdometer + distance; }

  Date entryDate;  // the day the trip was entered or last changed
  int tripType = kBusiness;
  std::string note;
  std::string startStreet;
  std::string startPlace;
  std::string destinationStreet;
  std::string destinationPlace;
  std::string route;
  std::string purpose;
  int distance = 0;       // tenths of a km
  int startOdometer = 0;  // tenths of a km
  int driverId = 0;
  Date startDate;
  Time startTime;
  Date endDate;
  Time endTime;
  bool struck = false;
  bool returnTrip = false;
  bool writtenBySystem = true;
  int destinationSymbol = -1;
};

}  // namespace odolux
