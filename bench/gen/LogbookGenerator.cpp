/*
 * Creates a logbook file, or extends an existing one, with generated trips and receipts. A new
 * file first gets options, drivers, cost groups and standard trips; an appended file instead
 * supplies its mode, drive type and the end of its unstruck trip with the highest odometer.
 * Generator takes days from TripCalendar and plans each day's trips from where the vehicle stands,
 * keeping odometer, dates and times continuous, with multi-day tours and their returns. In
 * tax-office mode it also writes struck entries whose corrected copies wait in a queue. Receipts
 * go to ReceiptWriter in step with the records written, with any left over spread after the last
 * trip; finally the odometer option is set and the file synced.
 */
#include "bench/gen/LogbookGenerator.h"

#include <algorithm>
#include <deque>
#include <random>
#include <vector>

#include "bench/gen/GeneratedReceipts.h"
#include "bench/gen/TripCalendar.h"
#include "common/DateRules.h"
#include "common/StringTable.h"
#include "common/TextSource.h"
#include "data/CEreignis.h"
#include "data/CFahrer.h"
#include "data/CFahrt.h"
#include "data/CGruppen.h"
#include "data/CStandardFahrt.h"
#include "data/ChangeJournal.h"
#include "data/JournalFields.h"
#include "data/OptionTable.h"
#include "data/StandardGroups.h"

namespace odolux::gen {
namespace {

// One entry of the fixed place table; trips refer to places by their index in kPlaces.
struct Place {
  const char* street;
  const char* city;
  int symbol;  // every trip to a place shows the same symbol, as the program keeps it
};

// Home, the office, customers in the region, places of private errands, and distant cities
// that are reached only on tours over several days.
const Place kPlaces[] = {
    {"Lindenstraße 14", "Köln", 17},         {"Industriestraße 88", "Leverkusen", 16},
    {"Rheinuferstraße 2", "Düsseldorf", 18}, {"Königsallee 60", "Düsseldorf", 18},
    {"Poppelsdorfer Allee 17", "Bonn", 18},  {"Hohe Straße 41", "Köln", 18},
    {"Kettwiger Straße 20", "Essen", 18},    {"Westenhellweg 45", "Dortmund", 18},
    {"Schloßstraße 9", "Koblenz", 18},       {"Theaterplatz 1", "Aachen", 18},
    {"Große Bleiche 15", "Mainz", 18},       {"Am Bahnhof 4", "Siegburg", 18},
    {"Gewerbepark 5", "Hürth", 18},          {"Hauptstraße 112", "Bergisch Gladbach", 18},
    {"Wilhelmstraße 30", "Wiesbaden", 18},   {"Prinzipalmarkt 3", "Münster", 18},
    {"Aachener Straße 1253", "Köln", 17},    {"Seestraße 4", "Brühl", 17},
    {"Am Stadion 1", "Leverkusen", 17},      {"Kaiserstraße 12", "Frankfurt am Main", 18},
    {"Marienplatz 8", "München", 18},        {"Jungfernstieg 7", "Hamburg", 18},
    {"Friedrichstraße 101", "Berlin", 18},
};
constexpr int kPlaceCount = sizeof(kPlaces) / sizeof(kPlaces[0]);
constexpr int kHome = 0;
constexpr int kWork = 1;
constexpr int kFirstCustomer = 2;
constexpr int kFirstPrivatePlace = 16;
constexpr int kFirstFarPlace = 19;
// Trips with kNoPlace as start or destination get no address written and show
// kPrivateWithoutDetailsSymbol.
constexpr int kNoPlace = -1;  // a private trip without details
// Distances of the far cities from home, tenths of a km.
const int kFarDistances[] = {1890, 5740, 4280, 5720};

const char* const kPurposes[] = {"Kundenbesuch", "Besprechung", "Lieferung", "Angebot",
                                 "Schulung",     "Baustelle",   "Aufmaß",    "Wartungstermin"};
constexpr int kPurposeCount = sizeof(kPurposes) / sizeof(kPurposes[0]);
const char* const kTourPurposes[] = {"Messe", "Montage", "Schulung", "Baustelle"};
const char* const kRoutes[] = {"A3", "A1, A3", "B8, A59, A3", "A4, Kreuz Köln-Süd"};
const char* const kPrivateNotes[] = {"Einkauf", "Arztbesuch", "Besuch", "Sport"};
const char* const kDrivers[] = {"Thomas Lange", "Sabine Krüger", "Jonas Becker"};
constexpr int kPrivateWithoutDetailsSymbol = 30;

// Distances between places in tenths of a km: fixed per pair, so trips between the same
// places are alike, as in a real logbook.
int PairDistance(int a, int b) {
  // The result is symmetric in a and b, so a trip and its return measure alike. A stay at one
  // place is 3.5 km. A far city adds the way from home to the other place, e.g. work to Frankfurt
  // is 1890 + 184 = 2074, and two far cities add both of their distances.
  if (a == b) return 35;
  if (a >= kFirstFarPlace || b >= kFirstFarPlace) {
    int far = std::max(a, b), other = std::min(a, b);
    return kFarDistances[far - kFirstFarPlace] + (other == kHome ? 0 : PairDistance(kHome, other));
  }
  if (std::min(a, b) == kHome && std::max(a, b) == kWork) return 184;
  int lo = std::min(a, b), hi = std::max(a, b);
  // All other pairs get 4 to 59.9 km from a fixed hash of the pair; e.g. places 2 and 3 give
  // 330025 % 560 = 185, so 225.
  return 40 + ((lo * 7919 + hi * 104729) % 560);
}

// The route of a return trip: the parts of the outward route in reverse order.
std::string ReversedRoute(const std::string& route) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // The <= lets the part after the last comma be read, and an empty route yields nothing. Parts
  // are trimmed and empty ones dropped, so "B8, A59, A3" becomes "A3, A59, B8".
  while (start <= route.size()) {
    std::size_t comma = route.find(',', start);
    if (comma == std::string::npos) comma = route.size();
    std::string part = route.substr(start, comma - start);
    part.erase(0, part.find_first_not_of(' '));
    part.erase(part.find_last_not_of(' ') + 1);
    if (!part.empty()) parts.push_back(part);
    start = comma + 1;
  }
  std::string out;
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) out += (out.empty() ? "" : ", ") + *it;
  return out;
}

