/*
 * Keeps the logbook's receipts ordered by ReceiptBefore. FinishLoad sorts once after a bulk load,
 * Add inserts at the matching position so no re-sort is needed, and Update removes an item and
 * adds it again. Receipt numbers are text; ReceiptNumberValue reads them as numbers for the
 * next-free and in-use checks.
 */
#include "costs/ReceiptList.h"

#include <algorithm>
#include <limits>

#include "common/DateRules.h"

namespace odolux {

// Receipts with equal date and odometer compare false both ways, so they count as equal keys.
bool ReceiptBefore(const CEreignisItem& a, const CEreignisItem& b) {
  int byDate = CompareDates(a.date, b.date);
  if (byDate != 0) return byDate < 0;
  return a.odometer < b.odometer;
}

void CEreignisArray::FinishLoad() {
  // A merge sort: n log n, and receipts with equal date and odometer keep their file order.
  std::stable_sort(m_items.begin(), m_items.end(), ReceiptBefore);
}

int CEreignisArray::Add(const CEreignis& receipt) {
  CEreignisItem item = ItemOf(receipt);
  // upper_bound requires the list to be sorted already, and it lands behind every equal key. A new
  // receipt therefore sits where a stable sort of the file would put it.
  auto at = std::upper_bound(m_items.begin(), m_items.end(), item, ReceiptBefore);
  at = m_items.insert(at, std::move(item));
  return static_cast<int>(at - m_items.begin());
}

// When the id is not in the list, nothing is removed or added.
int CEreignisArray::Update(const CEreignis& receipt) {
  int i = IndexOf(receipt.Id());
  if (i < 0) return -1;
  m_items.erase(m_items.begin() + i);
  return Add(receipt);
}

// Numbers below 1, including texts without digits (read as 0) and negative numbers, never lower
// the result below 1. A value of kMax saturates instead of overflowing. Numbers "7", "12a" and "x"
// give 13.
long long CEreignisArray::NextFreeReceiptNumber(std::uint32_t exceptId) const {
  constexpr long long kMax = std::numeric_limits<long long>::max();
  long long next = 1;
  for (const CEreignisItem& item : m_items) {
    if (item.id == exceptId) continue;
    long long v = ReceiptNumberValue(item.receiptNumber);
    if (v >= next) next = v < kMax ? v + 1 : kMax;
  }
  return next;
}

bool CEreignisArray::ReceiptNumberInUse(long long value, std::uint32_t exceptId) const {
  for (const CEreignisItem& item : m_items) {
    if (item.id != exceptId && ReceiptNumberValue(item.receiptNumber) == value) return true;
  }
  return false;
}

// Skips leading blanks and tabs, reads one optional sign, then digits up to the first non-digit,
// so " -42x" reads as -42. The digit check saturates at kMax before value × 10 + digit could
// overflow.
long long ReceiptNumberValue(const std::string& text) {
  constexpr long long kMax = std::numeric_limits<long long>::max();
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    int digit = text[i] - '0';
    value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
  }
  return negative ? -value : value;
}

}  // namespace odolux
