#pragma once
// The standard trips the open logbook has learned, in file order, and how they learn from
// trips and share destination symbols.
#include <cstdint>
#include <string>
#include <vector>

#include "ledger/Place.h"

namespace odolux {

class CFahrt;
class CStandardFahrt;
class CVarBase;

struct CStandardFahrtItem {
  std::uint32_t id = 0;
  Place start;
  Place destination;
  int symbol = -1;
  std::string route;
  std::string purpose;
  std::string note;
  int distance = 0;
  bool removed = false;  // moved to the deleted standard destinations
  bool homeToWork = false;

  static CStandardFahrtItem From(const CStandardFahrt& record);
  // Copies every field but the id into a record.
  void CopyTo(CStandardFahrt& record) const;
};

class CStandardFahrtList {
 public:
  // Reads every standard trip record of the file; remembers the file for the changes below.
  void Load(CVarBase& file);
  // Loading during one scan of the whole file.
  void BeginLoad(CVarBase& file);
  void AddLoaded(const CStandardFahrt& record);
  void Clear();

  // Positions, -1 when not found. The place lookups compare places ignoring letter case and
  // return the first match in list order.
  int IndexOf(std::uint32_t id) const;
  int FindByPlaces(const Place& start, const Place& destination) const;
  int FindByDestination(const Place& destination) const;
  const CStandardFahrtItem* Find(std::uint32_t id) const;

  // Replaces the entry with the record's id, or appends one; returns its position.
  int Put(const CStandardFahrt& record);
  bool Remove(std::uint32_t id);

  // Learns a confirmed trip: the standard trip with the same start and destination takes the
  // trip's route, purpose, note, distance, symbol and home-to-work flag (a deleted one stays
  // deleted), or a new one is stored. A private trip without details teaches nothing. True
  // when a record was written. The caller's command syncs the file.
  bool LearnTrip(const CFahrt& trip);

  // Gives every standard trip to the destination the symbol; true when any changed.
  bool PropagateSymbol(const Place& destination, int symbol);

  const std::vector<CStandardFahrtItem>& Items() const { return m_items; }
  int Count() const { return static_cast<int>(m_items.size()); }
  CVarBase* File() const { return m_file; }

 private:
  CVarBase* m_file = nullptr;
  std::vector<CStandardFahrtItem> m_items;
};

}  // namespace odolux
