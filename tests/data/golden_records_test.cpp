// The exact blocks written for one known record of every type, compared with golden files
// so the on-disk layout cannot drift. Set ODOLUX_WRITE_GOLDEN=1 to write missing files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "data/CEntwurf.h"
#include "data/CEreignis.h"
#include "data/CFahrer.h"
#include "data/CFahrt.h"
#include "data/CGruppen.h"
#include "data/COptionItem.h"
#include "data/CStandardFahrt.h"
#include "data/CTermin.h"
#include "data/CZielKoordinaten.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace odolux {
namespace {

// Stores one known record of each type in a fresh file and compares the file's bytes, as hex text,
// with a golden file for that type under ODOLUX_TEST_DATA/golden. Each case pairs the name of its
// golden file with a function that stores the record. A missing golden file always fails the case.
// It is written from the current bytes only when ODOLUX_WRITE_GOLDEN is set, so a run that writes
// a golden file must be followed by another run that compares against it.
std::string Hex(const std::vector<std::uint8_t>& bytes, std::size_t from) {
  std::ostringstream out;
  for (std::size_t i = from; i < bytes.size(); ++i) {
    // Two hex digits plus the terminator; a byte never needs more than two digits.
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02x", bytes[i]);
    // Every sixteenth byte ends a line and the others end with a blank, so each line holds 16
    // bytes; with from at 0, byte 0x20 starts the third line.
    out << buf << ((i - from) % 16 == 15 ? "\n" : " ");
  }
  return out.str();
}

struct GoldenCase {
  const char* name;
  // Writes the case's record into the given file; the test then reads the whole file back.
  std::function<void(CVarBase&)> store;
};

const GoldenCase kCases[] = {
    {"trip",
     [](CVarBase& f) {
       CFahrt t(f);
       t.entryDate = {5, 3, 2026};
       t.tripType = CFahrt::kBusiness;
       t.note = "Notiz";
       t.startStreet = "Hauptstr. 1";
       t.startPlace = "Köln";
       t.destinationStreet = "Ring 2";
       t.destinationPlace = "Bonn";
       t.route = "B9";
       t.purpose = "Kunde";
       t.distance = 312;
       t.startOdometer = 150000;
       t.driverId = 2;
       t.startDate = {4, 3, 2026};
       t.startTime = {7, 45};
       t.endDate = {4, 3, 2026};
       // An empty end time checks how an unset time is written.
       t.endTime = Time{};
       t.returnTrip = true;
       t.destinationSymbol = 18;
       // Any difference in the written bytes, including a missing record, shows up in the
       // comparison.
       t.Append(true);
     }},
    {"driver",
     [](CVarBase& f) {
       CFahrer d(f);
       d.symbol = 19;
       d.name = "Max Muster";
       d.Append(true);
     }},
    {"costgroup",
     [](CVarBase& f) {
       CGruppen g(f);
       g.fuelGroup = 1;
       g.symbol = 3;
       g.name = "Tanken";
       g.taxDeductible = true;
       g.standardNote = "Tanken";
       g.vatRate = 1900;
       g.standardIndex = 0;
       g.Append(true);
     }},
    {"receipt",
     [](CVarBase& f) {
       CEreignis e(f);
       e.groupId = 1;
       e.date = {28, 2, 2026};
       e.odometer = 150312;
       e.quantity = 4250;
       e.amountGross = 7999;
       e.vatRate = 1900;
       e.street = "Ring 2";
       e.place = "Bonn";
       e.receiptNumber = "A-12";
       e.note = "voll";
       e.repeatMonths = 0;
       e.occurrences = 1;
       e.Append(true);
     }},
    {"standardtrip",
     [](CVarBase& f) {
       CStandardFahrt s(f);
       s.startPlace = "Köln";
       s.destinationStreet = "Ring 2";
       s.destinationPlace = "Bonn";
       s.purpose = "Kunde";
       s.distance = 312;
       s.destinationSymbol = 16;
       s.homeToWork = true;
       s.Append(true);
     }},
    {"option",
     [](CVarBase& f) {
       COptionItem o(f);
       o.key = 7;
       o.value = "K-XY 123";
       o.Append(true);
     }},
    {"password",
     [](CVarBase& f) {
       COptionItem o(f);
       o.key = 1;
       o.value = "Abc9";
       o.Append(true);
     }},
    {"photo",
     [](CVarBase& f) {
       COptionImage p(f);
       // The photo stores raw bytes as a blob rather than as text.
       p.bytes = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F'};
       p.Append(true);
     }},
    {"reminder",
     [](CVarBase& f) {
       CTermin r(f);
       r.kind = static_cast<int>(ReminderKind::kService);
       r.text = "Ölwechsel";
       r.dueDate = {30, 6, 2027};
       r.dueOdometer = 600000;
       r.everyMonths = 12;
       r.everyKm = 150000;
       r.note = "Werkstatt";
       r.done = true;
       r.doneDate = {20, 6, 2027};
       r.doneOdometer = 598765;
       r.receiptId = 17;
       r.Append(true);
     }},
    {"draft",
     [](CVarBase& f) {
       CEntwurf d(f);
       d.entryDate = {15, 12, 2026};
       d.tripType = CFahrt::kPrivate;
       d.typeKnown = true;
       d.startPlace = "Köln";
       d.destinationPlace = "Bonn";
       d.distance = 275;
       d.startDate = {11, 12, 2026};
       d.startTime = {9, 0};
       d.endTime = {9, 31};
       d.origin = static_cast<int>(DraftOrigin::kGpx);
       d.sourceLine = 3;
       d.sourceName = "track.gpx";
       d.hasCoordinates = true;
       d.startPoint = {50937500, 6960300};
       d.endPoint = {50737400, 7098200};
       d.findingId = 31219;
       d.findingArgument = "10.12.2026 08:00";
       d.Append(true);
     }},
    {"destinationpoint",
     [](CVarBase& f) {
       CZielKoordinaten p(f);
       p.standardTripId = 7;
       // A negative coordinate checks how signed values are laid out.
       p.point = {50737400, -7098200};
       p.Append(true);
     }},
};

TEST(GoldenRecords, EveryRecordTypeWritesExactlyTheKnownBlocks) {
  for (const auto& c : kCases) {
    test::TempDir dir;
    CVarBase file;
    file.SetFileName(dir.File("g.km2"));
    c.store(file);
    auto bytes = test::ReadFileBytes(dir.File("g.km2"));
    // The file must hold at least two 256-byte blocks before it is compared.
    ASSERT_GE(bytes.size(), 512u) << c.name;
    std::string actual = Hex(bytes, 0);
    // The case name picks its golden file inside the test data directory.
    std::string path = std::string(ODOLUX_TEST_DATA) + "/golden/" + c.name + ".hex";
    std::ifstream in(path);
    // A golden file written on this run still fails the case, so the new file has to be looked at
    // and the test run again.
    if (!in) {
      if (std::getenv("ODOLUX_WRITE_GOLDEN")) {
        std::ofstream(path) << actual;
      }
      ADD_FAILURE() << "missing golden file " << path;
      // Moving on lets the remaining cases still be compared.
      continue;
    }
    std::stringstream expected;
    expected << in.rdbuf();
    // Comparing hex text makes a failure show which lines differ.
    EXPECT_EQ(actual, expected.str()) << c.name;
  }
}

}  // namespace
}  // namespace odolux
