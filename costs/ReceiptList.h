#pragma once
// The receipts of the open logbook, sorted by date and, within a date, by odometer.
#include <cstdint>
#include <string>
#include <vector>

#include "common/DateTime.h"

namespace odolux {

class CEreignis;
class CVarBase;

struct CEreignisItem {
  std::uint32_t id = 0;
  std::uint32_t groupId = 0;
  Date date;
  int odometer = 0;
  int quantity = 0;
  int amountGross = 0;
  int vatRate = 0;
  std::string street;
  std::string place;
  std::string receiptNumber;
  std::string note;
  int repeatMonths = 0;
  int occurrences = 1;

  static CEreignisItem From(const CEreignis& receipt);
};

// True when a belongs before b: earlier date, or the same date and a lower odometer.
bool ReceiptBefore(const CEreignisItem& a, const CEreignisItem& b);

class CEreignisArray {
 public:
  // Reads every receipt of the file and sorts them (stable: equal keys keep file order).
  void Load(CVarBase& file);
  void Rebuild();
  // Loading during one scan of the whole file: begin, add every receipt, finish (sorts).
  void BeginLoad(CVarBase& file);
  void AddLoaded(const CEreignis& receipt);
  void FinishLoad();
  void Clear();

  // Inserts behind every item with the same date and an equal or lower odometer; returns
  // the position.
  int Add(const CEreignis& receipt);
  // Replaces the item with the receipt's id and moves it to where its date and odometer now
  // belong; returns the new position, -1 when there is no such item.
  int Update(const CEreignis& receipt);
  int IndexOf(std::uint32_t id) const;
  const CEreignisItem* Find(std::uint32_t id) const;

  // The largest receipt number (read as a number) of the other receipts plus one, at least 1.
  long long NextFreeReceiptNumber(std::uint32_t exceptId) const;
  // True when a receipt other than exceptId has a receipt number of this value.
  bool ReceiptNumberInUse(long long value, std::uint32_t exceptId) const;

  const std::vector<CEreignisItem>& Items() const { return m_items; }
  int Count() const { return static_cast<int>(m_items.size()); }

 private:
  CVarBase* m_file = nullptr;
  std::vector<CEreignisItem> m_items;
};

// The value of a receipt number: a decimal read of its leading digits (after blanks and a
// sign); a text without leading digits is 0. Values beyond the range of long long saturate.
long long ReceiptNumberValue(const std::string& text);

}  // namespace odolux
