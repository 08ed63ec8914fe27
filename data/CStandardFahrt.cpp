/*
 * Streams a standard destination: its texts, distance and symbol, then removed and homeToWork as
 * two of three flags. The third flag is a placeholder that stores false and is discarded on
 * loading.
 */
#include "data/CStandardFahrt.h"

#include "data/RecordStream.h"

namespace odolux {

void CStandardFahrt::Serialize(RecordStream& s) {
  s.SubstitutedText(startStreet);
  s.SubstitutedText(startPlace);
  s.SubstitutedText(destinationStreet);
  s.SubstitutedText(destinationPlace);
  s.SubstitutedText(route);
  s.SubstitutedText(purpose);
  s.SubstitutedText(note);
  s.Int32(distance);
  s.Int32(destinationSymbol);
  bool unused = false;
  s.Flags(removed, homeToWork, unused);
}

}  // namespace odolux
