/*
 * Serializes trips: first the fields shared with drafts, then the trip-only flags and destination
 * symbol. Drafts use SerializeTripFields too, so its order fixes both record layouts.
 */
#include "data/CFahrt.h"

#include <algorithm>

#include "data/RecordStream.h"

namespace odolux {

void SerializeTripFields(RecordStream& s, TripFields& t) {
  s.DateField(t.entryDate);
  s.Int32(t.tripType);
  s.SubstitutedText(t.note);
  s.SubstitutedText(t.startStreet);
  s.SubstitutedText(t.startPlace);
  s.SubstitutedText(t.destinationStreet);
  s.SubstitutedText(t.destinationPlace);
  s.SubstitutedText(t.route);
  s.SubstitutedText(t.purpose);
  s.Int32(t.distance);
  s.Int32(t.startOdometer);
  s.Int32(t.driverId);
  s.DateField(t.startDate);
  s.TimeField(t.startTime);
  s.DateField(t.endDate);
  s.TimeField(t.endTime);
}

void CFahrt::Serialize(RecordStream& s) {
  SerializeTripFields(s, Fields());
  // On storing, the mark is set before Flags writes it, so every stored trip carries it. On
  // loading, the stored bit is kept.
  if (s.IsStoring()) writtenBySystem = true;  // every trip this program writes carries the mark
  s.Flags(struck, returnTrip, writtenBySystem);
  s.Int32(destinationSymbol);
}

const char* CFahrt::TypeLetter(int tripType) {
  static const char* const kLetters[] = {"G", "P", "W"};
  // For example, type 5 clamps to 2 and prints "W", and -1 clamps to 0 and prints "G".
  return kLetters[std::clamp(tripType, 0, 2)];
}

}  // namespace odolux
