#pragma once
// A draft trip ("Entwurf"), a record type of our own: what an import brought in and the driver
// has still to complete. It counts nowhere (sums, evaluations, exports, prints) until it is
// entered through the trip command, which removes it. A reader that does not know the type
// skips it.
#include <cstdint>
#include <string>

#include "data/CFahrt.h"
#include "data/CVarData.h"
#include "data/RecordTypes.h"

namespace odolux {

// Where a draft came from.
enum class DraftOrigin { kCsv = 0, kGpx = 1 };

// A point on the earth in millionths of a degree.
struct GeoPoint {
  int latitude = 0;
  int longitude = 0;

  bool operator==(const GeoPoint&) const = default;
};

// The stored values of a draft: the trip as far as it is known (an empty text, a date or time
// not set, a distance or start odometer of 0 are unknown), where it came from, the start and
// end coordinates of a track and what the import found (a conflict with the logbook, the
// check of the entry that refused it).
struct DraftFields : TripFields {
  int origin = static_cast<int>(DraftOrigin::kCsv);
  int sourceLine = 0;  // the line of the CSV file, the track's number in the GPX file
  std::string sourceName;
  bool hasCoordinates = false;
  GeoPoint startPoint;
  GeoPoint endPoint;
  int findingId = 0;  // string id of what the import found (a conflict, a refused check); 0: none
  std::string findingArgument;
  bool typeKnown = false;

  bool operator==(const DraftFields&) const = default;
};

class CEntwurf : public CVarData, public DraftFields {
 public:
  explicit CEntwurf(CVarBase& file) : CVarData(RecordType::kDraft, file) {}

  void Reset() override { Fields() = DraftFields{}; }
  void Serialize(RecordStream& stream) override;

  DraftFields& Fields() { return *this; }
  const DraftFields& Fields() const { return *this; }
};

}  // namespace odolux
