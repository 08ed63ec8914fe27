/*
 * Holds an editable copy of a receipt plus the references of its context, and keeps the dialog's
 * fields consistent. Only the gross amount is stored. Net comes from NetFromGross and VAT is the
 * difference, while typing a net or VAT amount computes the gross back through ScaleRounded. The
 * chosen group decides via SetGroup and IsFuel which fields Shown reports. Place suggestions come
 * from the standard trips, the trips of the day from the ledger, and Confirm hands the final
 * checks to CheckReceiptOk.
 */
#include "costs/ReceiptForm.h"

#include <algorithm>
#include <set>

#include "common/Amount.h"
#include "common/DateFormat.h"
#include "common/KmFormat.h"
#include "common/TextFormat.h"
#include "common/TextSource.h"
#include "costs/CostMessages.h"
#include "costs/EvaluationSource.h"
#include "costs/GroupCache.h"
#include "costs/ReceiptList.h"
#include "ledger/StandardTripList.h"
#include "ledger/TripEntryMessages.h"
#include "ledger/TripLedger.h"

namespace odolux {
namespace {

// Used whenever the group's symbol is negative.
constexpr int kDefaultSymbol = 7;

// Skips empty strings and strings already seen, and keeps the order in which each string first
// appears.
void AddUnique(std::vector<std::string>& out, std::set<std::string>& seen, const std::string& s) {
  if (!s.empty() && seen.insert(s).second) out.push_back(s);
}

// A trip without an end date counts on its start date.
Date DayOf(const TripEntry& trip) {
  return trip.endDate.IsEmpty() ? trip.startDate : trip.endDate;
}

}  // namespace

// A divisor of 0 returns the amount unscaled. Both branches round half away from zero because the
// division truncates toward zero. Example: 999 × 11900 = 11888100, plus 5000 = 11893100, divided
// by 10000 gives 1189. For −999 the product minus 5000 gives −1189.
std::int64_t ScaleRounded(std::int64_t cents, std::int64_t factor, std::int64_t divisor) {
  if (divisor == 0) return cents;
  const std::int64_t product = cents * factor;
  const std::int64_t half = divisor / 2;
  return product >= 0 ? (product + half) / divisor : (product - half) / divisor;
}

ReceiptForm::ReceiptForm(const CEreignis& receipt, ReceiptFormContext context, bool fuelEntry,
                         bool tripsOfDay)
    : m_receipt(receipt), c(std::move(context)), m_fuelEntry(fuelEntry), m_tripsOfDay(tripsOfDay) {}

std::int64_t ReceiptForm::Net() const {
  return NetFromGross(m_receipt.amountGross, m_receipt.vatRate);
}

// Because VAT is taken as the difference, net plus VAT always equals the gross.
std::int64_t ReceiptForm::Vat() const {
  return m_receipt.amountGross - Net();
}

namespace {
// The gross field holds an int, so the 64-bit result is clamped to ±2,000,000,000 before it is
// narrowed.
int ClampedCents(std::int64_t cents) {
  return static_cast<int>(std::clamp<std::int64_t>(cents, -2000000000, 2000000000));
}
}  // namespace

void ReceiptForm::EnterGross(std::int64_t cents) {
  m_receipt.amountGross = ClampedCents(cents);
}

void ReceiptForm::EnterNet(std::int64_t cents) {
  // The rate is in hundredths of a percent: gross = net × (10000 + rate) / 10000. A net of 999 at
  // rate 1900 (19 %) gives a gross of 1189.
  m_receipt.amountGross = ClampedCents(ScaleRounded(cents, 10000 + m_receipt.vatRate, 10000));
}

// Here gross = VAT × (10000 + rate) / rate. A VAT of 190 at rate 1900 gives 2261950 / 1900, which
// truncates to 1190. A rate of 0 or below would divide by zero or by a negative, so the entry is
// ignored.
void ReceiptForm::EnterVat(std::int64_t cents) {
  if (m_receipt.vatRate <= 0) return;
  m_receipt.amountGross =
      ClampedCents(ScaleRounded(cents, 10000 + m_receipt.vatRate, m_receipt.vatRate));
}

// The rate is limited to 0 to 100000 hundredths. Because the gross is kept, net and VAT shift with
// the new rate.
void ReceiptForm::EnterRate(int hundredths) {
  m_receipt.vatRate = std::clamp(hundredths, 0, 100000);
}

// The choice is ignored in two cases: a fuel receipt in the fuel view, and an id for which Get
// yields a group with id 0. A fuel group does not repeat, so a switch to it resets the repetition
// to a one-off with a count of 1.
void ReceiptForm::ChooseGroup(std::uint32_t id) {
  if (m_fuelEntry && IsFuel()) return;
  const CGruppenItem& group = c.groups.Get(id);
  if (group.id == 0) return;
  SetGroup(m_receipt, group);
  if (IsFuel()) {
    m_receipt.repeatMonths = 0;
    m_receipt.occurrences = 1;
  }
}

// A one-off cost always has a count of 1. Other intervals keep the count the user entered.
void ReceiptForm::ChooseRepetition(int months) {
  m_receipt.repeatMonths = months;
  if (months == 0) m_receipt.occurrences = 1;
}

// A receipt with group 0 is never fuel, even when fuelGroupId is also 0.
bool ReceiptForm::IsFuel() const {
  return m_receipt.groupId != 0 && static_cast<std::uint32_t>(m_receipt.groupId) == c.fuelGroupId;
}

bool ReceiptForm::IsFixedCosts() const {
  return c.groups.Get(static_cast<std::uint32_t>(m_receipt.groupId)).fixedCosts;
}

// Fuel receipts show the quantity and hide repetition and count. The count appears only for a
// repeating non-fuel receipt. Fixed-cost groups hide the place fields.
ReceiptFormShown ReceiptForm::Shown() const {
  ReceiptFormShown s;
  s.quantity = IsFuel();
  s.repetition = !IsFuel();
  s.count = !IsFuel() && m_receipt.repeatMonths > 0;
  s.place = !IsFixedCosts();
  s.groupLink = !(m_fuelEntry && IsFuel());
  return s;
}

// The group name goes through LiteralCell before it is placed in the link markup. A missing group
// or an empty name shows the please-choose text instead.
std::string ReceiptForm::HeaderText(const TextSource& texts) const {
  if (m_fuelEntry && IsFuel()) return "<h1>" + texts.Text(msg::kTextEnterFuelReceipt);
  const std::string& name = c.groups.Get(static_cast<std::uint32_t>(m_receipt.groupId)).name;
  const std::string shown =
      m_receipt.groupId == 0 || name.empty() ? texts.Text(msg::kTextPleaseChoose) : name;
  return "<h1><link>" + LiteralCell(shown) + "</link>";
}

int ReceiptForm::Symbol() const {
  const int symbol = c.groups.Get(static_cast<std::uint32_t>(m_receipt.groupId)).symbol;
  return symbol < 0 ? kDefaultSymbol : symbol;
}

// Built once, on first call. Text ids follow kTextFirstRepetition in steps of one, while months
// run 0, 1, 2, 3, 6 and 12, and the {0, -1} entry is the separator.
const std::vector<RepetitionChoice>& ReceiptForm::Repetitions() {
  static const std::vector<RepetitionChoice> choices = {
      {msg::kTextFirstRepetition, 0},     {0, -1},
      {msg::kTextFirstRepetition + 1, 1}, {msg::kTextFirstRepetition + 2, 2},
      {msg::kTextFirstRepetition + 3, 3}, {msg::kTextFirstRepetition + 4, 6},
      {msg::kTextFirstRepetition + 5, 12}};
  return choices;
}

// Only a positive interval is looked up. An interval of 0, or one not in the list such as 4, shows
// the first text, the one-off entry.
std::string ReceiptForm::RepetitionText(const TextSource& texts) const {
  for (const RepetitionChoice& r : Repetitions()) {
    if (r.months > 0 && r.months == m_receipt.repeatMonths) return texts.Text(r.textId);
  }
  return texts.Text(msg::kTextFirstRepetition);
}

// A 1-month interval counts months and a 12-month interval counts years. Every other interval uses
// the times text, with each '5' character removed before the count is put in front.
std::string ReceiptForm::CountText(const TextSource& texts) const {
  std::string suffix;
  if (m_receipt.repeatMonths == 1) {
    suffix = texts.Text(msg::kTextMonthsCount);
  } else if (m_receipt.repeatMonths == 12) {
    suffix = texts.Text(msg::kTextYearsCount);
  } else {
    suffix = texts.Text(msg::kTextTimes);
    suffix.erase(std::remove(suffix.begin(), suffix.end(), '5'), suffix.end());
  }
  return FormatText("%d %s", {m_receipt.occurrences, suffix});
}

// Both start and destination places are collected, each town once, in first-seen order.
std::vector<std::string> ReceiptForm::Towns() const {
  std::vector<std::string> out;
  std::set<std::string> seen;
  for (const CStandardFahrtItem& s : c.standardTrips.Items()) {
    if (s.removed) continue;
    AddUnique(out, seen, s.startPlace);
    AddUnique(out, seen, s.destinationPlace);
  }
  return out;
}

// A street is taken from either end of a standard trip whose place at that end equals the town
// exactly.
std::vector<std::string> ReceiptForm::Streets(const std::string& town) const {
  std::vector<std::string> out;
  std::set<std::string> seen;
  for (const CStandardFahrtItem& s : c.standardTrips.Items()) {
    if (s.removed) continue;
    if (s.startPlace == town) AddUnique(out, seen, s.startStreet);
    if (s.destinationPlace == town) AddUnique(out, seen, s.destinationStreet);
  }
  return out;
}

// Returns indices into the ledger. A receipt without a date gets an empty list, and a trip's day
// is its end date, or its start date when it has none.
std::vector<int> ReceiptForm::TripsOfDay() const {
  std::vector<int> out;
  if (m_receipt.date.IsEmpty()) return out;
  for (int i = 0; i < c.ledger.Count(); ++i) {
    const TripEntry& t = c.ledger.At(i);
    if (t.struck || t.destination.IsEmpty()) continue;
    if (DayOf(t) == m_receipt.date) out.push_back(i);
  }
  return out;
}

// An index outside the ledger changes nothing. Otherwise place, street, date and odometer are
// overwritten with the trip's values.
void ReceiptForm::TakeOverTrip(int ledgerIndex) {
  if (ledgerIndex < 0 || ledgerIndex >= c.ledger.Count()) return;
  const TripEntry& t = c.ledger.At(ledgerIndex);
  m_receipt.place = t.destination.city;
  m_receipt.street = t.destination.street;
  m_receipt.date = DayOf(t);
  m_receipt.odometer = t.EndOdometer();
}

// An index outside the ledger gives no cells. Each of the two cells holds two lines.
std::vector<std::string> ReceiptForm::TripOfDayCells(int ledgerIndex,
                                                     const TextSource& texts) const {
  if (ledgerIndex < 0 || ledgerIndex >= c.ledger.Count()) return {};
  const TripEntry& t = c.ledger.At(ledgerIndex);
  return {FormatText("<blue><b>%s\n%s",
                     {LiteralCell(t.destination.city), LiteralCell(t.destination.street)}),
          FormatText("%s\n<gray>%s", {FormatDate(DayOf(t), c.dateFormat),
                                      OdometerText(t.EndOdometer(), c.decimal, texts)})};
}

// The receipt's own id is excluded, so its current number does not push the result up. Other
// receipts numbered "7" and "12a" give 13.
void ReceiptForm::TakeNextReceiptNumber() {
  m_receipt.receiptNumber = std::to_string(c.receipts.NextFreeReceiptNumber(m_receipt.Id()));
}

ReceiptOkResult ReceiptForm::Confirm() {
  return CheckReceiptOk(m_receipt, c.groups, c.receipts, c.messages);
}

}  // namespace odolux
