#pragma once
// The note of trips struck in the tax-office mode ("Streichvermerk"), a record type of our own:
// when they were struck, which trip corrects them and which trips they are. One command writes
// one note (or one per 10,000 trips). The trip records themselves only carry their struck flag
// and keep their layout; a reader that does not know this type skips it.
#include <cstdint>
#include <vector>

#include "common/DateTime.h"
#include "data/CVarData.h"
#include "data/RecordTypes.h"

namespace odolux {

// The stored values of a strike note, with the values of a new record.
struct StrikeNoteFields {
  Date struckOn;                       // the day the trips were struck
  Time struckAt;                       // and the time
  std::uint32_t correctionId = 0;      // the corrected copy that replaces them; 0 = struck only
  std::vector<std::uint32_t> tripIds;  // the struck trips

  bool operator==(const StrikeNoteFields&) const = default;
};

class CStreichvermerk : public CVarData, public StrikeNoteFields {
 public:
  // The most trip ids one note holds (4 bytes each, well within a record).
  static constexpr std::size_t kMaxTrips = 10000;

  explicit CStreichvermerk(CVarBase& file) : CVarData(RecordType::kStrikeNote, file) {}

  void Reset() override { Fields() = StrikeNoteFields{}; }
  void Serialize(RecordStream& stream) override;

  StrikeNoteFields& Fields() { return *this; }
  const StrikeNoteFields& Fields() const { return *this; }
};

}  // namespace odolux
