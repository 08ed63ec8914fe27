/*
 * Streams a reminder in its stored order. The done flag shares a three-flag slot with two
 * placeholders, and the unsigned receiptId passes through an int for Int32 and back.
 */
#include "data/CTermin.h"

#include "data/RecordStream.h"

namespace odolux {

void CTermin::Serialize(RecordStream& s) {
  s.Int32(kind);
  s.SubstitutedText(text);
  s.DateField(dueDate);
  s.Int32(dueOdometer);
  s.Int32(everyMonths);
  s.Int32(everyKm);
  s.SubstitutedText(note);
  bool unused1 = false;
  bool unused2 = false;
  s.Flags(done, unused1, unused2);
  s.DateField(doneDate);
  s.Int32(doneOdometer);
  int id = static_cast<int>(receiptId);
  s.Int32(id);
  receiptId = static_cast<std::uint32_t>(id);
}

}  // namespace odolux
