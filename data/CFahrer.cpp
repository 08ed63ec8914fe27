/*
 * Streams a driver record: its symbol, then its name as substituted text.
 */
#include "data/CFahrer.h"

#include "data/RecordStream.h"

namespace odolux {

void CFahrer::Serialize(RecordStream& s) {
  s.Int32(symbol);
  s.SubstitutedText(name);
}

}  // namespace odolux
