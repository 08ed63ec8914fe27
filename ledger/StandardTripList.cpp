/*
 * Keeps the in-memory list of standard trips in step with their records in the logbook file.
 * Writes go to the file first and reach the list only when they succeed. The known cities and
 * streets for suggestions come from the entries not marked removed, with case duplicates dropped
 * and sorted ignoring case.
 */
#include "ledger/StandardTripList.h"

#include <algorithm>
#include <set>

#include "common/TextCase.h"
#include "data/CFahrt.h"
#include "data/CStandardFahrt.h"
#include "ledger/TripEntry.h"

namespace odolux {

// Returns the index of the first item whose four place fields equal the given ones ignoring case,
// or -1.
int CStandardFahrtList::FindByPlaces(const Place& start, const Place& destination) const {
  // The fields are compared where they are: the list is searched once for every trip stored.
  for (std::size_t i = 0; i < m_items.size(); ++i) {
    const CStandardFahrtItem& t = m_items[i];
    if (EqualsIgnoreCase(t.destinationPlace, destination.city) &&
        EqualsIgnoreCase(t.destinationStreet, destination.street) &&
        EqualsIgnoreCase(t.startPlace, start.city) &&
        EqualsIgnoreCase(t.startStreet, start.street)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int CStandardFahrtList::FindByDestination(const Place& destination) const {
  for (std::size_t i = 0; i < m_items.size(); ++i) {
    if (m_items[i].Destination().SameAs(destination)) return static_cast<int>(i);
  }
  return -1;
}

// An item with the record's id is replaced where it stands and keeps its index. Otherwise the item
// goes to the end, and its new index is returned.
int CStandardFahrtList::Put(const CStandardFahrt& record) {
  int i = IndexOf(record.Id());
  if (i >= 0) {
    m_items[static_cast<std::size_t>(i)] = ItemOf(record);
    return i;
  }
  m_items.push_back(ItemOf(record));
  return Count() - 1;
}

bool CStandardFahrtList::Remove(std::uint32_t id) {
  int i = IndexOf(id);
  if (i < 0) return false;
  m_items.erase(m_items.begin() + i);
  return true;
}

// A trip with the same start and destination updates that standard trip's record. Otherwise a new
// record is appended. Nothing is learned without a file.
bool CStandardFahrtList::LearnTrip(const CFahrt& trip) {
  // A private trip without details holds nothing worth proposing again.
  if (!m_file || IsPrivateTripWithoutDetails(trip)) return false;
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
  // Id 0 marks a record to be appended, which covers both an unmatched trip and a stale entry.
  const bool written = record.Id() != 0 ? record.Update() : record.Append(true);
  if (!written) return false;
  // The stale entry is removed only after the write succeeded, so a failed write leaves the list
  // as it was.
  if (staleId != 0) Remove(staleId);
  Put(record);
  return true;
}

// Items that already carry the symbol are skipped. An item's symbol changes in the list only after
// its record was updated.
bool CStandardFahrtList::PropagateSymbol(const Place& destination, int symbol) {
  if (!m_file || destination.IsEmpty()) return false;
  bool changed = false;
  for (CStandardFahrtItem& item : m_items) {
    if (item.destinationSymbol == symbol || !item.Destination().SameAs(destination)) continue;
    CStandardFahrt record(*m_file);
    if (!record.ReadById(item.id)) continue;
    record.destinationSymbol = symbol;
    if (!record.Update()) continue;
    item.destinationSymbol = symbol;
    changed = true;
  }
  return changed;
}

namespace {

void AddKnown(std::vector<std::string>& list, std::set<std::string>& seen, const std::string& t) {
  // The first spelling of a name is kept, and later ones differing only in case are dropped.
  if (!t.empty() && seen.insert(FoldCase(t)).second) list.push_back(t);
}

void SortKnown(std::vector<std::string>& list) {
  std::stable_sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
    return FoldCase(a) < FoldCase(b);
  });
}

}  // namespace

std::vector<std::string> KnownCities(const CStandardFahrtList& list) {
  std::vector<std::string> out;
  std::set<std::string> seen;
  for (const CStandardFahrtItem& s : list.Items()) {
    if (s.removed) continue;
    AddKnown(out, seen, s.startPlace);
    AddKnown(out, seen, s.destinationPlace);
  }
  SortKnown(out);
  return out;
}

std::vector<std::string> KnownStreets(const CStandardFahrtList& list, const std::string& city) {
  std::vector<std::string> out;
  std::set<std::string> seen;
  for (const CStandardFahrtItem& s : list.Items()) {
    if (s.removed) continue;
    // Each side's street is taken only when that side's city matches, so a start street never
    // comes in through a matching destination city.
    if (EqualsIgnoreCase(s.startPlace, city)) AddKnown(out, seen, s.startStreet);
    if (EqualsIgnoreCase(s.destinationPlace, city)) AddKnown(out, seen, s.destinationStreet);
  }
  SortKnown(out);
  return out;
}

}  // namespace odolux