// Distances and odometer values are in tenths of a km. ChooseTrip and ReturnOf set only the route
// fields; their caller fills in odometer, driver, dates and times.
struct TripPlan {
  int type = CFahrt::kBusiness;
  int from = kHome, to = kHome;
  std::string route, purpose, note;
  int distance = 0;
  int startOdometer = 0;
  std::uint32_t driver = 0;
  Date startDate, endDate, entryDate;
  int departure = 0, arrival = 0;  // minutes after midnight of start and end date
  bool returnTrip = false;
  bool struck = false;

  int EndOdometer() const { return startOdometer + distance; }
};

// Copies the plan into a new CFahrt record. With journal set, the record is also logged as a
// change from no old trip to the new one. Returns false if either step fails.
bool WriteTrip(CVarBase& file, const TripPlan& p, bool journal) {
  CFahrt trip(file);
  trip.tripType = p.type;
  if (p.from != kNoPlace) {
    trip.startStreet = kPlaces[p.from].street;
    trip.startPlace = kPlaces[p.from].city;
  }
  if (p.to != kNoPlace) {
    trip.destinationStreet = kPlaces[p.to].street;
    trip.destinationPlace = kPlaces[p.to].city;
  }
  trip.destinationSymbol = p.to == kNoPlace ? kPrivateWithoutDetailsSymbol : kPlaces[p.to].symbol;
  trip.route = p.route;
  trip.purpose = p.purpose;
  trip.note = p.note;
  trip.distance = p.distance;
  trip.startOdometer = p.startOdometer;
  trip.driverId = static_cast<int>(p.driver);
  trip.startDate = p.startDate;
  trip.endDate = p.endDate;
  trip.entryDate = p.entryDate;
  trip.startTime = Time{p.departure / 60, p.departure % 60};
  trip.endTime = Time{p.arrival / 60, p.arrival % 60};
  trip.returnTrip = p.returnTrip;
  trip.struck = p.struck;
  if (!trip.Append(true)) return false;
  if (!journal) return true;
  std::vector<JournalChange> changes;
  AddChanges(changes, nullptr, &trip);
  return ChangeJournal(file).Append("trip-new", std::move(changes));
}

