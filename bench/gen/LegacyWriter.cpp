/*
 * Builds a logbook in the older line-based format in memory through LegacyFileWriter, then hands
 * the whole content to ReplaceFileContent. WriteLegacyLogbook writes option rows, three drivers
 * and four cost groups, then trip rows in odometer order with an occasional fuel receipt between
 * them. Every value is drawn from one seeded generator, so the same seed gives the same file.
 * LegacyCommand parses the command line into LegacyOptions, calls WriteLegacyLogbook and turns the
 * result into an exit code.
 */
#include "bench/gen/LegacyWriter.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "common/DateRules.h"
#include "common/FileReplace.h"
#include "data/LegacyLogbook.h"

namespace odolux::gen {
namespace {

struct Town {
  const char* town;
  const char* street;
};

// Eight towns; trips move between them by index modulo std::size of this table.
const Town kTowns[] = {
    {"Köln", "Lindenstraße 14"},  {"Düsseldorf", "Königsallee 60"},   {"Bonn", "Markt 2"},
    {"Aachen", "Pontstraße 9"},   {"Essen", "Rüttenscheider Str. 5"}, {"Neuss", "Büchel 12"},
    {"Leverkusen", "Werkstor 3"}, {"Siegburg", "Holzgasse 1"}};
const char* const kPurposes[] = {"Kundenbesuch", "Lieferung", "Messe; Stand 4", "Schulung",
                                 "Besprechung \"Projekt\""};

// Start and destination are each one field, with town and street joined by '|', e.g. "Bonn|Markt
// 2".
std::string Place(const Town& t) {
  return std::string(t.town) + "|" + t.street;
}

// Hours passed in run from 6 to 18, since start hours are 6..17 and the end hour is one more, so
// the text always fits the buffer.
std::string Time(int hour, int minute) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d Uhr", hour, minute);
  return text;
}

std::string DateText(const Date& d) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
  return text;
}

}  // namespace

LegacyResult WriteLegacyLogbook(const LegacyOptions& options) {
  LegacyResult result;
  std::mt19937 random(options.seed);
  // A uniform pick in 0..n-1 by modulo. Every draw advances the one generator, so adding or
  // reordering a draw changes all later output for a given seed.
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  LegacyFileWriter w;

  w.Row("OPTION", {"1", "-1", "HERSTELLER", "Opel"});
  w.Row("OPTION", {"2", "-1", "KENNZEICHEN", "D-LG 1961"});
  w.Row("OPTION", {"3", "-1", "HALTER", "Jürgen Groß"});
  w.Row("OPTION", {"4", "-1", "FINANZAMT", "1"});
  w.Row("OPTION", {"5", "-1", "Waehrung", "EUR"});
  w.Row("OPTION", {"6", "-1", "Mwst", "1900"});
  // The password row is written only when a password is given, so files without one have no option
  // 7.
  if (!options.password.empty()) w.Row("OPTION", {"7", "-1", "MYPW", options.password});

  // These must match the ids of the FAHRER rows below, because trip rows name their driver by one
  // of these ids.
  const int driverIds[] = {100, 101, 102};
  w.Row("FAHRER", {"100", "22", "Jürgen Groß"});
  w.Row("FAHRER", {"101", "3", "Anna Schäfer"});
  w.Row("FAHRER", {"102", "40", "Aushilfe"});
  struct Group {
    const char* id;
    const char* symbol;
    const char* name;
    const char* deductible;
    const char* fuel;
  };
  // Group 200 is the only one with the fuel flag set; the receipts written below are booked to it.
  const Group groups[] = {{"200", "23", "Tanken", "1", "1"},
                          {"201", "4", "Werkstatt", "1", "0"},
                          {"202", "26", "Versicherung", "1", "0"},
                          {"203", "30", "Pflege", "0", "0"}};
  for (const Group& g : groups) w.Row("GRUPPEN", {g.id, g.symbol, g.name, g.deductible, g.fuel});

  Date day{2, 1, 2010};
  long long odometer = 1500000;  // hundredths of a km
  // Trip and receipt ids share one counter that starts after 1000, so each row id is unique.
  int id = 1000;
  int townIndex = 0;
  for (int written = 0; written < options.trips;) {
    // Adding 1 to 7 modulo 8 never gives back the current index, so no trip starts and ends in the
    // same town; e.g. town 5 with pick 6 gives (5 + 1 + 6) % 8 = 4.
    const int next = (townIndex + 1 + pick(7)) % static_cast<int>(std::size(kTowns));
    // Type 0 for about 70% of trips, otherwise 1 or 2 with equal chance; type 1 trips get an empty
    // purpose below.
    const int type = pick(10) < 7 ? 0 : (pick(2) == 0 ? 1 : 2);
    const int distance = 10 * (50 + pick(4000));  // the old program kept whole tenths
    const int hour = 6 + pick(12);
    // Index 9 holds the distance, 10 the start odometer and 15 the struck flag; the text at index
    // 2 sometimes contains a line break.
    std::vector<std::string> row = {std::to_string(++id),
                                    "-1",
                                    pick(6) == 0 ? "Stau auf der A3\nUmleitung" : "",
                                    std::to_string(type),
                                    Place(kTowns[townIndex]),
                                    Place(kTowns[next]),
                                    pick(3) == 0 ? "A3, A46" : "",
                                    type == 1 ? "" : kPurposes[pick(5)],
                                    std::to_string(driverIds[pick(3)]),
                                    std::to_string(distance),
                                    std::to_string(odometer),
                                    DateText(day),
                                    "",
                                    Time(hour, pick(60)),
                                    Time(hour + 1, pick(60)),
                                    "0"};
    // Now and then a trip was struck and entered again with a corrected distance.
    if (pick(25) == 0 && written + 1 < options.trips) {
      // The check written + 1 < trips leaves room for both rows. The struck row keeps its start
      // odometer; the copy gets a new id and 100 more distance, and the odometer moves by 100 here
      // plus distance below, so the next trip starts where the corrected one ended.
      row[15] = "1";
      w.Row("FAHRT", row);
      ++written;
      row[0] = std::to_string(++id);
      row[15] = "0";
      row[9] = std::to_string(distance + 100);
      odometer += 100;
    }
    w.Row("FAHRT", row);
    ++written;
    odometer += distance;
    townIndex = next;
    // About one trip in three moves the date on by 1 to 3 days; dates stop advancing once the year
    // reaches 2099.
    if (pick(3) == 0 && day.year < 2099) day = AddDays(day, 1 + pick(3));
    if (pick(20) == 0) {
      // After about one trip in twenty comes a fuel receipt at the current odometer and town,
      // booked to group 200, with a receipt number built from its id.
      w.Row("EREIGNIS",
            {std::to_string(++id), "-1", "Volltanken", DateText(day), "", std::to_string(odometer),
             std::to_string(3000 + pick(4000)), std::to_string(5000 + pick(6000)), "1900", "200",
             Place(kTowns[townIndex]), "B-" + std::to_string(id), "0", ""});
      ++result.receiptsWritten;
    }
  }
  // This equals the rows actually written, struck ones included, because the loop ends with
  // written exactly at trips.
  result.tripsWritten = options.trips;

  // On failure ReplaceFileContent sets the error text and ok stays false.
  if (!ReplaceFileContent(options.path, w.Content(), &result.error)) return result;
  result.ok = true;
  return result;
}

