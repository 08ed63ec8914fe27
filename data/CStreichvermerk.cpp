#include "data/CStreichvermerk.h"

#include "data/LittleEndian.h"
#include "data/RecordStream.h"

namespace odolux {

void CStreichvermerk::Serialize(RecordStream& s) {
  s.DateField(struckOn);
  s.TimeField(struckAt);
  int correction = static_cast<int>(correctionId);
  s.Int32(correction);
  correctionId = static_cast<std::uint32_t>(correction);
  // The trip ids as one blob of little-endian 32-bit values; a damaged length's odd bytes are
  // passed over.
  std::vector<std::uint8_t> bytes;
  if (s.IsStoring()) {
    bytes.resize(tripIds.size() * 4);
    for (std::size_t i = 0; i < tripIds.size(); ++i) PutLE32(bytes.data() + 4 * i, tripIds[i]);
  }
  s.Blob(bytes);
  if (!s.IsStoring()) {
    tripIds.clear();
    for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) tripIds.push_back(GetLE32(&bytes[i]));
  }
}

}  // namespace odolux