// On equal dates both helpers return a.
Date Earlier(const Date& a, const Date& b) {
  return CompareDates(a, b) <= 0 ? a : b;
}
Date Later(const Date& a, const Date& b) {
  return CompareDates(a, b) >= 0 ? a : b;
}

// Where an existing logbook ends: the last trip that is not struck.
struct LogbookEnd {
  bool any = false;
  int endOdometer = 120000;
  int place = kHome;
  Date endDate;
  int arrival = 0;
};

// Keeps the unstruck trip with the highest end odometer, whatever its position in the file; with
// no trips the defaults stand, 120000 and home. A missing end date or time falls back to the
// start, and a destination not in kPlaces counts as home.
LogbookEnd ReadLogbookEnd(CVarBase& file) {
  LogbookEnd end;
  CFahrt trip(file);
  while (trip.ReadNext()) {
    if (trip.struck) continue;
    if (end.any && trip.EndOdometer() <= end.endOdometer) continue;
    end.any = true;
    end.endOdometer = trip.EndOdometer();
    end.endDate = trip.endDate.IsEmpty() ? trip.startDate : trip.endDate;
    Time t = trip.endTime.IsEmpty() ? trip.startTime : trip.endTime;
    end.arrival = t.IsEmpty() ? 0 : t.hour * 60 + t.minute;
    end.place = kHome;
    for (int p = 0; p < kPlaceCount; ++p) {
      if (trip.destinationPlace == kPlaces[p].city && trip.destinationStreet == kPlaces[p].street)
        end.place = p;
    }
  }
  return end;
}

// Sets up a new file: options whose mode and drive type GenerateLogbook reads back on append,
// three drivers, the standard groups plus the toll group without VAT, and a standard trip from
// home to every other place.
void WriteNewLogbookBasics(CVarBase& file, COptionTable& options, const GeneratorOptions& opt,
                           std::mt19937& rng) {
  options.SetText(OptionKey::kCurrency, "EUR");
  options.SetText(OptionKey::kDecimalSeparator, ",");
  options.SetText(OptionKey::kMake, opt.electric ? "VW ID.4 Pro" : "VW Passat Variant");
  // rng is used only here, so the seed also decides the plate.
  options.SetText(OptionKey::kPlate, "K-LG " + std::to_string(100 + rng() % 9000));
  options.SetText(OptionKey::kOwner, "Lange Gebäudetechnik GmbH");
  options.SetNumber(OptionKey::kMode, opt.taxMode ? 1 : 0);
  options.SetNumber(OptionKey::kVatRate, 1900);
  options.SetNumber(OptionKey::kDriveType, opt.electric ? 1 : 0);
  for (const char* name : kDrivers) {
    CFahrer driver(file);
    driver.name = name;
    driver.symbol = CFahrer::kDefaultSymbol;
    driver.Append(true);
  }
  CreateStandardGroups(file, 1900, StringTable::German());
  CGruppen toll(file);
  toll.name = kTollGroupName;
  toll.standardNote = "Maut";
  toll.symbol = 7;
  toll.taxDeductible = true;
  toll.vatRate = 0;
  toll.standardIndex = -1;
  toll.Append(true);
  for (int p = 1; p < kPlaceCount; ++p) {
    CStandardFahrt st(file);
    st.startStreet = kPlaces[kHome].street;
    st.startPlace = kPlaces[kHome].city;
    st.destinationStreet = kPlaces[p].street;
    st.destinationPlace = kPlaces[p].city;
    // Only customer places get a standard purpose, taken from kPurposes by index.
    st.purpose = p == kWork || p >= kFirstPrivatePlace ? "" : kPurposes[p % kPurposeCount];
    st.distance = PairDistance(kHome, p);
    st.homeToWork = p == kWork;
    st.destinationSymbol = kPlaces[p].symbol;
    st.Append(true);
  }
}

