#include "costs/ReceiptList.h"

#include <algorithm>
#include <limits>

#include "common/DateRules.h"
#include "data/CEreignis.h"

namespace odolux {

CEreignisItem CEreignisItem::From(const CEreignis& r) {
  CEreignisItem item;
  item.id = r.Id();
  item.groupId = static_cast<std::uint32_t>(r.groupId);
  item.date = r.date;
  item.odometer = r.odometer;
  item.quantity = r.quantity;
  item.amountGross = r.amountGross;
  item.vatRate = r.vatRate;
  item.street = r.street;
  item.place = r.place;
  item.receiptNumber = r.receiptNumber;
  item.note = r.note;
  item.repeatMonths = r.repeatMonths;
  item.occurrences = r.occurrences;
  return item;
}

bool ReceiptBefore(const CEreignisItem& a, const CEreignisItem& b) {
  int byDate = CompareDates(a.date, b.date);
  if (byDate != 0) return byDate < 0;
  return a.odometer < b.odometer;
}

void CEreignisArray::Load(CVarBase& file) {
  m_file = &file;
  Rebuild();
}

void CEreignisArray::Rebuild() {
  m_items.clear();
  if (!m_file) return;
  CEreignis receipt(*m_file);
  while (receipt.ReadNext()) m_items.push_back(CEreignisItem::From(receipt));
  // A merge sort: n log n, and receipts with equal date and odometer keep their file order.
  std::stable_sort(m_items.begin(), m_items.end(), ReceiptBefore);
}

void CEreignisArray::BeginLoad(CVarBase& file) {
  m_file = &file;
  m_items.clear();
}

void CEreignisArray::AddLoaded(const CEreignis& receipt) {
  m_items.push_back(CEreignisItem::From(receipt));
}

void CEreignisArray::FinishLoad() { std::stable_sort(m_items.begin(), m_items.end(), ReceiptBefore); }

void CEreignisArray::Clear() {
  m_items.clear();
}

int CEreignisArray::Add(const CEreignis& receipt) {
  CEreignisItem item = CEreignisItem::From(receipt);
  auto at = std::upper_bound(m_items.begin(), m_items.end(), item, ReceiptBefore);
  at = m_items.insert(at, std::move(item));
  return static_cast<int>(at - m_items.begin());
}

int CEreignisArray::Update(const CEreignis& receipt) {
  int i = IndexOf(receipt.Id());
  if (i < 0) return -1;
  m_items.erase(m_items.begin() + i);
  return Add(receipt);
}

int CEreignisArray::IndexOf(std::uint32_t id) const {
  if (id == 0) return -1;
  for (std::size_t i = 0; i < m_items.size(); ++i) {
    if (m_items[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

const CEreignisItem* CEreignisArray::Find(std::uint32_t id) const {
  int i = IndexOf(id);
  return i < 0 ? nullptr : &m_items[static_cast<std::size_t>(i)];
}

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
