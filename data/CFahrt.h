#pragma once
// A trip.
#include <string>

#include "common/DateTime.h"
#include "data/CVarData.h"
#include "data/RecordTypes.h"

namespace odolux {

// The stored values of a trip, with the values of a new trip.
struct TripFields {
  Date entryDate;    // the day the trip was entered or last changed
  int tripType = 0;  // CFahrt::TripType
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

  bool operator==(const TripFields&) const = default;
};

// The fields a trip record stores from its entry date to its end time, in their stored order;
// a trip and a draft store them alike.
void SerializeTripFields(RecordStream& stream, TripFields& trip);

class CFahrt : public CVarData, public TripFields {
 public:
  enum TripType { kBusiness = 0, kPrivate = 1, kHomeToWork = 2 };

  explicit CFahrt(CVarBase& file) : CVarData(RecordType::kTrip, file) {}

  void Reset() override { Fields() = TripFields{}; }
  void Serialize(RecordStream& stream) override;

  TripFields& Fields() { return *this; }
  const TripFields& Fields() const { return *this; }

  // The letter printed for a trip type: "G", "P" or "W"; out-of-range types are clamped.
  static const char* TypeLetter(int tripType);
  int EndOdometer() const { return startOdometer + distance; }
};

}  // namespace odolux