// Writes the trips day by day as the vehicle drives them, and the receipts in between.
class Generator {
 public:
  // The receipt writer and the generator get separate random streams, seeded from opt.seed in
  // different ways. m_opt is held by reference, so the options must outlive the Generator.
  Generator(CVarBase& file, const GeneratorOptions& opt, std::vector<std::uint32_t> drivers,
            const LogbookEnd& end)
      : m_file(file),
        m_opt(opt),
        m_rng(opt.seed),
        m_drivers(std::move(drivers)),
        m_receipts(file, opt.receipts, opt.electric, opt.seed * 2654435761u + 1),
        m_odometer(end.endOdometer),
        m_here(end.place),
        m_lastEnd(end.endDate),
        m_lastArrival(end.arrival) {}

  bool Run(GeneratorResult& result);
  int Odometer() const { return m_odometer; }

 private:
  // The range is inclusive at both ends; hi must not be below lo.
  int Between(int lo, int hi) {
    return lo + static_cast<int>(m_rng() % static_cast<unsigned>(hi - lo + 1));
  }
  // True with a chance of perMille in 1000.
  bool Chance(int perMille) { return static_cast<int>(m_rng() % 1000) < perMille; }
  std::uint32_t PickDriver();
  Date EntryDateAfter(const Date& day);
  TripPlan ReturnOf(const TripPlan& outward);
  bool CanReturn() const;
  TripPlan ChooseTrip(const CalendarDay& day, int slot, int slots, bool commute);
  TripPlan Mistaken(const TripPlan& right);
  bool DriveDay(const CalendarDay& day, TripCalendar& calendar);
  bool Record(const TripPlan& trip);
  bool WriteDueReceipts();

  CVarBase& m_file;
  const GeneratorOptions& m_opt;
  std::mt19937 m_rng;
  std::vector<std::uint32_t> m_drivers;
  ReceiptWriter m_receipts;
  int m_odometer;
  int m_here;
  Date m_lastEnd;
  int m_lastArrival;
  bool m_havePrevious = false;
  TripPlan m_previous;  // the last trip as it stands, corrected
  bool m_returnFromTour = false;
  struct PendingCopy {
    TripPlan trip;
    long long due;
  };
  std::deque<PendingCopy> m_pending;  // corrected copies of struck trips not yet written
  long long m_written = 0;
};

std::uint32_t Generator::PickDriver() {
  if (m_drivers.empty()) return 0;
  int roll = Between(0, 99);
  // The first driver is picked 70% of the time, the second 20% and the third 10%. With fewer
  // drivers the index is clamped to the last one, and with none the id is 0.
  std::size_t index = roll < 70 ? 0 : (roll < 90 ? 1 : 2);
  return m_drivers[std::min(index, m_drivers.size() - 1)];
}

Date Generator::EntryDateAfter(const Date& day) {
  // Most trips are entered the same day, some a few days later.
  Date entry = Chance(700) ? day : AddDays(day, Between(1, 3));
  return Earlier(entry, kLatestDay);
}

bool Generator::CanReturn() const {
  // A return is offered only for a trip that was not itself a return, had a known start, ended
  // where the vehicle stands and did not start and end at the same place.
  return m_havePrevious && !m_previous.returnTrip && m_previous.from != kNoPlace &&
         m_previous.to == m_here && m_previous.from != m_previous.to;
}

// As the entry dialog fills in the return of the previous trip.
TripPlan Generator::ReturnOf(const TripPlan& outward) {
  TripPlan back;
  back.type = outward.type;
  back.from = outward.to;
  back.to = outward.from;
  back.route = ReversedRoute(outward.route);
  back.purpose = "Rückfahrt " + outward.purpose;
  back.note = "Rückfahrt " + outward.note;
  // One return in five differs from the outward trip by up to 2 km either way, and it is never
  // below 1 km.
  back.distance = outward.distance + (Chance(200) ? Between(-20, 20) : 0);
  back.distance = std::max(back.distance, 10);
  back.returnTrip = true;
  return back;
}

