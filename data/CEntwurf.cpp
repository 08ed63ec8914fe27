#include "data/CEntwurf.h"

#include "data/RecordStream.h"

namespace odolux {
namespace {

// Raised when the layout grows; a record of a later layout is read as far as it is known.
constexpr int kLayout = 1;

void Point(RecordStream& s, GeoPoint& p) {
  s.Int32(p.latitude);
  s.Int32(p.longitude);
}

}  // namespace

void CEntwurf::Serialize(RecordStream& s) {
  int layout = kLayout;
  s.Int32(layout);
  SerializeTripFields(s, *this);
  s.Flags(hasCoordinates, typeKnown, returnTrip);
  s.Int32(origin);
  s.Int32(sourceLine);
  s.SubstitutedText(sourceName);
  Point(s, startPoint);
  Point(s, endPoint);
  s.Int32(findingId);
  s.SubstitutedText(findingArgument);
}

}  // namespace odolux
