/*
 * Streams a destination point record as three 32-bit integers.
 */
#include "data/CZielKoordinaten.h"

#include "data/RecordStream.h"

namespace odolux {

void CZielKoordinaten::Serialize(RecordStream& s) {
  // The id passes through an int, so one Int32 call serves reading and writing.
  int id = static_cast<int>(standardTripId);
  s.Int32(id);
  standardTripId = static_cast<std::uint32_t>(id);
  s.Int32(point.latitude);
  s.Int32(point.longitude);
}

}  // namespace odolux