TripPlan Generator::ChooseTrip(const CalendarDay& day, int slot, int slots, bool commute) {
  bool last = slot == slots - 1;
  TripPlan t;
  t.from = m_here;
  // The lambdas fill t, captured by reference, and return a copy; toPlace measures from the
  // current place and adds up to 2.5 km.
  auto privateWithoutDetails = [&] {
    t.type = CFahrt::kPrivate;
    t.from = t.to = kNoPlace;
    t.distance = Between(30, 600);
    if (Chance(300)) t.note = kPrivateNotes[m_rng() % 4];
    return t;
  };
  auto toPlace = [&](int type, int to) {
    t.type = type;
    t.to = to;
    t.distance = PairDistance(m_here, to) + Between(0, 25);
    if (type == CFahrt::kBusiness) {
      t.purpose = kPurposes[m_rng() % kPurposeCount];
      if (Chance(150)) t.route = kRoutes[m_rng() % 4];
    }
    return t;
  };
  auto customer = [&] {
    int to;
    do {
      to = Between(kFirstCustomer, kFirstPrivatePlace - 1);
    } while (to == m_here);
    return to;
  };
  auto privatePlace = [&] {
    int to;
    do {
      to = Between(kFirstPrivatePlace, kFirstFarPlace - 1);
    } while (to == m_here);
    return to;
  };

  // On relaxed days off, the last slot brings the vehicle home, preferably as the return of the
  // previous trip. Other slots are private trips, 55% of them without details.
  if (!day.workingDay && day.relaxed) {
    if (last && m_here != kHome) {
      if (CanReturn()) return ReturnOf(m_previous);
      return toPlace(CFahrt::kPrivate, kHome);
    }
    if (Chance(550)) return privateWithoutDetails();
    return toPlace(CFahrt::kPrivate, privatePlace());
  }
  // On working days a commute goes to work in the first slot. In the last slot, when away, the
  // vehicle goes home as the return of a trip that started there, as a commute from work, or else
  // as a business trip.
  if (commute && slot == 0 && m_here == kHome) return toPlace(CFahrt::kHomeToWork, kWork);
  if (last && m_here != kHome) {
    if (CanReturn() && m_previous.from == kHome) return ReturnOf(m_previous);
    if (m_here == kWork) return toPlace(CFahrt::kHomeToWork, kHome);
    // toPlace fills t in place, so its return value is not needed before the purpose is replaced.
    toPlace(CFahrt::kBusiness, kHome);
    t.purpose = "Heimfahrt nach Kundentermin";
    return t;
  }
  // Rolls 0..3 give a private trip without details and 4..11 a private place. Away from the day's
  // base, rolls up to 49 return along the previous trip if possible; everything else is a customer
  // visit.
  int roll = Between(0, 99);
  if (roll < 4) return privateWithoutDetails();
  if (roll < 12) return toPlace(CFahrt::kPrivate, privatePlace());
  int base = commute ? kWork : kHome;
  if (m_here != base && roll < 50 && CanReturn()) return ReturnOf(m_previous);
  return toPlace(CFahrt::kBusiness, customer());
}

// The trip as it was first entered, before the user found the mistake and corrected it.
TripPlan Generator::Mistaken(const TripPlan& right) {
  TripPlan wrong = right;
  wrong.struck = true;
  int roll = Between(0, 99);
  // A non-business trip with a roll below 25 falls through to the later branches, so the shares
  // differ by trip type.
  if (roll < 25 && right.type == CFahrt::kBusiness) {
    do {
      wrong.purpose = kPurposes[m_rng() % kPurposeCount];
    } while (wrong.purpose == right.purpose);
  } else if (roll < 45 && right.type != CFahrt::kHomeToWork && right.from != kNoPlace) {
    // Entered with the wrong trip type.
    wrong.type = right.type == CFahrt::kBusiness ? CFahrt::kPrivate : CFahrt::kBusiness;
    wrong.purpose = wrong.type == CFahrt::kBusiness ? kPurposes[m_rng() % kPurposeCount] : "";
  } else if (roll < 60 && right.to >= kFirstCustomer && right.to < kFirstPrivatePlace &&
             right.from != kNoPlace && !right.returnTrip) {
    // A wrong customer is used only for outward customer trips, and its distance is computed
    // without the jitter that toPlace adds.
    int to;
    do {
      to = Between(kFirstCustomer, kFirstPrivatePlace - 1);
    } while (to == right.to || to == right.from);
    wrong.to = to;
    wrong.distance = PairDistance(right.from, to);
  } else {
    // A typing error in the distance.
    wrong.distance = right.distance + 10 * Between(1, 40);
  }
  // No branch changes the start odometer, dates or times, so the struck entry sits exactly where
  // its corrected copy belongs.
  return wrong;
}

