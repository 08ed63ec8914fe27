#include "ledger/StandardTripList.h"

#include "data/CFahrt.h"
#include "data/CStandardFahrt.h"

namespace odolux {
namespace {

// A private trip with an empty purpose and no addresses: nothing worth proposing again.
bool TeachesNothing(const CFahrt& trip) {
  return trip.tripType == CFahrt::kPrivate && trip.purpose.empty() && trip.startStreet.empty() &&
         trip.startPlace.empty() && trip.destinationStreet.empty() && trip.destinationPlace.empty();
}

}  // namespace

CStandardFahrtItem CStandardFahrtItem::From(const CStandardFahrt& r) {
  CStandardFahrtItem item;
  item.id = r.Id();
  item.start = Place{r.startStreet, r.startPlace};
  item.destination = Place{r.destinationStreet, r.destinationPlace};
  item.symbol = r.destinationSymbol;
  item.route = r.route;
  item.purpose = r.purpose;
  item.note = r.note;
  item.distance = r.distance;
  item.removed = r.removed;
  item.homeToWork = r.homeToWork;
  return item;
}

void CStandardFahrtItem::CopyTo(CStandardFahrt& r) const {
  r.startStreet = start.street;
  r.startPlace = start.city;
  r.destinationStreet = destination.street;
  r.destinationPlace = destination.city;
  r.destinationSymbol = symbol;
  r.route = route;
  r.purpose = purpose;
  r.note = note;
  r.distance = distance;
  r.removed = removed;
  r.homeToWork = homeToWork;
}

void CStandardFahrtList::Load(CVarBase& file) {
  m_file = &file;
  m_items.clear();
  CStandardFahrt record(file);
  while (record.ReadNext()) m_items.push_back(CStandardFahrtItem::From(record));
}

void CStandardFahrtList::BeginLoad(CVarBase& file) {
  m_file = &file;
  m_items.clear();
}

void CStandardFahrtList::AddLoaded(const CStandardFahrt& record) {
  m_items.push_back(CStandardFahrtItem::From(record));
}

void CStandardFahrtList::Clear() {
  m_items.clear();
}

int CStandardFahrtList::IndexOf(std::uint32_t id) const {
  if (id == 0) return -1;
  for (std::size_t i = 0; i < m_items.size(); ++i) {
    if (m_items[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

int CStandardFahrtList::FindByPlaces(const Place& start, const Place& destination) const {
  for (std::size_t i = 0; i < m_items.size(); ++i) {
    if (m_items[i].start.SameAs(start) && m_items[i].destination.SameAs(destination)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int CStandardFahrtList::FindByDestination(const Place& destination) const {
  for (std::size_t i = 0; i < m_items.size(); ++i) {
    if (m_items[i].destination.SameAs(destination)) return static_cast<int>(i);
  }
  return -1;
}

const CStandardFahrtItem* CStandardFahrtList::Find(std::uint32_t id) const {
  int i = IndexOf(id);
  return i < 0 ? nullptr : &m_items[static_cast<std::size_t>(i)];
}

int CStandardFahrtList::Put(const CStandardFahrt& record) {
  int i = IndexOf(record.Id());
  if (i >= 0) {
    m_items[static_cast<std::size_t>(i)] = CStandardFahrtItem::From(record);
    return i;
  }
  m_items.push_back(CStandardFahrtItem::From(record));
  return Count() - 1;
}

bool CStandardFahrtList::Remove(std::uint32_t id) {
  int i = IndexOf(id);
  if (i < 0) return false;
  m_items.erase(m_items.begin() + i);
  return true;
}

bool CStandardFahrtList::LearnTrip(const CFahrt& trip) {
  if (!m_file || TeachesNothing(trip)) return false;
  const Place start{trip.startStreet, trip.startPlace};
  const Place destination{trip.destinationStreet, trip.destinationPlace};
  CStandardFahrt record(*m_file);
  std::uint32_t staleId = 0;
  if (int i = FindByPlaces(start, destination); i >= 0) {
    std::uint32_t id = m_items[static_cast<std::size_t>(i)].id;
    if (!record.ReadById(id)) {
      // Gone from the file (another instance deleted it): learn into a new record and let
      // it take the stale entry's place, so the list holds no trip twice.
      record.Reset();
      record.SetId(0);
      staleId = id;
    }
  }
  record.startStreet = trip.startStreet;
  record.startPlace = trip.startPlace;
  record.destinationStreet = trip.destinationStreet;
  record.destinationPlace = trip.destinationPlace;
  record.route = trip.route;
  record.purpose = trip.purpose;
  record.note = trip.note;
  record.distance = trip.distance;
  record.destinationSymbol = trip.destinationSymbol;
  record.homeToWork = trip.tripType == CFahrt::kHomeToWork;
  const bool written = record.Id() != 0 ? record.Update() : record.Append(true);
  if (!written) return false;
  if (staleId != 0) Remove(staleId);
  Put(record);
  return true;
}

bool CStandardFahrtList::PropagateSymbol(const Place& destination, int symbol) {
  if (!m_file || destination.IsEmpty()) return false;
  bool changed = false;
  for (CStandardFahrtItem& item : m_items) {
    if (item.symbol == symbol || !item.destination.SameAs(destination)) continue;
    CStandardFahrt record(*m_file);
    if (!record.ReadById(item.id)) continue;
    record.destinationSymbol = symbol;
    if (!record.Update()) continue;
    item.symbol = symbol;
    changed = true;
  }
  return changed;
}

}  // namespace odolux
