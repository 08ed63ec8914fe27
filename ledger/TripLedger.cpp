#include "ledger/TripLedger.h"

#include <algorithm>
#include <climits>
#include <new>
#include <numeric>
#include <utility>

#include "common/DateRules.h"
#include "common/Zeitraum.h"
#include "data/CFahrt.h"
#include "data/YearSeal.h"
#include "platform/HugePages.h"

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

// Start odometer, then id.
bool OdometerOrder(const TripEntry& a, const TripEntry& b) {
  if (a.startOdometer != b.startOdometer) return a.startOdometer < b.startOdometer;
  return a.id < b.id;
}

}  // namespace

void TripLedger::Load(CVarBase& file) {
  Clear();
  CFahrt trip(file);
  while (trip.ReadNext()) {
    Append(trip);
    // A field the next record cannot read keeps its value: it must be that of a new trip.
    trip.Reset();
  }
  Sort();
}

void TripLedger::Clear() {
  m_entries.clear();
  m_changedFrom = 0;
  m_changedTo = -1;
}

void TripLedger::MarkChanged(int index) {
  if (m_changedFrom > m_changedTo) {
    m_changedFrom = m_changedTo = index;
    return;
  }
  m_changedFrom = std::min(m_changedFrom, index);
  m_changedTo = std::max(m_changedTo, index);
}

void TripLedger::ShiftForInsert(int index) {
  if (m_changedFrom <= m_changedTo) {
    if (m_changedFrom >= index) ++m_changedFrom;
    if (m_changedTo >= index) ++m_changedTo;
  }
  MarkChanged(index);
}

void TripLedger::ShiftForRemove(int index) {
  if (m_changedFrom <= m_changedTo) {
    if (m_changedFrom > index) --m_changedFrom;
    if (m_changedTo > index) --m_changedTo;
  }
  // The entry that moved up into the gap follows another entry now.
  MarkChanged(index);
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

const TripEntry& TripLedger::EntryOfId(std::uint32_t id) const {
  return At(IndexOfId(id));
}

int TripLedger::LastActiveIndex() const {
  for (int i = Count() - 1; i >= 0; --i) {
    if (!m_entries[static_cast<std::size_t>(i)].struck) return i;
  }
  return -1;
}

const TripEntry& TripLedger::LastActiveBefore(std::uint32_t id) const {
  int from = id == 0 ? Count() : IndexOfId(id);
  for (int i = from - 1; i >= 0; --i) {
    if (!m_entries[static_cast<std::size_t>(i)].struck)
      return m_entries[static_cast<std::size_t>(i)];
  }
  return kEmptyEntry;
}

std::uint32_t TripLedger::NextActiveId(std::uint32_t id) const {
  int at = IndexOfId(id);
  if (at < 0) return 0;
  for (int i = at + 1; i < Count(); ++i) {
    if (!m_entries[static_cast<std::size_t>(i)].struck)
      return m_entries[static_cast<std::size_t>(i)].id;
  }
  return 0;
}

int TripLedger::EndOdometerOfLastActive() const {
  int i = LastActiveIndex();
  return i < 0 ? 0 : At(i).EndOdometer();
}

int TripLedger::Append(const CFahrt& trip) {
  return Append(TripEntry::FromRecord(trip, *m_texts));
}

int TripLedger::Append(CFahrt&& trip) {
  // Filled where it stays: a filled entry moved in would pass over its memory twice.
  try {
    m_entries.emplace_back();
  } catch (const std::bad_alloc&) {
    return -1;  // the record stays in the file; the next load shows it
  }
  m_entries.back().TakeFrom(std::move(trip), *m_texts);
  MarkChanged(Count() - 1);
  return Count() - 1;
}

void TripLedger::Reserve(int count) {
  try {
    const TripEntry* before = m_entries.data();
    m_entries.reserve(static_cast<std::size_t>(std::max(count, 0)));
    // The new room is untouched yet: loading fills it at once.
    if (m_entries.data() != before) {
      platform::AdviseHugePages(m_entries.data(), m_entries.capacity() * sizeof(TripEntry));
    }
  } catch (const std::bad_alloc&) {
    // Loading still works, growing the array as it goes.
  } catch (const std::length_error&) {
  }
}

int TripLedger::Append(TripEntry entry) {
  try {
    m_entries.push_back(std::move(entry));
  } catch (const std::bad_alloc&) {
    return -1;  // the record stays in the file; the next load shows it
  }
  MarkChanged(Count() - 1);
  return Count() - 1;
}

int TripLedger::InsertBefore(std::uint32_t beforeId, const CFahrt& trip) {
  int at = std::max(IndexOfId(beforeId), 0);
  m_entries.insert(m_entries.begin() + at, TripEntry::FromRecord(trip, *m_texts));
  ShiftForInsert(at);
  return at;
}

void TripLedger::RemoveAt(int index) {
  if (index < 0 || index >= Count()) return;
  m_entries.erase(m_entries.begin() + index);
  ShiftForRemove(index);
}

void TripLedger::Refresh(const CFahrt& trip) {
  int i = IndexOfId(trip.Id());
  if (i < 0) return;
  int number = m_entries[static_cast<std::size_t>(i)].dayNumber;
  m_entries[static_cast<std::size_t>(i)] = TripEntry::FromRecord(trip, *m_texts);
  m_entries[static_cast<std::size_t>(i)].dayNumber = number;
  MarkChanged(i);
}

void TripLedger::Sort() {
  const int n = Count();
  if (n > 1 && std::is_sorted(m_entries.begin(), m_entries.end() - 1, OdometerOrder)) {
    // In order but perhaps the last entry: moving it to its place gives what a stable sort
    // would.
    auto last = m_entries.end() - 1;
    auto place = std::upper_bound(m_entries.begin(), last, *last, OdometerOrder);
    if (place != last) {
      const int at = static_cast<int>(place - m_entries.begin());
      // One move per entry behind the place (a rotation would swap each one).
      TripEntry moved = std::move(*last);
      std::move_backward(place, last, m_entries.end());
      *place = std::move(moved);
      // Positions from `at` moved up by one; the last entry went to `at`.
      if (m_changedFrom > m_changedTo) {
        m_changedFrom = m_changedTo = at;
      } else {
        int to = m_changedTo;
        if (to == n - 1) {
          to = m_changedFrom == n - 1 ? at : n - 1;
        } else if (to >= at) {
          to = to + 1;
        }
        m_changedFrom = std::min(m_changedFrom, at);
        m_changedTo = std::max(to, at);
      }
    }
  } else if (n > 1) {
    // Sorting positions and moving every entry once is cheaper than moving entries around.
    std::vector<std::uint32_t> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) {
      return OdometerOrder(m_entries[a], m_entries[b]);
    });
    // Position j receives the entry that was at order[j]; follow each cycle once.
    for (std::size_t i = 0; i < order.size(); ++i) {
      if (order[i] == i) continue;
      TripEntry held = std::move(m_entries[i]);
      std::size_t j = i;
      for (;;) {
        std::size_t from = order[j];
        order[j] = static_cast<std::uint32_t>(j);
        if (from == i) {
          m_entries[j] = std::move(held);
          break;
        }
        m_entries[j] = std::move(m_entries[from]);
        j = from;
      }
    }
    m_changedFrom = 0;
    m_changedTo = n - 1;
  }
  Renumber();
}

