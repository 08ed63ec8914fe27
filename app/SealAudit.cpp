/*
 * Checks each year seal that is a seal and not reopened against the records as they are now, and
 * reports what changed after it. SealAuditor indexes the current record digests of every year by
 * type and id, plus the change-log entry hashes, but only when seals exist. Run then checks each
 * seal for its own damage: missing parts, a wrong record count, a digest mismatch or a journal
 * head the log no longer has. It also compares the seal's record list with the current records,
 * reporting sealed records that are now missing or changed and records of that year added later.
 */
#include "app/SealAudit.h"

#include <map>
#include <set>
#include <utility>

#include "common/TextFormat.h"
#include "data/RecordTypes.h"
#include "ledger/TripLedger.h"

namespace odolux {
namespace {

using Key = std::pair<int, std::uint32_t>;  // type code and id

class SealAuditor {
 public:
  SealAuditor(const SealScan& scan, const TripLedger& ledger,
              const std::vector<CEreignisItem>& receipts, const std::vector<JournalRecord>& journal)
      : m_scan(scan), m_ledger(ledger), m_receipts(receipts) {
    // Only a seal names a journal head to look for: without seals the entries are not hashed.
    if (!scan.seals.empty()) {
      // Journal heads are compared as hex hashes of the entries.
      for (const JournalRecord& e : journal) m_journalHashes.insert(HashHex(HashOfEntry(e.entry)));
    }
    for (const auto& [year, digest] : scan.years) {
      // The map points into `scan`, which must outlive the auditor. Records of every year share
      // one map, so a record moved to another year is still found.
      for (const RecordDigest& r : digest.records) m_current[{r.type, r.id}] = &r;
    }
  }

  std::vector<AuditFinding> Run() {
    for (const StoredSeal& seal : m_scan.seals) {
      // Reopened seals and seals of any other kind are skipped.
      if (!seal.fields.reopened && seal.fields.kind == YearSealFields::kSeal) Check(seal);
    }
    return std::move(m_findings);
  }

 private:
  void Check(const StoredSeal& seal) {
    const int year = seal.fields.year;
    // The expected record count is the sum of the sealed trip and receipt counts, summed as
    // size_t.
    const std::size_t count = static_cast<std::size_t>(seal.fields.tripCount) +
                              static_cast<std::size_t>(seal.fields.receiptCount);
    YearDigest listed;
    listed.records = seal.records;
    // The year digest is recomputed from the stored record list and compared with the stored one.
    if (seal.partsFound != seal.partsExpected || seal.records.size() != count ||
        listed.Hex() != seal.fields.yearDigest) {
      AuditFinding f;
      f.kind = AuditKind::kSealDamaged;
      f.id = seal.id;
      f.sentence = FormatText(
          "Das Siegel des Jahres %d (abgeschlossen am %s) ist beschädigt: seine Liste der "
          "Fahrten und Belege fehlt oder stimmt nicht mit seiner Prüfsumme überein.",
          {year, seal.fields.sealedAt});
      m_findings.push_back(std::move(f));
    }
    // An empty journal head is not checked.
    if (!seal.fields.journalHead.empty() && !m_journalHashes.count(seal.fields.journalHead)) {
      AuditFinding f;
      f.kind = AuditKind::kSealDamaged;
      f.id = seal.id;
      f.sentence = FormatText(
          "Das Siegel des Jahres %d (abgeschlossen am %s) nennt einen letzten Eintrag des "
          "Änderungsprotokolls, den das Protokoll nicht mehr enthält: es wurde nach dem "
          "Abschluss verändert.",
          {year, seal.fields.sealedAt});
      m_findings.push_back(std::move(f));
    }
    std::map<Key, const RecordDigest*> sealed;
    for (const RecordDigest& r : seal.records) sealed[{r.type, r.id}] = &r;
    for (const auto& [key, record] : sealed) {
      auto now = m_current.find(key);
      if (now == m_current.end()) {
        Add(key, Date{},
            FormatText(
                "%s wurde nach Abschluss verändert: der Eintrag fehlt im Fahrtenbuch, gehörte "
                "aber zum Jahr %d, das am %s abgeschlossen wurde.",
                {Noun(key.first), year, seal.fields.sealedAt}));
      } else if (now->second->date.year != year || now->second->digest != record->digest) {
        Add(key, now->second->date,
            FormatText("%s wurde nach Abschluss verändert: der Inhalt weicht von dem ab, der am "
                       "%s mit dem Jahr %d versiegelt wurde.",
                       {Noun(key.first), seal.fields.sealedAt, year}));
      }
    }
    auto yearNow = m_scan.years.find(year);
    if (yearNow == m_scan.years.end()) return;
    // Records of the sealed year that are not in the seal's list are reported as added after the
    // seal.
    for (const RecordDigest& r : yearNow->second.records) {
      if (sealed.count({r.type, r.id})) continue;
      Add({r.type, r.id}, r.date,
          FormatText(
              "%s wurde nach Abschluss verändert: der Eintrag kam hinzu, nachdem das Jahr %d am "
              "%s abgeschlossen wurde.",
              {Noun(r.type), year, seal.fields.sealedAt}));
    }
  }

  static std::string Noun(int type) {
    return type == RecordType::kTrip ? "Die Fahrt" : "Der Beleg";
  }

  void Add(const Key& key, const Date& date, std::string sentence) {
    AuditFinding f;
    f.kind = AuditKind::kSealedRecordChanged;
    f.id = key.second;
    f.date = date;
    if (key.first == RecordType::kTrip) {
      f.subject = AuditFinding::Subject::kTrip;
      const int at = m_ledger.IndexOfId(key.second);
      // The finding shows the trip's day number. It stays empty when the ledger no longer has the
      // id.
      if (at >= 0) f.number = std::to_string(m_ledger.At(at).dayNumber);
    } else {
      f.subject = AuditFinding::Subject::kReceipt;
      for (const CEreignisItem& r : m_receipts) {
        // With no break, the last receipt with this id supplies the number.
        if (r.id == key.second) f.number = r.receiptNumber;
      }
    }
    f.sentence = std::move(sentence);
    m_findings.push_back(std::move(f));
  }

  const SealScan& m_scan;
  const TripLedger& m_ledger;
  const std::vector<CEreignisItem>& m_receipts;
  std::map<Key, const RecordDigest*> m_current;
  std::set<std::string> m_journalHashes;
  std::vector<AuditFinding> m_findings;
};

}  // namespace

std::vector<AuditFinding> SealFindings(const SealScan& scan, const TripLedger& ledger,
                                       const std::vector<CEreignisItem>& receipts,
                                       const std::vector<JournalRecord>& journal) {
  return SealAuditor(scan, ledger, receipts, journal).Run();
}

}  // namespace odolux
