#include "ledger/TripLedger.h"

#include <algorithm>
#include <new>

#include "common/DateRules.h"
#include "common/Zeitraum.h"
#include "data/CFahrt.h"

namespace odolux {
namespace {

const TripEntry kEmptyEntry{};

// Day comparison of the numbering: a day beyond the month's length counts as its last day.
Date NormalizedDay(const Date& d) {
  Date n = d;
  if (n.month >= 1 && n.month <= 12 && n.year > 0) {
    n.day = std::min(n.day, DaysInMonth(n.month, n.year));
  }
  return n;
}

}  // namespace

void TripLedger::Load(CVarBase& file) {
  m_entries.clear();
  CFahrt trip(file);
  while (trip.ReadNext()) m_entries.push_back(TripEntry::FromRecord(trip, *m_texts));
  Sort();
}

const TripEntry& TripLedger::At(int index) const {
  if (index < 0 || index >= Count()) return kEmptyEntry;
  return m_entries[static_cast<std::size_t>(index)];
}

int TripLedger::IndexOfId(std::uint32_t id) const {
  if (id == 0) return -1;
  // Recent trips are looked up most: search from the end.
  for (int i = Count() - 1; i >= 0; --i) {
    if (m_entries[static_cast<std::size_t>(i)].id == id) return i;
  }
  return -1;
}

const TripEntry& TripLedger::EntryOfId(std::uint32_t id) const { return At(IndexOfId(id)); }

int TripLedger::LastActiveIndex() const {
  for (int i = Count() - 1; i >= 0; --i) {
    if (!m_entries[static_cast<std::size_t>(i)].struck) return i;
  }
  return -1;
}

const TripEntry& TripLedger::LastActiveBefore(std::uint32_t id) const {
  int from = id == 0 ? Count() : IndexOfId(id);
  for (int i = from - 1; i >= 0; --i) {
    if (!m_entries[static_cast<std::size_t>(i)].struck) return m_entries[static_cast<std::size_t>(i)];
  }
  return kEmptyEntry;
}

std::uint32_t TripLedger::NextActiveId(std::uint32_t id) const {
  int at = IndexOfId(id);
  if (at < 0) return 0;
  for (int i = at + 1; i < Count(); ++i) {
    if (!m_entries[static_cast<std::size_t>(i)].struck) return m_entries[static_cast<std::size_t>(i)].id;
  }
  return 0;
}

int TripLedger::EndOdometerOfLastActive() const {
  int i = LastActiveIndex();
  return i < 0 ? 0 : At(i).EndOdometer();
}

int TripLedger::Append(const CFahrt& trip) { return Append(TripEntry::FromRecord(trip, *m_texts)); }

int TripLedger::Append(const TripEntry& entry) {
  try {
    m_entries.push_back(entry);
  } catch (const std::bad_alloc&) {
    return -1;  // the record stays in the file; the next load shows it
  }
  return Count() - 1;
}

int TripLedger::InsertBefore(std::uint32_t beforeId, const CFahrt& trip) {
  int at = std::max(IndexOfId(beforeId), 0);
  m_entries.insert(m_entries.begin() + at, TripEntry::FromRecord(trip, *m_texts));
  return at;
}

void TripLedger::RemoveAt(int index) {
  if (index >= 0 && index < Count()) m_entries.erase(m_entries.begin() + index);
}

void TripLedger::Refresh(const CFahrt& trip) {
  int i = IndexOfId(trip.Id());
  if (i < 0) return;
  int number = m_entries[static_cast<std::size_t>(i)].dayNumber;
  m_entries[static_cast<std::size_t>(i)] = TripEntry::FromRecord(trip, *m_texts);
  m_entries[static_cast<std::size_t>(i)].dayNumber = number;
}

void TripLedger::Sort() {
  std::stable_sort(m_entries.begin(), m_entries.end(), [](const TripEntry& a, const TripEntry& b) {
    if (a.startOdometer != b.startOdometer) return a.startOdometer < b.startOdometer;
    return a.id < b.id;
  });
  Renumber();
}

void TripLedger::Renumber() {
  Date day;
  int odometer = 0;
  int number = 0;
  bool first = true;
  for (TripEntry& e : m_entries) {
    Date d = NormalizedDay(e.startDate);
    if (first || !(d == day)) {
      number = 1;
      day = d;
      odometer = e.startOdometer;
      first = false;
    } else if (e.startOdometer != odometer) {
      ++number;
      odometer = e.startOdometer;
    }
    e.dayNumber = number;
  }
}

bool TripLedger::RepairOdometerChain(CVarBase& file) {
  bool changed = false;
  int running = 0;
  bool started = false;
  for (TripEntry& e : m_entries) {
    if (e.struck) continue;
    if (started && e.startOdometer != running) {
      // The entry follows the file: it changes only when the record could be rewritten.
      CFahrt trip(file);
      if (trip.ReadById(e.id)) {
        trip.startOdometer = running;
        if (trip.Update()) {
          e.startOdometer = running;
          changed = true;
        }
      }
    }
    started = true;
    running = e.EndOdometer();
  }
  return changed;
}

bool TripLedger::PropagateSymbol(const Place& destination, int symbol, CVarBase& file) {
  if (destination.IsEmpty()) return false;
  bool changed = false;
  for (TripEntry& e : m_entries) {
    if (e.destinationSymbol == symbol || !e.destination.SameAs(destination)) continue;
    CFahrt trip(file);
    if (!trip.ReadById(e.id)) continue;
    trip.destinationSymbol = symbol;
    if (!trip.Update()) continue;
    e.destinationSymbol = symbol;
    changed = true;
  }
  return changed;
}

PeriodSummary TripLedger::Summarize(const CZeitraum& period, const Date* today) const {
  PeriodSummary s;
  for (const TripEntry& e : m_entries) {
    if (e.struck || !period.Contains(e.startDate)) continue;
    if (s.counted == 0) s.firstStartOdometer = e.startOdometer;
    ++s.counted;
    s.totalKm += e.distance;
    s.kmByType[e.ClampedType()] += e.distance;
    if (s.firstDate.IsEmpty() || CompareDates(e.startDate, s.firstDate) < 0) s.firstDate = e.startDate;
    const Date& last = e.endDate.IsEmpty() ? e.startDate : e.endDate;
    if (s.lastDate.IsEmpty() || CompareDates(last, s.lastDate) > 0) s.lastDate = last;
  }
  s.endOdometer = s.firstStartOdometer + s.totalKm;
  if (s.totalKm > 0) {
    auto share = [&](int km) {
      return static_cast<int>(static_cast<long long>(km) * 10000 / s.totalKm);
    };
    s.privateShare = share(s.kmByType[1]);
    s.homeToWorkShare = share(s.kmByType[2]);
    s.businessShare = std::clamp(10000 - s.privateShare - s.homeToWorkShare, 0, 10000);
  }
  if (today) s.lastDateIsToday = !s.lastDate.IsEmpty() && s.lastDate == *today;
  return s;
}

}  // namespace odolux
