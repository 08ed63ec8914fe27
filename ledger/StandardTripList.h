#pragma once
// The standard trips the open logbook has learned, in file order, and how they learn from
// trips and share destination symbols.
#include <cstdint>
#include <string>
#include <vector>

#include "data/CStandardFahrt.h"
#include "data/RecordList.h"
#include "ledger/Place.h"

namespace odolux {

class CFahrt;

// A standard trip; `removed` means moved to the deleted standard destinations.
struct CStandardFahrtItem : RecordItem<StandardTripFields> {
  Place Start() const { return Place{startStreet, startPlace}; }
  Place Destination() const { return Place{destinationStreet, destinationPlace}; }
};

// Load reads every standard trip record of the file and remembers the file for the changes
// below.
class CStandardFahrtList
    : public RecordList<CStandardFahrtList, CStandardFahrt, CStandardFahrtItem> {
 public:
  // Positions, -1 when not found. The place lookups compare places ignoring letter case and
  // return the first match in list order.
  int FindByPlaces(const Place& start, const Place& destination) const;
  int FindByDestination(const Place& destination) const;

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
};

// The start and destination cities of the standard trips that are not deleted, each once
// (letter case ignored), sorted ignoring letter case; and the streets they know for one city.
std::vector<std::string> KnownCities(const CStandardFahrtList& list);
std::vector<std::string> KnownStreets(const CStandardFahrtList& list, const std::string& city);

}  // namespace odolux
