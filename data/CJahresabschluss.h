#pragma once
// The seal of a closed year ("Jahresabschluss"), a record type of our own. One type code holds
// two kinds of record: the seal itself (year, time, digest of the year, journal head, whether it
// was reopened) and the parts of its list of record digests, which name every trip and receipt
// of the year with the SHA-256 of its canonical image. The list is split into parts because a
// record image holds at most 60,000 bytes. A reader that does not know this type skips both.
#include <cstdint>
#include <string>
#include <vector>

#include "data/CVarData.h"
#include "data/RecordTypes.h"

namespace odolux {

// The stored values of a seal or a part of its digest list, with the values of a new record.
struct YearSealFields {
  enum Kind { kSeal = 0, kDigestPart = 1 };
  int kind = kSeal;
  // Seal.
  int year = 0;
  std::string sealedAt;     // local time with offset, "2026-01-05T10:15:00+01:00"
  std::string yearDigest;   // SHA-256 over the digest list, lower-case hex
  std::string journalHead;  // SHA-256 of the last journal entry at closing, hex; "" = none
  int tripCount = 0;
  int receiptCount = 0;
  std::string reason;  // why the year was closed (optional)
  bool reopened = false;
  std::string reopenedAt;
  std::string reopenReason;
  // Digest part.
  std::uint32_t sealId = 0;           // the seal this part belongs to
  int part = 0;                       // 0-based position of this part in the seal's list
  std::vector<std::uint8_t> entries;  // kDigestEntrySize bytes per record

  bool operator==(const YearSealFields&) const = default;
};

// One entry of a digest list: type code (1 byte), record id (4 bytes, little-endian), SHA-256
// of the record's canonical image (32 bytes).
inline constexpr std::size_t kDigestEntrySize = 37;
// Entries per digest part: well within the 60,000 bytes of a record image.
inline constexpr std::size_t kDigestEntriesPerPart = 1500;

class CJahresabschluss : public CVarData, public YearSealFields {
 public:
  explicit CJahresabschluss(CVarBase& file) : CVarData(RecordType::kYearSeal, file) {}

  void Reset() override { Fields() = YearSealFields{}; }
  void Serialize(RecordStream& stream) override;

  YearSealFields& Fields() { return *this; }
  const YearSealFields& Fields() const { return *this; }
};

}  // namespace odolux
