/*
 * Writes or reads a receipt's fields in one fixed order through the same stream; that order is the
 * stored layout.
 */
#include "data/CEreignis.h"

#include "data/RecordStream.h"

namespace odolux {

void CEreignis::Serialize(RecordStream& s) {
  s.Int32(groupId);
  s.DateField(date);
  s.Int32(odometer);
  s.Int32(quantity);
  s.Int32(amountGross);
  s.Int32(vatRate);
  s.SubstitutedText(street);
  s.SubstitutedText(place);
  s.PlainText(receiptNumber);
  s.SubstitutedText(note);
  s.Int32(repeatMonths);
  s.Int32(occurrences);
}

}  // namespace odolux
