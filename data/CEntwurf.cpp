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
  s.DateField(entryDate);
  s.Int32(tripType);
  s.SubstitutedText(note);
  s.SubstitutedText(startStreet);
  s.SubstitutedText(startPlace);
  s.SubstitutedText(destinationStreet);
  s.SubstitutedText(destinationPlace);
  s.SubstitutedText(route);
  s.SubstitutedText(purpose);
  s.Int32(distance);
  s.Int32(startOdometer);
  s.Int32(driverId);
  s.DateField(startDate);
  s.TimeField(startTime);
  s.DateField(endDate);
  s.TimeField(endTime);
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