void TripLedger::Renumber() {
  if (m_changedFrom > m_changedTo) return;
  const int n = Count();
  const int from = std::max(m_changedFrom, 0);
  // Everything the numbering carries from one entry to the next is that entry's day, number
  // and start odometer: the walk can start behind any correctly numbered entry.
  Date day;
  int odometer = 0;
  int number = 0;
  if (from > 0 && from <= n) {
    const TripEntry& before = m_entries[static_cast<std::size_t>(from - 1)];
    day = NormalizedDay(before.startDate);
    odometer = before.startOdometer;
    number = before.dayNumber;
  }
  for (int k = from; k < n; ++k) {
    TripEntry& e = m_entries[static_cast<std::size_t>(k)];
    Date d = NormalizedDay(e.startDate);
    if (k == 0 || !(d == day)) {
      number = 1;
      day = d;
      odometer = e.startOdometer;
    } else if (e.startOdometer != odometer) {
      ++number;
      odometer = e.startOdometer;
    }
    // Behind the changed entries an unchanged entry that keeps its number carries the same
    // state as before, so every later number stands.
    if (k > m_changedTo && e.dayNumber == number) break;
    e.dayNumber = number;
  }
  m_changedFrom = 0;
  m_changedTo = -1;
}

namespace {

// A rewrite of many trips that changes one field: the new value of each trip by id.
struct TripRewrite {
  std::vector<std::pair<std::uint32_t, int>> values;  // (id, value), sorted by id

