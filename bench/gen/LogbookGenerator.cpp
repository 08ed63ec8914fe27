#include "bench/gen/LogbookGenerator.h"

#include <algorithm>
#include <random>
#include <vector>

#include "common/DateRules.h"
#include "common/StringTable.h"
#include "common/TextSource.h"
#include "data/CEreignis.h"
#include "data/CFahrer.h"
#include "data/CFahrt.h"
#include "data/CGruppen.h"
#include "data/CStandardFahrt.h"
#include "data/OptionTable.h"
#include "data/StandardGroups.h"

namespace odolux::gen {
namespace {

struct Place {
  const char* street;
  const char* city;
};

// Home first, then the places the vehicle usually goes to.
const Place kPlaces[] = {
    {"Lindenstraße 14", "Köln"},          {"Rheinuferstraße 2", "Düsseldorf"},
    {"Königsallee 60", "Düsseldorf"},     {"Poppelsdorfer Allee 17", "Bonn"},
    {"Hohe Straße 41", "Köln"},           {"Kaiserstraße 12", "Frankfurt am Main"},
    {"Marienplatz 8", "München"},         {"Jungfernstieg 7", "Hamburg"},
    {"Friedrichstraße 101", "Berlin"},    {"Kettwiger Straße 20", "Essen"},
    {"Westenhellweg 45", "Dortmund"},     {"Prinzipalmarkt 3", "Münster"},
    {"Schloßstraße 9", "Koblenz"},        {"Theaterplatz 1", "Aachen"},
    {"Wilhelmstraße 30", "Wiesbaden"},    {"Große Bleiche 15", "Mainz"},
    {"Am Bahnhof 4", "Siegburg"},         {"Industriestraße 88", "Leverkusen"},
    {"Gewerbepark 5", "Hürth"},           {"Hauptstraße 112", "Bergisch Gladbach"},
};
constexpr int kPlaceCount = sizeof(kPlaces) / sizeof(kPlaces[0]);
constexpr int kWorkPlace = 17;

const char* const kPurposes[] = {"Kundenbesuch", "Besprechung", "Lieferung", "Messe",
                                 "Schulung",     "Baustelle",   "Angebot",   "Wartungstermin"};

// Distances between places in tenths of a km: fixed per pair, so trips between the same
// places are alike, as in a real logbook.
int PairDistance(int a, int b) {
  if (a == b) return 35;
  int lo = std::min(a, b), hi = std::max(a, b);
  return 40 + ((lo * 7919 + hi * 104729) % 1100);
}

struct LastTrip {
  Date date{1, 1, 2010};
  int endOdometer = 120000;
  int place = 0;
};

LastTrip ReadLastTrip(CVarBase& file) {
  LastTrip last;
  CFahrt trip(file);
  bool any = false;
  while (trip.ReadNext()) {
    if (trip.struck) continue;
    if (!any || trip.EndOdometer() > last.endOdometer) {
      last.endOdometer = trip.EndOdometer();
      last.date = trip.startDate;
      any = true;
    }
  }
  return last;
}

std::vector<std::uint32_t> DriverIds(CVarBase& file) {
  std::vector<std::uint32_t> ids;
  CFahrer d(file);
  while (d.ReadNext()) ids.push_back(d.Id());
  return ids;
}

std::uint32_t GroupIdByStandardIndex(CVarBase& file, int index) {
  CGruppen g(file);
  while (g.ReadNext()) {
    if (g.standardIndex == index) {
      std::uint32_t id = g.Id();
      g.EndIteration();
      return id;
    }
  }
  return 0;
}

void WriteNewLogbookBasics(CVarBase& file, COptionTable& options, bool taxMode, std::mt19937& rng) {
  options.SetText(OptionKey::kCurrency, "EUR");
  options.SetText(OptionKey::kDecimalSeparator, ",");
  options.SetText(OptionKey::kMake, "VW Passat Variant");
  options.SetText(OptionKey::kPlate, "K-LG " + std::to_string(100 + rng() % 9000));
  options.SetText(OptionKey::kOwner, "Lange Gebäudetechnik GmbH");
  options.SetNumber(OptionKey::kMode, taxMode ? 1 : 0);
  options.SetNumber(OptionKey::kVatRate, 1900);
  options.SetNumber(OptionKey::kDriveType, 0);
  for (const char* name : {"Thomas Lange", "Sabine Krüger"}) {
    CFahrer driver(file);
    driver.name = name;
    driver.symbol = CFahrer::kDefaultSymbol;
    driver.Append(true);
  }
  CreateStandardGroups(file, 1900, StringTable::German());
  for (int p = 1; p < kPlaceCount; ++p) {
    CStandardFahrt st(file);
    st.startStreet = kPlaces[0].street;
    st.startPlace = kPlaces[0].city;
    st.destinationStreet = kPlaces[p].street;
    st.destinationPlace = kPlaces[p].city;
    st.purpose = p == kWorkPlace ? "" : kPurposes[p % 8];
    st.distance = PairDistance(0, p);
    st.homeToWork = p == kWorkPlace;
    st.destinationSymbol = p == kWorkPlace ? 16 : 18;
    st.Append(true);
  }
}

}  // namespace

GeneratorResult GenerateLogbook(const GeneratorOptions& opt) {
  GeneratorResult result;
  std::mt19937 rng(opt.seed);
  CVarBase file;
  file.SetFileName(opt.path);
  bool exists = file.FileSystem().FileSize(opt.path) > 0;
  if (opt.append && !exists) {
    result.error = "no logbook to append to: " + opt.path;
    return result;
  }
  if (!opt.append && exists) {
    result.error = "the file exists already (use --append): " + opt.path;
    return result;
  }
  COptionTable options(file);
  options.Load();
  if (!opt.append) WriteNewLogbookBasics(file, options, opt.taxMode, rng);

  std::vector<std::uint32_t> drivers = DriverIds(file);
  if (drivers.empty()) drivers.push_back(0);
  LastTrip last = opt.append ? ReadLastTrip(file) : LastTrip{};
  Date day = last.date;
  int odometer = last.endOdometer;
  int place = 0;

  // Big logbooks belong to vehicles that drive a lot: keep their dates within about 16 years.
  int perDay = std::max(4, opt.trips / 3000);
  int gapMinutes = std::max(10, 600 / perDay);
  int written = 0;
  while (written < opt.trips) {
    day = AddDays(day, 1 + static_cast<int>(rng() % 100 < 30 ? rng() % 3 : 0));
    bool weekend = Weekday(day) >= 5;
    int tripsToday = weekend ? static_cast<int>(rng() % 2)
                             : 1 + static_cast<int>(rng() % static_cast<unsigned>(perDay));
    int hour = 7 + static_cast<int>(rng() % 2);
    int minute = static_cast<int>(rng() % 60);
    std::uint32_t driver = drivers[rng() % drivers.size()];
    for (int k = 0; k < tripsToday && written < opt.trips; ++k) {
      CFahrt trip(file);
      int roll = static_cast<int>(rng() % 100);
      bool goHome = k == tripsToday - 1 && place != 0;
      int dest;
      if (goHome) {
        dest = 0;
      } else if (roll < 12 && !weekend) {
        dest = kWorkPlace;
        trip.tripType = CFahrt::kHomeToWork;
      } else {
        do {
          dest = 1 + static_cast<int>(rng() % (kPlaceCount - 1));
        } while (dest == place);
        if (weekend || roll > 85) trip.tripType = CFahrt::kPrivate;
      }
      trip.returnTrip = goHome;
      trip.startStreet = kPlaces[place].street;
      trip.startPlace = kPlaces[place].city;
      trip.destinationStreet = kPlaces[dest].street;
      trip.destinationPlace = kPlaces[dest].city;
      if (trip.tripType == CFahrt::kBusiness) trip.purpose = kPurposes[rng() % 8];
      if (rng() % 10 == 0) trip.route = "über A" + std::to_string(1 + rng() % 9);
      trip.distance = PairDistance(place, dest) + static_cast<int>(rng() % 30);
      trip.startOdometer = odometer;
      trip.driverId = static_cast<int>(driver);
      trip.startDate = day;
      trip.entryDate = day;
      trip.endDate = day;
      trip.startTime = Time{hour, minute};
      int minutes = 10 + trip.distance / 12;
      int end = std::min(hour * 60 + minute + minutes, 23 * 60 + 59);
      trip.endTime = Time{end / 60, end % 60};
      trip.destinationSymbol = trip.tripType == CFahrt::kPrivate ? 17 : 18;
      if (!trip.Append(true)) {
        result.error = "writing a trip failed";
        return result;
      }
      odometer = trip.EndOdometer();
      place = dest;
      int next = std::min(end + 5 + static_cast<int>(rng() % static_cast<unsigned>(gapMinutes)),
                          22 * 60);
      hour = next / 60;
      minute = next % 60;
      ++written;
    }
  }
  result.tripsWritten = written;

  if (opt.receipts > 0) {
    std::uint32_t fuel = GroupIdByStandardIndex(file, 0);
    std::uint32_t insurance = GroupIdByStandardIndex(file, 2);
    std::uint32_t tax = GroupIdByStandardIndex(file, 3);
    std::uint32_t leasing = GroupIdByStandardIndex(file, 9);
    std::uint32_t workshop = GroupIdByStandardIndex(file, 1);
    Date receiptDay = opt.append ? last.date : LastTrip{}.date;
    int spanDays = std::max(1, written * 2 / 5);
    for (int r = 0; r < opt.receipts; ++r) {
      CEreignis receipt(file);
      receipt.date = AddDays(receiptDay, static_cast<int>(static_cast<long>(r) * spanDays / opt.receipts));
      int roll = static_cast<int>(rng() % 100);
      receipt.vatRate = 1900;
      receipt.receiptNumber = std::to_string(r + 1);
      if (roll < 85 || r < 3) {
        receipt.groupId = static_cast<int>(fuel);
        receipt.quantity = 3000 + static_cast<int>(rng() % 3000);
        int pricePerLitre = 159 + static_cast<int>(rng() % 40);  // cents
        receipt.amountGross = receipt.quantity * pricePerLitre / 100;
        receipt.place = kPlaces[rng() % kPlaceCount].city;
        receipt.note = "Tanken";
      } else if (roll < 89) {
        receipt.groupId = static_cast<int>(insurance);
        receipt.amountGross = 48250;
        receipt.vatRate = 0;
        receipt.repeatMonths = 12;
        receipt.occurrences = 3;
        receipt.note = "Kfz-Versicherung";
      } else if (roll < 92) {
        receipt.groupId = static_cast<int>(tax);
        receipt.amountGross = 19400;
        receipt.vatRate = 0;
        receipt.repeatMonths = 12;
        receipt.occurrences = 2;
        receipt.note = "Kfz-Steuer";
      } else if (roll < 95) {
        receipt.groupId = static_cast<int>(leasing);
        receipt.amountGross = 38900;
        receipt.repeatMonths = 1;
        receipt.occurrences = 36;
        receipt.note = "Leasingrate";
      } else {
        receipt.groupId = static_cast<int>(workshop);
        receipt.amountGross = 9000 + static_cast<int>(rng() % 90000);
        receipt.note = "Inspektion";
      }
      if (!receipt.Append(true)) {
        result.error = "writing a receipt failed";
        return result;
      }
      ++result.receiptsWritten;
    }
  }

  options.SetNumber(OptionKey::kCurrentOdometer, odometer);
  file.Sync();
  result.endOdometer = odometer;
  result.ok = true;
  return result;
}

}  // namespace odolux::gen
