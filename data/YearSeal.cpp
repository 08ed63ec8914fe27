/*
 * Seals a year of the logbook by hashing every dated trip and receipt, and writes, reads, removes
 * and reopens those seals. ScanSeals makes one pass over the file, groups record digests by year
 * and rebuilds each stored seal's digest list from its numbered part records. WriteYearSeal stores
 * a head record first and then the parts that point to it by its id. YearSealList keeps only id,
 * year and reopened flag per seal and decides which years are closed now.
 */
#include "data/YearSeal.h"

#include <sodium.h>

#include <algorithm>

#include "data/CEreignis.h"
#include "data/CFahrt.h"
#include "data/CVarBase.h"
#include "data/ChangeJournal.h"
#include "data/RecordStream.h"

namespace odolux {
namespace {

template <class Record>
Sha256 CanonicalDigest(Record& record) {
  // Serialize writes into a fresh stream, so the digest covers exactly the bytes written from the
  // loaded fields.
  RecordStream image;
  record.Serialize(image);
  return Sha256Of(image.data(), image.used());
}

bool SortedBefore(const RecordDigest& a, const RecordDigest& b) {
  // Type comes first, then id. The year digest hashes the list in this order, so the same records
  // give the same Hex.
  return a.type != b.type ? a.type < b.type : a.id < b.id;
}

}  // namespace

Sha256 Sha256Of(const std::uint8_t* data, std::size_t size) {
  static const bool ready = sodium_init() >= 0;
  (void)ready;
  Sha256 out{};
  crypto_hash_sha256(out.data(), data, size);
  return out;
}

std::vector<std::uint8_t> EncodeDigestEntries(const std::vector<RecordDigest>& records) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(records.size() * kDigestEntrySize);
  for (const RecordDigest& r : records) {
    bytes.push_back(static_cast<std::uint8_t>(r.type));
    // The id is written lowest byte first, so id 0x01020304 becomes 04 03 02 01. It follows one
    // type byte, which keeps only the low byte of type, and comes before the 32 digest bytes.
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back((r.id >> shift) & 0xFF);
    bytes.insert(bytes.end(), r.digest.begin(), r.digest.end());
  }
  return bytes;
}

std::vector<RecordDigest> DecodeDigestEntries(const std::vector<std::uint8_t>& bytes) {
  std::vector<RecordDigest> records;
  // Only whole entries are read; a trailing remainder shorter than one entry is ignored.
  for (std::size_t at = 0; at + kDigestEntrySize <= bytes.size(); at += kDigestEntrySize) {
    RecordDigest r;
    r.type = bytes[at];
    for (int k = 0; k < 4; ++k) r.id |= static_cast<std::uint32_t>(bytes[at + 1 + k]) << (8 * k);
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at + 5), 32, r.digest.begin());
    records.push_back(r);
  }
  return records;
}

std::string YearDigest::Hex() const {
  const std::vector<std::uint8_t> bytes = EncodeDigestEntries(records);
  return HashHex(Sha256Of(bytes.data(), bytes.size()));
}

SealScan ScanSeals(CVarBase& file, ScanReport* report) {
  SealScan scan;
  std::map<std::uint32_t, std::map<int, std::vector<std::uint8_t>>> parts;
  const bool complete = file.ForEachRecord(
      [&](const RecordRun& run) {
        if (run.type == RecordType::kTrip) {
          CFahrt trip(file);
          run.LoadInto(trip);
          if (trip.startDate.IsEmpty()) return;
          // Trips count in the year of their start date, and a year's entry is made on first use.
          YearDigest& year = scan.years[trip.startDate.year];
          year.records.push_back({run.type, run.id, CanonicalDigest(trip), trip.startDate});
          ++year.trips;
        } else if (run.type == RecordType::kReceipt) {
          CEreignis receipt(file);
          run.LoadInto(receipt);
          if (receipt.date.IsEmpty()) return;
          YearDigest& year = scan.years[receipt.date.year];
          year.records.push_back({run.type, run.id, CanonicalDigest(receipt), receipt.date});
          ++year.receipts;
        } else if (run.type == RecordType::kYearSeal) {
          CJahresabschluss seal(file);
          run.LoadInto(seal);
          if (seal.kind == YearSealFields::kDigestPart) {
            // Parts wait here, by seal id and part number, until the pass is over. A second part
            // with the same number replaces the first.
            parts[seal.sealId][seal.part] = std::move(seal.entries);
          } else {
            StoredSeal stored;
            stored.id = run.id;
            stored.fields = seal.Fields();
            scan.seals.push_back(std::move(stored));
          }
        }
      },
      report, CVarBase::ScanIndex::kSkip);
  // complete is false when ForEachRecord could not read every block; the year digests then cover
  // only what was read.
  scan.complete = complete;
  for (auto& [year, digest] : scan.years) {
    std::sort(digest.records.begin(), digest.records.end(), SortedBefore);
  }
  for (StoredSeal& seal : scan.seals) {
    const std::size_t count = static_cast<std::size_t>(std::max(0, seal.fields.tripCount) +
                                                       std::max(0, seal.fields.receiptCount));
    // This is a rounded-up division: the number of parts a list of tripCount plus receiptCount
    // entries needs. A negative count is taken as 0.
    seal.partsExpected =
        static_cast<int>((count + kDigestEntriesPerPart - 1) / kDigestEntriesPerPart);
    auto found = parts.find(seal.id);
    if (found == parts.end()) continue;
    // Parts in their order; a gap ends the list (what follows it cannot be placed).
    for (int k = 0;; ++k) {
      auto part = found->second.find(k);
      if (part == found->second.end()) break;
      std::vector<RecordDigest> records = DecodeDigestEntries(part->second);
      seal.records.insert(seal.records.end(), records.begin(), records.end());
      ++seal.partsFound;
    }
  }
  std::sort(scan.seals.begin(), scan.seals.end(),
            [](const StoredSeal& a, const StoredSeal& b) { return a.id < b.id; });
  return scan;
}