  const int* ValueOf(std::uint32_t id) const {
    auto it = std::lower_bound(values.begin(), values.end(), std::make_pair(id, INT_MIN));
    return it != values.end() && it->first == id ? &it->second : nullptr;
  }
  // Rewrites the trips in one batch (records lying together in the file are read and written
  // together); returns the ids stored, sorted.
  std::vector<std::uint32_t> Store(CVarBase& file, int CFahrt::*field) {
    std::sort(values.begin(), values.end());
    std::vector<std::uint32_t> ids, stored;
    ids.reserve(values.size());
    for (const auto& v : values) ids.push_back(v.first);
    CFahrt trip(file);
    file.RewriteRecords(
        ids, trip,
        [&](CVarData& record) {
          const int* value = ValueOf(record.Id());
          if (!value) return false;
          static_cast<CFahrt&>(record).*field = *value;
          return true;
        },
        &stored);
    std::sort(stored.begin(), stored.end());
    return stored;
  }
};

bool Stored(const std::vector<std::uint32_t>& stored, std::uint32_t id) {
  return std::binary_search(stored.begin(), stored.end(), id);
}

}  // namespace

std::vector<TripLedger::Repair> TripLedger::OdometerChainRepairs() const {
  std::vector<Repair> values;
  int running = 0;
  bool started = false;
  for (const TripEntry& e : m_entries) {
    if (e.struck) continue;
    int start = e.startOdometer;
    if (started && start != running) {
      values.push_back({e.id, start, running});
      start = running;
    }
    started = true;
    running = start + e.distance;
  }
  std::sort(values.begin(), values.end());
  return values;
}

bool TripLedger::RepairOdometerChain(CVarBase& file, const std::vector<Repair>* plan) {
  TripRewrite rewrite;
  const std::vector<Repair> own = plan ? std::vector<Repair>{} : OdometerChainRepairs();
  for (const Repair& r : plan ? *plan : own) rewrite.values.emplace_back(r.id, r.now);
  if (rewrite.values.empty()) return false;
  const std::vector<std::uint32_t> stored = rewrite.Store(file, &CFahrt::startOdometer);
  // The entries follow the file: an entry changes only when its record was rewritten.
  bool changed = false;
  for (int i = 0; i < Count(); ++i) {
    TripEntry& e = m_entries[static_cast<std::size_t>(i)];
    if (e.struck || !Stored(stored, e.id)) continue;
    e.startOdometer = *rewrite.ValueOf(e.id);
    MarkChanged(i);
    changed = true;
  }
  return changed;
}

std::vector<TripLedger::Repair> TripLedger::TripsToGetSymbol(const Place& destination, int symbol,
                                                             const YearSealList* seals) const {
  std::vector<Repair> trips;
  if (destination.IsEmpty()) return trips;
  const PlaceKey key = destination.Key();
  for (const TripEntry& e : m_entries) {
    if (e.destinationSymbol == symbol || !(e.destinationKey == key)) continue;
    if (seals && seals->ClosedYearOf(e.startDate)) continue;
    trips.push_back({e.id, e.destinationSymbol, symbol});
  }
  return trips;
}

bool TripLedger::PropagateSymbol(const Place& destination, int symbol, CVarBase& file,
                                 const std::vector<Repair>* plan, const YearSealList* seals) {
  if (destination.IsEmpty()) return false;
  const PlaceKey key = destination.Key();
  TripRewrite rewrite;
  const std::vector<Repair> own =
      plan ? std::vector<Repair>{} : TripsToGetSymbol(destination, symbol, seals);
  for (const Repair& r : plan ? *plan : own) rewrite.values.emplace_back(r.id, symbol);
  if (rewrite.values.empty()) return false;
  const std::vector<std::uint32_t> stored = rewrite.Store(file, &CFahrt::destinationSymbol);
  for (TripEntry& e : m_entries) {
    if (Stored(stored, e.id) && e.destinationKey == key) e.destinationSymbol = symbol;
  }
  return !stored.empty();
}

PeriodSummary TripLedger::Summarize(const CZeitraum& period, const Date* today) const {
  PeriodSummary s;
  for (const TripEntry& e : m_entries) {
    if (!period.Contains(e.startDate)) continue;
    const Date& end = e.endDate.IsEmpty() ? e.startDate : e.endDate;
    if (s.firstListedDate.IsEmpty() || CompareDates(e.startDate, s.firstListedDate) < 0)
      s.firstListedDate = e.startDate;
    if (s.lastListedDate.IsEmpty() || CompareDates(end, s.lastListedDate) > 0)
      s.lastListedDate = end;
    if (e.struck) continue;
    if (s.counted == 0) s.firstStartOdometer = e.startOdometer;
    ++s.counted;
    s.totalKm += e.distance;
    s.kmByType[e.ClampedType()] += e.distance;
    if (s.firstDate.IsEmpty() || CompareDates(e.startDate, s.firstDate) < 0)
      s.firstDate = e.startDate;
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
