#pragma once
// The trip ledger: every trip of the open logbook, struck ones included, in odometer order,
// with the per-day numbers and the queries and repairs the trip rules need.
#include <cstdint>
#include <vector>

#include "ledger/TripEntry.h"

namespace odolux {

class YearSealList;

class CVarBase;
class CZeitraum;
class TextSource;

struct PeriodSummary {
  int totalKm = 0;       // tenths of a km
  int kmByType[3] = {};  // business, private, home to work
  int firstStartOdometer = 0;
  int endOdometer = 0;
  Date firstDate;
  Date lastDate;
  int businessShare = 0;  // hundredths of a percent
  int privateShare = 0;
  int homeToWorkShare = 0;
  bool lastDateIsToday = false;
  int counted = 0;
  // The days of every trip of the period, struck ones included: what a printout or an export
  // that lists struck trips covers.
  Date firstListedDate;
  Date lastListedDate;
};

class TripLedger {
 public:
  explicit TripLedger(const TextSource& texts) : m_texts(&texts) {}

  // Reads every trip of the file, then sorts and numbers.
  void Load(CVarBase& file);
  // Loading during one scan of the whole file: Clear, Append every trip, then Sort.
  void Clear();

  int Count() const { return static_cast<int>(m_entries.size()); }
  const std::vector<TripEntry>& Entries() const { return m_entries; }
  // An empty entry for an index out of range.
  const TripEntry& At(int index) const;
  int IndexOfId(std::uint32_t id) const;
  const TripEntry& EntryOfId(std::uint32_t id) const;

  bool AnyActive() const { return LastActiveIndex() >= 0; }
  int LastActiveIndex() const;
  const TripEntry& LastActive() const { return At(LastActiveIndex()); }
  std::uint32_t LastActiveId() const { return LastActive().id; }
  // The last active trip before the trip with this id; for id 0 the last active trip.
  const TripEntry& LastActiveBefore(std::uint32_t id) const;
  std::uint32_t PreviousActiveId(std::uint32_t id) const { return LastActiveBefore(id).id; }
  // The first active trip after the trip with this id; 0 for id 0 or none.
  std::uint32_t NextActiveId(std::uint32_t id) const;
  int EndOdometerOfLastActive() const;

  int Append(const CFahrt& trip);
  int Append(CFahrt&& trip);
  // Room for this many entries, so that loading moves none.
  void Reserve(int count);
  int Append(TripEntry entry);
  // Inserts before the entry of `beforeId` (at the front when unknown); returns the position.
  int InsertBefore(std::uint32_t beforeId, const CFahrt& trip);
  void RemoveAt(int index);
  // Replaces the entry with the trip's id by the trip's values (keeping its number).
  void Refresh(const CFahrt& trip);
  void SetStruck(int index, bool struck) {
    if (index >= 0 && index < Count()) m_entries[static_cast<std::size_t>(index)].struck = struck;
  }

  // Orders by start odometer, then id, and renumbers. A ledger that is in order but for its
  // last entry (a command appended one) takes that entry to its place without a full sort.
  void Sort();
  // Gives the per-day numbers anew where entries changed, moved, came or went since the last
  // numbering; the days around them are numbered again, the rest of the ledger is not walked.
  void Renumber();
  struct Repair {
    std::uint32_t id;
    int was;  // the value the trip holds now
    int now;  // the value it gets
    bool operator<(const Repair& o) const { return id < o.id; }
  };
  // Makes every active trip start where the active trip before it ended, in memory and in
  // the file. True when anything changed. Renumber afterwards: the per-day numbers follow
  // the readings.
  // `plan`: OdometerChainRepairs of the ledger as it is, when the caller has it already.
  bool RepairOdometerChain(CVarBase& file, const std::vector<Repair>* plan = nullptr);
  // What RepairOdometerChain would write: the start odometers, by id.
  std::vector<Repair> OdometerChainRepairs() const;
  // Gives every trip to `destination` the symbol, in memory and in the file.
  // `plan`: TripsToGetSymbol of the ledger as it is, when the caller has it already. Trips of a
  // closed year (`seals`) keep their symbol: their stored images are sealed.
  bool PropagateSymbol(const Place& destination, int symbol, CVarBase& file,
                       const std::vector<Repair>* plan = nullptr,
                       const YearSealList* seals = nullptr);
  // The trips PropagateSymbol would give the symbol, with the symbol each holds now.
  std::vector<Repair> TripsToGetSymbol(const Place& destination, int symbol,
                                       const YearSealList* seals = nullptr) const;

  PeriodSummary Summarize(const CZeitraum& period, const Date* today = nullptr) const;

 private:
  // Notes that the entry at `index` changed (or is new) for the next Renumber.
  void MarkChanged(int index);
  // Keeps the noted range on the same entries when one is inserted or removed at `index`.
  void ShiftForInsert(int index);
  void ShiftForRemove(int index);

  const TextSource* m_texts;
  std::vector<TripEntry> m_entries;
  // Positions whose per-day numbers may be stale; empty when m_changedFrom > m_changedTo.
  int m_changedFrom = 0;
  int m_changedTo = -1;
};

}  // namespace odolux