void YearSealList::AddLoaded(const CJahresabschluss& record) {
  if (record.kind != YearSealFields::kSeal) return;
  Set(record.Id(), record.year, record.reopened);
}

void YearSealList::Set(std::uint32_t id, int year, bool reopened) {
  // A seal already listed is updated in place, so loading the same seal twice leaves one entry.
  for (Entry& e : m_entries) {
    if (e.id == id) {
      e.year = year;
      e.reopened = reopened;
      return;
    }
  }
  m_entries.push_back({id, year, reopened});
}

std::uint32_t YearSealList::ClosingSealId(int year) const {
  // The newest seal of a year decides: a year reopened and closed again is closed.
  const Entry* newest = nullptr;
  for (const Entry& e : m_entries) {
    // The highest id among the year's seals decides. With seal 5 reopened and seal 9 not, the year
    // is closed by 9; with only seal 5, the result is 0.
    if (e.year == year && (!newest || e.id > newest->id)) newest = &e;
  }
  return newest && !newest->reopened ? newest->id : 0;
}

bool YearSealList::IsClosed(int year) const {
  return ClosingSealId(year) != 0;
}

std::optional<int> YearSealList::ClosedYearOf(const Date& date) const {
  if (date.IsEmpty() || !IsClosed(date.year)) return std::nullopt;
  return date.year;
}

std::uint32_t WriteYearSeal(CVarBase& file, YearSealFields seal, const YearDigest& digest) {
  // The kind, the digest text and both counts are set from the digest here, whatever the caller
  // put in them.
  seal.kind = YearSealFields::kSeal;
  seal.yearDigest = digest.Hex();
  seal.tripCount = digest.trips;
  seal.receiptCount = digest.receipts;
  CJahresabschluss head(file);
  head.Fields() = seal;
  // The head is appended first because every part stores its id as sealId.
  if (!head.Append(true)) return 0;
  std::vector<std::uint32_t> written;
  bool failed = false;
  // Entries are cut into parts of kDigestEntriesPerPart, numbered from 0. An empty list writes no
  // part.
  for (std::size_t from = 0, part = 0; from < digest.records.size();
       from += kDigestEntriesPerPart, ++part) {
    const std::size_t to = std::min(digest.records.size(), from + kDigestEntriesPerPart);
    CJahresabschluss record(file);
    record.kind = YearSealFields::kDigestPart;
    record.sealId = head.Id();
    record.part = static_cast<int>(part);
    record.entries = EncodeDigestEntries(
        std::vector<RecordDigest>(digest.records.begin() + static_cast<std::ptrdiff_t>(from),
                                  digest.records.begin() + static_cast<std::ptrdiff_t>(to)));
    if (!record.Append(true)) {
      failed = true;
      break;
    }
    written.push_back(record.Id());
  }
  // When a part fails, the parts already written and the head are marked unused and 0 is returned.
  // A failure while undoing is not reported.
  if (failed) {
    written.push_back(head.Id());
    for (std::uint32_t id : written) {
      CJahresabschluss doomed(file);
      if (!doomed.ReadById(id)) continue;
      doomed.SetUsed(false);
      doomed.Update();
    }
    return 0;
  }
  file.Sync();
  return head.Id();
}

bool RemoveYearSeal(CVarBase& file, std::uint32_t sealId) {
  std::vector<std::uint32_t> ids = {sealId};
  CJahresabschluss record(file);
  // One pass over the seal records collects every digest part of this seal.
  while (record.ReadNext()) {
    if (record.kind == YearSealFields::kDigestPart && record.sealId == sealId)
      ids.push_back(record.Id());
  }
  bool removed = true;
  for (std::uint32_t id : ids) {
    CJahresabschluss doomed(file);
    if (!doomed.ReadById(id)) continue;
    doomed.SetUsed(false);
    // A record that cannot be read is skipped without counting as a failure. A failed Update makes
    // the result false, but the remaining records are still removed.
    removed = doomed.Update() && removed;
  }
  file.Sync();
  return removed;
}

bool MarkYearSealReopened(CVarBase& file, std::uint32_t sealId, const std::string& at,
                          const std::string& reason) {
  CJahresabschluss seal(file);
  // Only a head seal can be reopened, so a digest part's id returns false. Its parts stay
  // untouched, and the file is synced only after a successful update.
  if (!seal.ReadById(sealId) || seal.kind != YearSealFields::kSeal) return false;
  seal.reopened = true;
  seal.reopenedAt = at;
  seal.reopenReason = reason;
  if (!seal.Update()) return false;
  file.Sync();
  return true;
}

}  // namespace odolux
