/*
 * Audits a logbook's change journal without writing anything. One scan gathers each journal
 * entry's hash links and state and replays its field changes into a last known state per record. A
 * second scan compares every stored record the journal names with that state. The result holds
 * chain breaks, then entries left pending, then disagreeing or missing records sorted by kind and
 * id.
 */
#include "app/JournalAudit.h"

#include <algorithm>
#include <tuple>

#include "common/TextFormat.h"
#include "data/CEreignis.h"
#include "data/CFahrt.h"
#include "data/COptionItem.h"
#include "data/ChangeJournal.h"
#include "data/JournalFields.h"
#include "data/JournalReplay.h"

namespace odolux {
namespace {

// Builds a finding about the logbook as a whole rather than about one trip or receipt.
AuditFinding FileFinding(AuditKind kind, std::uint32_t id, std::string sentence) {
  AuditFinding f;
  f.kind = kind;
  f.subject = AuditFinding::Subject::kFile;
  f.id = id;
  f.sentence = std::move(sentence);
  return f;
}

// Joins the field names with ", ", so two fields give "A, B".
std::string FieldList(int kind, const std::vector<int>& fields) {
  std::string list;
  for (int field : fields) {
    if (!list.empty()) list += ", ";
    list += FieldName(kind, field);
  }
  return list;
}

}  // namespace

std::vector<AuditFinding> JournalFindings(const std::string& path, const CZeitraum& period) {
  CVarBase file;
  file.SetReadOnly(true);
  file.SetFileName(path);
  // One pass over the entries: each entry's links in the chain, and its changes replayed at once
  // while the file holds the entries in id order (it does unless free runs were reused).
  struct Link {
    std::uint32_t id;
    JournalHash previous, own;
    JournalState state;
    std::string action;
  };
  std::vector<Link> links;
  JournalReplay replay;
  bool inOrder = true;
  file.ForEachRecord(
      [&](const RecordRun& run) {
        if (run.type != RecordType::kJournalEntry) return;
        CJournalEntry entry(file);
        run.LoadInto(entry);
        // Once an entry's id is lower than the one before, replaying stops here, because the
        // replay must see entries in id order.
        if (!links.empty() && run.id < links.back().id) inOrder = false;
        links.push_back({run.id, entry.previous, HashOfEntry(entry), entry.state, entry.action});
        if (inOrder) replay.Add({run.id, std::move(entry.Fields())});
      },
      nullptr, CVarBase::ScanIndex::kSkip);
  std::vector<AuditFinding> findings;
  if (links.empty()) return findings;
  // When the entries were out of order, the partial replay is discarded and rebuilt from the
  // journal's own reading. The links are sorted by id so that the chain is walked in id order.
  if (!inOrder) {
    replay = JournalReplay{};
    for (const JournalRecord& r : ChangeJournal(file).ReadAll()) replay.Add(r);
    std::sort(links.begin(), links.end(), [](const Link& a, const Link& b) { return a.id < b.id; });
  }

  // The first entry must name a value-initialised hash as its predecessor. Every later entry must
  // name the own hash of the entry before it.
  JournalHash expected{};
  for (const Link& l : links) {
    if (l.previous != expected) {
      findings.push_back(FileFinding(
          AuditKind::kJournalChainBroken, l.id,
          FormatText("Das Änderungsprotokoll ist vor Eintrag %u unterbrochen: ein Eintrag davor "
                     "wurde entfernt, verändert oder vertauscht.",
                     {l.id})));
    }
    // This takes the entry's own hash even after a break, so one removed entry gives one finding
    // and not one for every entry after it.
    expected = l.own;
  }
  for (const Link& l : links) {
    if (l.state == JournalState::kPending) {
      findings.push_back(FileFinding(
          AuditKind::kJournalPending, l.id,
          FormatText("Die Änderung von Eintrag %u des Änderungsprotokolls (%s) wurde unterbrochen; "
                     "das Öffnen des Fahrtenbuchs schließt sie ab.",
                     {l.id, l.action})));
    }
  }
  links.clear();

  // Every record the journal names, compared with what is stored; records it never named (kept
  // from before the journal) are not compared.
  std::vector<std::tuple<int, std::uint32_t, AuditFinding>> disagreements;
  auto disagree = [&](int kind, std::uint32_t id, const std::string& fields, const Date& date,
                      const std::string& number) {
    AuditFinding f;
    f.kind = AuditKind::kJournalDisagrees;
    f.id = id;
    f.date = date;
    f.number = number;
    f.subject = kind == RecordType::kTrip      ? AuditFinding::Subject::kTrip
                : kind == RecordType::kReceipt ? AuditFinding::Subject::kReceipt
                                               : AuditFinding::Subject::kFile;
    // An empty field list marks a record that the journal says exists but that the file lacks.
    f.sentence = fields.empty()
                     ? FormatText("Der Datensatz %s %u fehlt, das Änderungsprotokoll führt ihn.",
                                  {KindName(kind), id})
                     : FormatText("Der Datensatz %s %u weicht vom Änderungsprotokoll ab: %s.",
                                  {KindName(kind), id, fields});
    disagreements.emplace_back(kind, id, std::move(f));
  };
  std::vector<std::pair<int, std::uint32_t>> seen;
  file.ForEachRecord(
      [&](const RecordRun& run) {
        // Records the journal never named have no replayed state and are not compared.
        const JournalledRecord* state = replay.Find(run.type, run.id);
        if (!state) return;
        // Every record the journal names is noted, even one that agrees or lies outside the
        // period, so the missing check below does not report it as absent.
        seen.emplace_back(run.type, run.id);
        std::unique_ptr<CVarData> record = MakeJournalledRecord(run.type, file);
        run.LoadInto(*record);
        const std::vector<int> fields = JournalReplay::Disagreements(*state, FieldTexts(*record));
        if (fields.empty()) return;
        Date date;
        std::string number;
        if (run.type == RecordType::kTrip) date = static_cast<CFahrt&>(*record).startDate;
        if (run.type == RecordType::kReceipt) {
          date = static_cast<CEreignis&>(*record).date;
          number = static_cast<CEreignis&>(*record).receiptNumber;
        }
        const bool dated = run.type == RecordType::kTrip || run.type == RecordType::kReceipt;
        // Only trips and receipts are filtered by period. Other kinds are always compared.
        if (dated && !period.Contains(date)) return;
        // A disagreement of field 0 alone is reported with the deleted-per-journal text instead of
        // a field list.
        disagree(run.type, run.id,
                 fields == std::vector<int>{0} ? std::string("gelöscht laut Protokoll")
                                               : FieldList(run.type, fields),
                 date, number);
      },
      nullptr, CVarBase::ScanIndex::kSkip);
  // The list is sorted so that binary_search can find pairs in it.
  std::sort(seen.begin(), seen.end());
  replay.ForEach([&](int kind, std::uint32_t id, const JournalledRecord& state) {
    // Missing records are reported only when the whole period is checked, because an absent record
    // has no date to test against a narrower period.
    if (period.all && state.exists &&
        !std::binary_search(seen.begin(), seen.end(), std::make_pair(kind, id))) {
      disagree(kind, id, {}, Date{}, {});
    }
  });
  // Sorts the disagreements by kind and then id. Each record appears at most once, since only
  // records not seen can be reported as missing.
  std::sort(disagreements.begin(), disagreements.end(), [](const auto& a, const auto& b) {
    return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
  });
  for (auto& d : disagreements) findings.push_back(std::move(std::get<2>(d)));
  return findings;
}

}  // namespace odolux