// m_written counts every record, struck entries and copies included; receipt spacing and the due
// points of copies are measured on it.
bool Generator::Record(const TripPlan& trip) {
  if (!WriteTrip(m_file, trip, m_opt.journal)) return false;
  ++m_written;
  return true;
}

bool Generator::WriteDueReceipts() {
  // Nothing is written before the first trip, because each receipt is placed at the previous
  // trip's end.
  if (m_opt.receipts <= 0 || !m_havePrevious) return true;
  // Receipt r belongs after trip record (r + 1) × trips / receipts: spread over the trips.
  while (m_receipts.Written() < m_opt.receipts &&
         (static_cast<long long>(m_receipts.Written()) + 1) * m_opt.trips <=
             m_written * m_opt.receipts) {
    // E.g. with 1000 trips and 100 receipts, receipt 0 is due once 10 records exist, receipt 1 at
    // 20, and so on. After a trip without a place the receipt goes to the current city.
    ReceiptMoment at;
    at.date = m_previous.endDate;
    at.odometer = m_previous.EndOdometer();
    int place = m_previous.to != kNoPlace ? m_previous.to : m_here;
    at.city = kPlaces[place].city;
    if (!m_receipts.Write(at)) return false;
  }
  return true;
}

bool Generator::DriveDay(const CalendarDay& day, TripCalendar& calendar) {
  std::uint32_t driver = PickDriver();
  // Times are minutes after midnight. Relaxed days start between 6:30 and 8:30, other days at
  // midnight, but never earlier than 5 minutes after the previous arrival on the same date.
  int cursor = day.relaxed ? 6 * 60 + 30 + Between(0, 120) : 0;
  if (m_lastEnd == day.date) cursor = std::max(cursor, m_lastArrival + 5);
  const int dayEnd = day.relaxed ? 22 * 60 : 23 * 60 + 59;
  cursor = std::min(cursor, dayEnd);
  // About 35% of working days that start at home begin with a commute.
  bool commute = day.workingDay && m_here == kHome && Chance(350);

  // Now and then a tour to a distant city takes the whole day and the next ones.
  if (day.relaxed && day.workingDay && m_here == kHome && !m_returnFromTour && m_pending.empty() &&
      Chance(20)) {
    // The tour ends 1 to 3 days later and is taken only if at least 3 days remain between its end
    // and kLatestDay.
    Date end = AddDays(day.date, Between(1, 3));
    if (TripCalendar::DaysBetween(end, kLatestDay) >= 3) {
      TripPlan tour;
      tour.from = kHome;
      tour.to = Between(kFirstFarPlace, kPlaceCount - 1);
      tour.purpose = kTourPurposes[m_rng() % 4];
      tour.distance = PairDistance(kHome, tour.to) + Between(200, 1500);
      tour.startOdometer = m_odometer;
      tour.driver = driver;
      tour.startDate = day.date;
      tour.endDate = end;
      tour.departure = std::max(cursor, 6 * 60 + Between(0, 150));
      tour.arrival = Between(15 * 60, 19 * 60 + 30);
      tour.entryDate = EntryDateAfter(end);
      if (!Record(tour)) return false;
      m_previous = tour;
      m_havePrevious = true;
      m_odometer = tour.EndOdometer();
      m_here = tour.to;
      m_lastEnd = end;
      m_lastArrival = tour.arrival;
      m_returnFromTour = true;
      // A tour is the day's only trip, so the count of the day's other planned trips is passed to
      // GiveBack.
      calendar.GiveBack(day.trips - 1);
      return WriteDueReceipts();
    }
  }

  // The way back from a tour is the day's only trip; it may run into the night.
  if (m_returnFromTour) {
    // Set by a tour, so the next DriveDay call drives the way back, whatever day the calendar
    // gives.
    m_returnFromTour = false;
    TripPlan t = ReturnOf(m_previous);
    t.driver = m_previous.driver;
    t.startOdometer = m_odometer;
    t.startDate = day.date;
    t.departure = m_lastEnd == day.date ? std::min(m_lastArrival + Between(30, 120), 23 * 60 + 30)
                                        : 7 * 60 + Between(0, 120);
    // This means about 55 km/h plus 8 minutes: 200 km (2000 tenths) takes 8 + 220 = 228 minutes.
    // An end past midnight moves endDate forward, except on or after kLatestDay, where the arrival
    // is capped at 23:59.
    int end = t.departure + 8 + t.distance * 11 / 100;
    if (CompareDates(day.date, kLatestDay) >= 0) end = std::min(end, 23 * 60 + 59);
    t.endDate = AddDays(day.date, end / (24 * 60));
    t.arrival = end % (24 * 60);
    t.entryDate = EntryDateAfter(t.endDate);
    if (!Record(t)) return false;
    m_previous = t;
    m_odometer = t.EndOdometer();
    m_here = t.to;
    m_lastEnd = t.endDate;
    m_lastArrival = t.arrival;
    calendar.GiveBack(day.trips - 1);
    return WriteDueReceipts();
  }

  for (int slot = 0; slot < day.trips; ++slot) {
    // A queued copy is written when it is due, or when the slots left could not hold every queued
    // copy; writing it uses up the slot.
    long long slotsAfter = m_opt.trips - m_written - 1;
    if (!m_pending.empty() && (m_pending.front().due <= m_written ||
                               slotsAfter < static_cast<long long>(m_pending.size()))) {
      if (!Record(m_pending.front().trip)) return false;
      m_pending.pop_front();
      continue;
    }
    TripPlan t = ChooseTrip(day, slot, day.trips, commute);
    t.driver = driver;
    t.startOdometer = m_odometer;
    t.startDate = day.date;
    t.endDate = day.date;
    int left = day.trips - slot;
    // E.g. cursor 600, dayEnd 1320 and 3 slots left give a budget of 240 minutes; a 22.5 km trip
    // then takes 8 + 24 = 32 minutes, and on a relaxed day the gap before it may be up to 150
    // minutes.
    int budget = std::max(0, (dayEnd - cursor) / left);
    int usual = 8 + t.distance * 11 / 100;  // minutes, about 55 km/h with a start-up
    // About 8% of last trips home on relaxed days run past midnight, never on kLatestDay. They
    // leave between 22:20 and 23:40 and arrive the next day by 9:00 at the latest.
    bool overnight = day.relaxed && slot == day.trips - 1 && t.to == kHome && cursor <= 22 * 60 &&
                     CompareDates(day.date, kLatestDay) < 0 && Chance(80);
    if (overnight) {
      t.departure = std::max(cursor + 5, 22 * 60 + 20 + Between(0, 80));
      int minutes = std::max(usual, 24 * 60 - t.departure + Between(10, 90));
      t.endDate = AddDays(day.date, 1);
      t.arrival = std::min(t.departure + minutes - 24 * 60, 9 * 60);
    } else {
      // A trip takes at most two thirds of its share of the day, and at least one minute while
      // time remains, so departures stay in order.
      int minutes = std::min(usual, budget * 2 / 3);
      if (budget > 0) minutes = std::max(minutes, 1);
      int gap = Between(0, std::min(day.relaxed ? 150 : 5, std::max(0, budget - minutes)));
      t.departure = cursor + gap;
      t.arrival = t.departure + minutes;
    }
    t.entryDate = EntryDateAfter(t.endDate);

    // In the tax-office mode a corrected trip stays visible: the mistaken entry is struck and
    // the corrected copy, added later as a new record, keeps its start and its per-day number.
    if (m_opt.taxMode && slotsAfter > static_cast<long long>(m_pending.size()) && Chance(15)) {
      if (!Record(Mistaken(t))) return false;
      TripPlan copy = t;
      // Noticed and corrected within the week, so that the correction is still timely.
      copy.entryDate = Earlier(AddDays(Later(t.entryDate, t.endDate), Between(0, 4)), kLatestDay);
      // Half of the copies are due at once, the others 1 to 5 records later.
      m_pending.push_back({copy, Chance(500) ? m_written : m_written + Between(1, 5)});
    } else if (!Record(t)) {
      return false;
    }
    // The corrected trip becomes m_previous and moves the odometer even while its copy is still
    // queued.
    m_previous = t;
    m_havePrevious = true;
    m_odometer = t.EndOdometer();
    if (t.to != kNoPlace) m_here = t.to;
    m_lastEnd = t.endDate;
    m_lastArrival = t.arrival;
    // A trip that ends on a later date sets the cursor to dayEnd, which leaves the day's later
    // slots no time.
    cursor = t.endDate == day.date ? std::min(t.arrival, dayEnd) : dayEnd;
    if (!WriteDueReceipts()) return false;
  }
  return true;
}