int LegacyCommand(int argc, char** argv) {
  LegacyOptions options;
  bool haveTrips = false;
  // Accepts only a complete unsigned decimal number up to max; trailing characters or a leading
  // '-' reject it.
  auto number = [](const char* text, unsigned long max, unsigned long* out) {
    char* end = nullptr;
    const unsigned long v = std::strtoul(text, &end, 10);
    if (!end || *end != '\0' || *text == '-' || v > max) return false;
    *out = v;
    return true;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    unsigned long v = 0;
    // A second --legacy is not accepted and falls through to the usage branch.
    if (a == "--legacy" && i + 1 < argc && options.path.empty()) {
      options.path = argv[++i];
    } else if (a == "--trips" && i + 1 < argc && number(argv[++i], 10000000, &v)) {
      options.trips = static_cast<int>(v);
      haveTrips = true;
    } else if (a == "--seed" && i + 1 < argc && number(argv[++i], 4294967295UL, &v)) {
      options.seed = static_cast<std::uint32_t>(v);
    } else if (a == "--password" && i + 1 < argc) {
      options.password = argv[++i];
    } else {
      // Any unknown or malformed argument stops parsing and forces the usage message, even after a
      // valid --trips.
      haveTrips = false;
      break;
    }
  }
  // Exit code 2 means a usage error, 1 a failed write, and 0 success.
  if (options.path.empty() || !haveTrips) {
    std::fprintf(stderr,
                 "usage: odolux-gen --legacy OUT.km --trips N [--seed S] [--password PW]\n");
    return 2;
  }
  const LegacyResult result = WriteLegacyLogbook(options);
  if (!result.ok) {
    std::fprintf(stderr, "odolux-gen: %s: %s\n", options.path.c_str(), result.error.c_str());
    return 1;
  }
  std::printf("%s: %d trips, %d receipts (older text format)\n", options.path.c_str(),
              result.tripsWritten, result.receiptsWritten);
  return 0;
}

}  // namespace odolux::gen
