#include "data/COptionItem.h"

#include "data/RecordStream.h"

namespace odolux {

void COptionItem::Serialize(RecordStream& s) {
  s.Int32(key);
  // The key is streamed before the value, so on loading the password key picks shifted text; every
  // other option uses substituted text.
  if (key == kPasswordKey) {
    s.ShiftedText(value);
  } else {
    s.SubstitutedText(value);
  }
}

void COptionImage::Serialize(RecordStream& s) {
  s.Blob(bytes);
}

}  // namespace odolux