bool Generator::Run(GeneratorResult& result) {
  // The calendar's seed is also derived from the seed, so its draws differ from those of the
  // generator.
  TripCalendar calendar(m_opt.trips, m_opt.seed ^ 0x5bd1e995u);
  // A new file starts on the day that TripCalendar gives for this many trips. An appended file
  // starts on the day its logbook ends, or on the next day if the last arrival was at 21:00 or
  // later.
  Date earliest = m_lastEnd.IsEmpty()
                      ? TripCalendar::FirstDayFor(m_opt.trips)
                      : (m_lastArrival >= 21 * 60 ? AddDays(m_lastEnd, 1) : m_lastEnd);
  while (calendar.Remaining() > 0) {
    CalendarDay day = calendar.Next(earliest);
    if (!DriveDay(day, calendar)) {
      result.error = "writing a trip or receipt failed";
      return false;
    }
    earliest = AddDays(day.date, 1);
    // When a tour or an overnight trip ended after the day just driven, the next day is counted
    // from that end.
    if (CompareDates(m_lastEnd, earliest) >= 0) {
      earliest = m_lastArrival >= 21 * 60 ? AddDays(m_lastEnd, 1) : m_lastEnd;
    }
  }
  // Copies still queued after the last day are written here; tripsWritten counts every record
  // written, these included.
  while (!m_pending.empty()) {
    if (!Record(m_pending.front().trip)) return false;
    m_pending.pop_front();
  }
  result.tripsWritten = static_cast<int>(m_written);

  // Receipts without trips to follow: one every few days from where the logbook stands.
  if (m_receipts.Written() < m_opt.receipts) {
    // Leftover receipts are spread evenly over at most 3650 days from the logbook's end, all at
    // the final odometer and place; e.g. 4 receipts over a span of 100 days fall on days 0, 25, 50
    // and 75.
    Date first = m_lastEnd.IsEmpty() ? TripCalendar::FirstDayFor(0) : m_lastEnd;
    int span = std::min(3650, TripCalendar::DaysBetween(first, kLatestDay));
    int left = m_opt.receipts - m_receipts.Written();
    for (int r = 0; r < left; ++r) {
      ReceiptMoment at;
      at.date = AddDays(first, static_cast<int>(static_cast<long long>(r) * span / left));
      at.odometer = m_odometer;
      at.city = kPlaces[m_here].city;
      if (!m_receipts.Write(at)) {
        result.error = "writing a receipt failed";
        return false;
      }
    }
  }
  result.receiptsWritten = m_receipts.Written();
  return true;
}

