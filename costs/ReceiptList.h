#pragma once
// The receipts of the open logbook, sorted by date and, within a date, by odometer.
#include <cstdint>
#include <string>
#include <vector>

#include "data/CEreignis.h"
#include "data/RecordList.h"

namespace odolux {

struct CEreignisItem : RecordItem<ReceiptFields> {};

// True when a belongs before b: earlier date, or the same date and a lower odometer.
bool ReceiptBefore(const CEreignisItem& a, const CEreignisItem& b);

// Load and Rebuild read every receipt of the file and sort them (stable: equal keys keep
// file order); so does a load during one scan of the whole file (BeginLoad, AddLoaded,
// FinishLoad).
class CEreignisArray : public RecordList<CEreignisArray, CEreignis, CEreignisItem> {
 public:
  void FinishLoad();

  // Inserts behind every item with the same date and an equal or lower odometer; returns
  // the position.
  int Add(const CEreignis& receipt);
  // Replaces the item with the receipt's id and moves it to where its date and odometer now
  // belong; returns the new position, -1 when there is no such item.
  int Update(const CEreignis& receipt);

  // The largest receipt number (read as a number) of the other receipts plus one, at least 1.
  long long NextFreeReceiptNumber(std::uint32_t exceptId) const;
  // True when a receipt other than exceptId has a receipt number of this value.
  bool ReceiptNumberInUse(long long value, std::uint32_t exceptId) const;
};

// The value of a receipt number: a decimal read of its leading digits (after blanks and a
// sign); a text without leading digits is 0. Values beyond the range of long long saturate.
long long ReceiptNumberValue(const std::string& text);

}  // namespace odolux
