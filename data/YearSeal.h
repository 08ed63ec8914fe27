#pragma once
// Closed years: the seals of a logbook, the digests of the records a seal covers, and the rule
// that a trip or receipt of a closed year is never added, changed, struck or deleted.
//
// The canonical image of a record is the image its Serialize writes from the loaded fields, so
// it does not depend on where in the file the record lies. A seal covers every trip dated (start
// date) in its year and every receipt dated in it; its digest list holds one entry per record,
// sorted by type code and id, and the year's digest is the SHA-256 over that list.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/DateTime.h"
#include "data/CJahresabschluss.h"

namespace odolux {

class CVarBase;
struct ScanReport;

using Sha256 = std::array<std::uint8_t, 32>;

Sha256 Sha256Of(const std::uint8_t* data, std::size_t size);

struct RecordDigest {
  int type = 0;
  std::uint32_t id = 0;
  Sha256 digest{};
  Date date;  // the record's date when scanned; not part of the seal
};

// The digest list of one year, sorted by type code and id.
struct YearDigest {
  std::vector<RecordDigest> records;
  int trips = 0;
  int receipts = 0;
  std::string Hex() const;  // SHA-256 over the encoded list
};

std::vector<std::uint8_t> EncodeDigestEntries(const std::vector<RecordDigest>& records);
// Entries of a list that is not a whole number of entries are dropped (a damaged seal).
std::vector<RecordDigest> DecodeDigestEntries(const std::vector<std::uint8_t>& bytes);

// A seal as stored, with its digest list put together from its parts.
struct StoredSeal {
  std::uint32_t id = 0;
  YearSealFields fields;
  std::vector<RecordDigest> records;
  int partsFound = 0;
  int partsExpected = 0;  // parts a list of the seal's record count needs
};

// What one scan of the file finds for sealing and checking: every seal, and the digests of
// every trip and receipt by the year of its date (records without a date belong to no year).
struct SealScan {
  std::vector<StoredSeal> seals;  // in file order
  std::map<int, YearDigest> years;
  bool complete = true;  // every block could be read
};
SealScan ScanSeals(CVarBase& file, ScanReport* report = nullptr);

// The seals of the open logbook as far as the rule needs them: which years are closed now.
class YearSealList {
 public:
  struct Entry {
    std::uint32_t id = 0;
    int year = 0;
    bool reopened = false;
  };
  void Clear() { m_entries.clear(); }
  // Digest parts are ignored; the seal of a year read last counts.
  void AddLoaded(const CJahresabschluss& record);
  void Set(std::uint32_t id, int year, bool reopened);
  bool IsClosed(int year) const;
  // The closed year a date falls in; none for an empty date or an open year.
  std::optional<int> ClosedYearOf(const Date& date) const;
  // The seal that closes `year` now (0: none).
  std::uint32_t ClosingSealId(int year) const;
  const std::vector<Entry>& Entries() const { return m_entries; }

 private:
  std::vector<Entry> m_entries;
};

// Stores a seal for the year and its digest list; the seal's id, 0 when a write failed (the
// parts already written are removed again, so no half seal is left).
std::uint32_t WriteYearSeal(CVarBase& file, YearSealFields seal, const YearDigest& digest);
// Removes a seal and its digest list again (a close whose journal entry could not be written).
bool RemoveYearSeal(CVarBase& file, std::uint32_t sealId);
// Marks the seal as reopened with time and reason; the seal and its list stay in the file.
bool MarkYearSealReopened(CVarBase& file, std::uint32_t sealId, const std::string& at,
                          const std::string& reason);

}  // namespace odolux
