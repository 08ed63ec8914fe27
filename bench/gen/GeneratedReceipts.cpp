#include "bench/gen/GeneratedReceipts.h"

#include <algorithm>

#include "common/DateRules.h"
#include "costs/ReceiptList.h"
#include "data/CEreignis.h"
#include "data/CGruppen.h"
#include "data/StandardGroups.h"

namespace odolux::gen {
namespace {

struct ReceiptKind {
  int standardIndex;  // -1: the toll group of the user
  int weight;
  int interval;  // months between occurrences, 0 = one-off
  int minCount, maxCount;
  const char* note;
  int minAmount, maxAmount;  // cents, gross
  bool vatFree;              // insurance carries no VAT although its group has a rate
};

constexpr int kFuelKind = 0;
const ReceiptKind kKinds[] = {
    {0, 600, 0, 1, 1, nullptr, 0, 0, false},
    {1, 40, 0, 1, 1, "Inspektion", 8000, 120000, false},
    {2, 8, 3, 4, 12, "Kfz-Versicherung", 12000, 30000, true},
    {2, 6, 12, 2, 5, "Kfz-Versicherung", 45000, 95000, true},
    {3, 8, 12, 2, 6, "Kfz-Steuer", 9000, 35000, false},
    {4, 80, 0, 1, 1, "Parkhaus", 150, 1800, false},
    {4, 8, 6, 2, 6, "Stellplatzmiete", 18000, 36000, false},
    {5, 15, 0, 1, 1, "Verwarnungsgeld", 1000, 8000, false},
    {6, 30, 0, 1, 1, "Zubehör", 500, 9000, false},
    {7, 60, 0, 1, 1, "Waschanlage", 800, 2500, false},
    {7, 8, 2, 3, 12, "Waschabo", 2990, 3990, false},
    {8, 15, 0, 1, 1, "Hauptuntersuchung", 9000, 14000, false},
    {9, 10, 1, 24, 48, "Leasingrate", 25000, 55000, false},
    {10, 4, 12, 3, 6, "Abschreibung", 200000, 600000, false},
    {-1, 40, 0, 1, 1, "Maut", 300, 4000, false},
};
constexpr int kKindCount = sizeof(kKinds) / sizeof(kKinds[0]);

const char* const kStreets[] = {"Am Autohof 2", "Bahnhofstraße 31", "Industriestraße 7",
                                "Marktplatz 5", "Kölner Straße 120"};

struct GroupInfo {
  std::uint32_t id = 0;
  int vatRate = 0;
  bool fixedCosts = false;
};

}  // namespace

ReceiptWriter::ReceiptWriter(CVarBase& file, int total, bool electric, std::uint32_t seed)
    : m_file(file),
      m_total(total),
      m_electric(electric),
      m_rng(seed),
      m_used(kKindCount, false),
      m_unused(kKindCount) {
  GroupInfo standard[kStandardGroupCount], toll;
  CGruppen g(file);
  while (g.ReadNext()) {
    GroupInfo info{g.Id(), g.vatRate, g.fixedCosts};
    if (g.standardIndex >= 0 && g.standardIndex < kStandardGroupCount &&
        standard[g.standardIndex].id == 0)
      standard[g.standardIndex] = info;
    else if (g.name == kTollGroupName)
      toll = info;
  }
  if (toll.id == 0) toll = standard[6];  // a logbook of an older generator: "Sonstiges"
  for (const ReceiptKind& kind : kKinds) {
    const GroupInfo& info = kind.standardIndex < 0 ? toll : standard[kind.standardIndex];
    m_groupIds.push_back(info.id);
    m_groupRates.push_back(kind.vatFree ? 0 : info.vatRate);
    m_withPlace.push_back(!info.fixedCosts);
  }
  CEreignis existing(file);
  while (existing.ReadNext()) {
    m_nextNumber = std::max(m_nextNumber, ReceiptNumberValue(existing.receiptNumber) + 1);
    if (static_cast<std::uint32_t>(existing.groupId) == m_groupIds[kFuelKind])
      m_lastFuelOdometer = std::max(m_lastFuelOdometer, existing.odometer);
  }
}

int ReceiptWriter::PickKind() {
  // The last receipts take the kinds that have not appeared yet, so that every kind is there.
  if (m_unused > 0 && m_total - m_written <= m_unused) {
    for (int k = 0; k < kKindCount; ++k)
      if (!m_used[static_cast<std::size_t>(k)]) return k;
  }
  int sum = 0;
  for (const ReceiptKind& kind : kKinds) sum += kind.weight;
  int roll = static_cast<int>(m_rng() % static_cast<unsigned>(sum));
  for (int k = 0; k < kKindCount; ++k) {
    roll -= kKinds[k].weight;
    if (roll < 0) return k;
  }
  return kFuelKind;
}

bool ReceiptWriter::Write(const ReceiptMoment& at) {
  int k = PickKind();
  const ReceiptKind& kind = kKinds[k];
  if (!m_used[static_cast<std::size_t>(k)]) {
    m_used[static_cast<std::size_t>(k)] = true;
    --m_unused;
  }
  auto between = [&](int lo, int hi) {
    return lo + static_cast<int>(m_rng() % static_cast<unsigned>(hi - lo + 1));
  };
  std::size_t slot = static_cast<std::size_t>(k);
  CEreignis receipt(m_file);
  receipt.groupId = static_cast<int>(m_groupIds[slot]);
  receipt.date = at.date;
  receipt.vatRate = m_groupRates[slot];
  if (m_rng() % 20 != 0) receipt.receiptNumber = std::to_string(m_nextNumber++);
  if (k == kFuelKind) {
    // A fill-up replaces what was used since the last one: the distance at the vehicle's
    // usual consumption (hundredths per 100 km); the first one fills an unknown amount.
    const int driven =
        m_withPlace[slot] && m_lastFuelOdometer > 0 ? at.odometer - m_lastFuelOdometer : 0;
    auto filled = [&](int lo, int hi, int per100lo, int per100hi) {
      if (driven <= 0) return between(lo, hi);
      // At most 1,000 units, so that the amount stays within its integer.
      return static_cast<int>(std::clamp<long long>(
          static_cast<long long>(driven) * between(per100lo, per100hi) / 1000, 1, 100000));
    };
    if (m_withPlace[slot]) m_lastFuelOdometer = std::max(m_lastFuelOdometer, at.odometer);
    if (m_electric) {
      receipt.quantity = filled(1500, 6500, 1500, 2200);  // hundredths of a kWh
      receipt.amountGross = receipt.quantity * between(25, 79) / 100;
      receipt.note = "Laden";
    } else {
      receipt.quantity = filled(3000, 6000, 600, 850);  // hundredths of a litre
      int pricePerLitre = 80 + 3 * std::max(0, at.date.year - 1990) + between(0, 25);  // cents
      receipt.amountGross = receipt.quantity * pricePerLitre / 100;
      receipt.note = "Tanken";
    }
  } else {
    receipt.amountGross = between(kind.minAmount, kind.maxAmount);
    receipt.note = kind.note;
  }
  if (m_withPlace[slot]) {
    // Groups of fixed costs have neither place nor odometer.
    receipt.odometer = at.odometer;
    receipt.place = at.city;
    receipt.street = kStreets[m_rng() % (sizeof(kStreets) / sizeof(kStreets[0]))];
  }
  if (kind.interval > 0) {
    // The last occurrence must stay within the calendar.
    int monthsLeft = (kLastYear - at.date.year) * 12 + (12 - at.date.month);
    int count = std::min(between(kind.minCount, kind.maxCount), monthsLeft / kind.interval + 1);
    if (count >= 2) {
      receipt.repeatMonths = kind.interval;
      receipt.occurrences = count;
    }
  }
  if (!receipt.Append(true)) return false;
  ++m_written;
  return true;
}

}  // namespace odolux::gen
