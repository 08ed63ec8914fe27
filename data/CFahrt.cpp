#include "data/CFahrt.h"

#include <algorithm>

#include "data/RecordStream.h"

namespace odolux {

void CFahrt::Serialize(RecordStream& s) {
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
  if (s.IsStoring()) writtenBySystem = true;  // every trip this program writes carries the mark
  s.Flags(struck, returnTrip, writtenBySystem);
  s.Int32(destinationSymbol);
}

const char* CFahrt::TypeLetter(int tripType) {
  static const char* const kLetters[] = {"G", "P", "W"};
  return kLetters[std::clamp(tripType, 0, 2)];
}

}  // namespace odolux
