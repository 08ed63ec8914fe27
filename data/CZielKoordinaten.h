#pragma once
// The coordinates of a standard destination, a record type of our own beside the standard trip
// record (whose layout stays as it is): the standard trip's id and the point of its destination.
// A track that starts or ends near the point takes the destination's place and street.
#include <cstdint>

#include "data/CEntwurf.h"
#include "data/CVarData.h"
#include "data/RecordTypes.h"

namespace odolux {

struct DestinationPointFields {
  std::uint32_t standardTripId = 0;
  GeoPoint point;

  bool operator==(const DestinationPointFields&) const = default;
};

class CZielKoordinaten : public CVarData, public DestinationPointFields {
 public:
  explicit CZielKoordinaten(CVarBase& file) : CVarData(RecordType::kDestinationPoint, file) {}

  void Reset() override { Fields() = DestinationPointFields{}; }
  void Serialize(RecordStream& stream) override;

  DestinationPointFields& Fields() { return *this; }
  const DestinationPointFields& Fields() const { return *this; }
};

}  // namespace odolux
