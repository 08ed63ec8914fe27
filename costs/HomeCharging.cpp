/*
 * Keeps marks that tie a fuel receipt to a home charge with a meter reading in CHeimladung
 * records, and builds home charging statements for a year or a single month. LoadHomeChargingMarks
 * is the reader the other functions rely on; MarkHomeCharging and UnmarkHomeCharging write through
 * the change journal, and StoreHomeCharging chooses between them from the choice before and after
 * an edit. ComputeHomeCharging sums marked receipts of the fuel group by month and prices them;
 * HomeChargingOfYear first resolves the price and returns nothing when there is none.
 */
#include "costs/HomeCharging.h"

#include <unordered_map>

#include "costs/EvaluationSource.h"
#include "costs/TaxComparison.h"
#include "costs/TaxRuleTable.h"
#include "data/CHeimladung.h"
#include "data/JournalledWrite.h"

namespace odolux {

std::vector<HomeChargingMark> LoadHomeChargingMarks(CVarBase& file) {
  std::vector<HomeChargingMark> marks;
  std::unordered_map<std::uint32_t, std::size_t> byReceipt;
  CHeimladung record(file);
  while (record.ReadNext()) {
    const HomeChargingMark mark{record.Id(), record.receiptId, record.meterReading};
    // A later record for the same receipt replaces the earlier one at the earlier position;
    // records A (receipt 7), B (receipt 9) and C (receipt 7) give the marks [C, B].
    const auto [it, added] = byReceipt.emplace(mark.receiptId, marks.size());
    if (added) {
      marks.push_back(mark);
    } else {
      marks[it->second] = mark;
    }
  }
  return marks;
}

bool MarkHomeCharging(CVarBase& file, std::uint32_t receiptId, int meterReading) {
  for (const HomeChargingMark& mark : LoadHomeChargingMarks(file)) {
    if (mark.receiptId != receiptId) continue;
    CHeimladung record(file);
    // If the record cannot be read again, the loop ends and a new record is created below.
    if (!record.ReadById(mark.recordId)) break;
    // An unchanged meter reading writes nothing and counts as success.
    if (record.meterReading == meterReading) return true;
    const CHeimladung before = record;
    record.meterReading = meterReading;
    ChangeJournal journal(file);
    return StoreJournalled(journal, "home-charging", record, &before);
  }
  CHeimladung record(file);
  record.receiptId = receiptId;
  record.meterReading = meterReading;
  ChangeJournal journal(file);
  return StoreJournalled(journal, "home-charging", record, nullptr);
}

bool UnmarkHomeCharging(CVarBase& file, std::uint32_t receiptId) {
  bool ok = true;
  // Every record of the receipt goes, in case a file holds more than one.
  CHeimladung reader(file);
  std::vector<std::uint32_t> ids;
  while (reader.ReadNext()) {
    if (reader.receiptId == receiptId) ids.push_back(reader.Id());
  }
  ChangeJournal journal(file);
  // Succeeds only when every found record was deleted; with no records the counts are both 0, so
  // the result is true.
  ok = DeleteJournalled<CHeimladung>(journal, "home-charging", ids).size() == ids.size();
  return ok;
}

HomeChargingChoice HomeChargingOf(CVarBase& file, std::uint32_t receiptId) {
  for (const HomeChargingMark& mark : LoadHomeChargingMarks(file)) {
    if (mark.receiptId == receiptId) return {true, mark.meterReading};
  }
  return {};
}

bool StoreHomeCharging(CVarBase& file, std::uint32_t receiptId, const HomeChargingChoice& before,
                       const HomeChargingChoice& after) {
  if (receiptId == 0) return false;
  // Nothing is written when a mark stays identical or an unmarked receipt stays unmarked; before
  // {marked, 500} and after {marked, 520} rewrites the mark, while after unmarked removes it.
  if (after.marked ? after == before : !before.marked) return true;
  return after.marked ? MarkHomeCharging(file, receiptId, after.meterReading)
                      : UnmarkHomeCharging(file, receiptId);
}

std::optional<int> HomeChargingPrice(int year, int contractPrice) {
  // A positive contract price takes precedence; otherwise the tax table must have an exact entry
  // for the year with a positive household price.
  if (contractPrice > 0) return contractPrice;
  bool exact = false;
  const TaxYearRule& rule = TaxYearRuleFor(year, &exact);
  if (!exact || rule.householdPricePerKwh <= 0) return std::nullopt;
  return rule.householdPricePerKwh;
}

HomeChargingStatement ComputeHomeCharging(const std::vector<CEreignisItem>& receipts,
                                          std::uint32_t fuelGroupId,
                                          const std::vector<HomeChargingMark>& marks, int year,
                                          int pricePerKwh, bool contractPrice, int month) {
  HomeChargingStatement s;
  s.year = year;
  // A month outside 1..12 is stored as 0 and selects the whole year.
  s.month = month >= 1 && month <= 12 ? month : 0;
  s.pricePerKwh = pricePerKwh;
  s.contractPrice = contractPrice;
  std::unordered_map<std::uint32_t, int> meter;
  for (const HomeChargingMark& m : marks) meter[m.receiptId] = m.meterReading;
  // kWh in hundredths × price in hundredths of a cent = cents × 10,000.
  constexpr std::int64_t kScale = 10000;
  for (const CEreignisItem& r : receipts) {  // the list is sorted by date
    if (r.date.year != year || r.date.IsEmpty() ||
        static_cast<std::uint32_t>(r.groupId) != fuelGroupId ||
        (s.month != 0 && r.date.month != s.month))
      continue;
    const auto found = meter.find(r.id);
    if (found == meter.end()) continue;
    const std::size_t m = static_cast<std::size_t>(r.date.month - 1);
    if (m >= 12) continue;
    s.charges[m] += 1;
    s.kwh[m] += r.quantity;
    s.lines.push_back(
        {r.id, r.date, r.quantity, found->second, MulDivRounded(r.quantity, pricePerKwh, kScale)});
  }
  for (std::size_t m = 0; m < 12; ++m) {
    // The month's amount is priced from its summed kWh, not from the rounded line amounts, so it
    // can differ from their sum by a cent.
    s.amount[m] = MulDivRounded(s.kwh[m], pricePerKwh, kScale);
    s.totalCharges += s.charges[m];
    s.totalKwh += s.kwh[m];
    s.totalAmount += s.amount[m];
  }
  return s;
}

std::optional<HomeChargingStatement> HomeChargingOfYear(const EvaluationSource& source,
                                                        const std::vector<HomeChargingMark>& marks,
                                                        int year, int contractPrice, int month) {
  const std::optional<int> price = HomeChargingPrice(year, contractPrice);
  // Without a price there is no statement at all, not a statement with zero amounts.
  if (!price) return std::nullopt;
  return ComputeHomeCharging(source.receipts, source.fuelGroupId, marks, year, *price,
                             contractPrice > 0, month);
}

}  // namespace odolux
