#pragma once
// A small logbook in memory for the evaluations, with results worked out by hand in the tests.
//
// Trips of 2026 (tenths of a km):      Fuel receipts (19 % VAT):
//   10.03. business 600,0 km driver 1    12.03. 45,00 L  65,00 EUR
//   20.03. private  200,0 km driver 2    25.03. 30,00 L  49,98 EUR
//   05.04. home     150,0 km driver 1    10.06. 10,00 L  15,00 EUR (a month without trips)
//   12.04. business 1.000,0 km, struck   (April: trips but no fuel)
//   02.05. business 300,0 km driver 2
// Other receipts: insurance 50,00 monthly from 15.11.2025, 24 times, no VAT (deductible);
// a parking fine 35,00 on 20.03.2026 (not deductible); a car wash 11,90 gross at 19 % on
// 05.03.2026 (deductible), net 10,00 and VAT 1,90.
#include <string>
#include <vector>

#include "common/StringTable.h"
#include "common/TextSource.h"
#include "costs/EvaluationSource.h"
#include "ledger/TripLedger.h"

namespace odolux::test {

class GermanTexts : public TextSource {
 public:
  std::string Text(int id) const override { return StringTable::German().Text(id); }
};

inline constexpr std::uint32_t kFuel = 1, kInsurance = 2, kFine = 3, kWash = 4;

class EvaluationFixture {
 public:
  EvaluationFixture() {
    groups = {Group(kFuel, "Tanken", true, 1900), Group(kInsurance, "Versicherung", true, 0),
              Group(kFine, "Strafzettel", false, 0), Group(kWash, "Wäsche", true, 1900)};
    AddTrip({10, 3, 2026}, 0, 6000, 1);
    AddTrip({20, 3, 2026}, 1, 2000, 2);
    AddTrip({5, 4, 2026}, 2, 1500, 1);
    AddTrip({12, 4, 2026}, 0, 10000, 1, true);
    AddTrip({2, 5, 2026}, 0, 3000, 2);
    AddReceipt(101, kInsurance, {15, 11, 2025}, 5000, 0, 0, 1, 24);
    AddReceipt(102, kWash, {5, 3, 2026}, 1190, 1900);
    AddReceipt(103, kFuel, {12, 3, 2026}, 6500, 1900, 4500);
    AddReceipt(104, kFine, {20, 3, 2026}, 3500, 0);
    AddReceipt(105, kFuel, {25, 3, 2026}, 4998, 1900, 3000);
    AddReceipt(106, kFuel, {10, 6, 2026}, 1500, 1900, 1000);
  }

  EvaluationSource Source() const { return {ledger, receipts, groups, kFuel}; }
  EvaluationFormat Format(bool net = false) const {
    EvaluationFormat f{texts};
    f.currency = "EUR";
    f.decimal = ',';
    f.net = net;
    f.today = {15, 12, 2026};
    return f;
  }

  static CGruppenItem Group(std::uint32_t id, std::string name, bool deductible, int vat) {
    CGruppenItem g;
    g.id = id;
    g.name = std::move(name);
    g.taxDeductible = deductible;
    g.vatRate = vat;
    g.fuelGroup = id == kFuel;
    return g;
  }
  void AddTrip(Date date, int type, int distance, int driver, bool struck = false) {
    TripEntry e;
    e.id = static_cast<std::uint32_t>(ledger.Count() + 1);
    e.startDate = e.endDate = date;
    e.type = type;
    e.distance = distance;
    e.driverId = driver;
    e.struck = struck;
    ledger.Append(e);
  }
  void AddReceipt(std::uint32_t id, std::uint32_t group, Date date, int gross, int vat,
                  int quantity = 0, int interval = 0, int count = 1) {
    CEreignisItem r;
    r.id = id;
    r.groupId = group;
    r.date = date;
    r.amountGross = gross;
    r.vatRate = vat;
    r.quantity = quantity;
    r.repeatMonths = interval;
    r.occurrences = count;
    r.place = "Berlin";
    receipts.push_back(r);
  }

  GermanTexts texts;
  TripLedger ledger{texts};
  std::vector<CEreignisItem> receipts;
  std::vector<CGruppenItem> groups;
};

// The cells of the first report line with this data.
inline std::vector<std::string> CellsOf(const EvaluationReport& report, int data) {
  for (const ReportLine& line : report.lines) {
    if (line.data == data) return toolkit::SplitReportRow(line.text);
  }
  return {};
}

// The cells of the first line whose first cell starts with `start`.
inline std::vector<std::string> CellsStartingWith(const EvaluationReport& report,
                                                  const std::string& start) {
  for (const ReportLine& line : report.lines) {
    if (line.text.rfind(start, 0) == 0) return toolkit::SplitReportRow(line.text);
  }
  return {};
}

}  // namespace odolux::test
