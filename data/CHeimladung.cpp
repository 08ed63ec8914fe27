#include "data/CHeimladung.h"

#include "data/RecordStream.h"

namespace odolux {

void CHeimladung::Serialize(RecordStream& s) {
  // The unsigned id passes through an int for Int32 and back, so storing and loading share these
  // lines.
  int id = static_cast<int>(receiptId);
  s.Int32(id);
  receiptId = static_cast<std::uint32_t>(id);
  s.Int32(meterReading);
}

}  // namespace odolux
