#pragma once
// The read-only view of one trip ("Fahrt anzeigen"): its text blocks and its cost entries.
#include <string>
#include <vector>

namespace odolux {

class CEreignisArray;
class CFahrt;
class TextSource;
struct TripEntry;

struct TripShowBlocks {
  std::string date;
  std::string start;
  std::string distance;
  std::string destination;
  std::string purpose;
};

struct TripShowFormats {
  char decimalSymbol = ',';
  int dateFormat = 0;
  int language = 0;
};

TripShowBlocks BuildTripShowBlocks(const CFahrt& trip, const TextSource& texts,
                                   const TripShowFormats& formats);

// "2h 5m" or "5 Minuten" from texts 335 and 334; "" for no duration.
std::string DurationText(int minutes, const TextSource& texts);

// Positions of the cost entries whose odometer lies after the trip's start and not after its
// end; none for a struck trip.
std::vector<int> CostEntriesOfTrip(const CEreignisArray& receipts, const TripEntry& trip);

}  // namespace odolux