std::vector<std::uint32_t> DriverIds(CVarBase& file) {
  std::vector<std::uint32_t> ids;
  CFahrer d(file);
  while (d.ReadNext()) ids.push_back(d.Id());
  return ids;
}

}  // namespace

GeneratorResult GenerateLogbook(const GeneratorOptions& given) {
  GeneratorResult result;
  GeneratorOptions opt = given;
  std::mt19937 rng(opt.seed);
  CVarBase file;
  file.SetFileName(opt.path);
  // A file counts as existing only if it has content. Appending needs such a file, and a new
  // logbook must not find one.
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
  LogbookEnd end;
  if (opt.append) {
    // On append the mode and drive type are taken from the file and override the given options.
    opt.taxMode = options.GetNumber(OptionKey::kMode, 0) == 1;
    opt.electric = options.GetNumber(OptionKey::kDriveType, 0) == 1;
    end = ReadLogbookEnd(file);
  } else {
    WriteNewLogbookBasics(file, options, opt, rng);
  }

  // The generator keeps a reference to opt, a local that lives until this function returns.
  Generator generator(file, opt, DriverIds(file), end);
  if (!generator.Run(result)) return result;
  // The file's current odometer is set to the generator's final odometer before the file is
  // synced.
  options.SetNumber(OptionKey::kCurrentOdometer, generator.Odometer());
  file.Sync();
  result.endOdometer = generator.Odometer();
  result.ok = true;
  return result;
}

}  // namespace odolux::gen
