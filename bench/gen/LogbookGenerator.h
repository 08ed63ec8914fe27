#pragma once
// Writes realistic logbooks of any size through the real record layer, for benchmarks and
// for trying the program on big files.
#include <cstdint>
#include <string>

namespace odolux::gen {

// Raised whenever the generator writes different logbooks for the same options, so that
// cached benchmark logbooks are written afresh.
inline constexpr int kGeneratorVersion = 3;

struct GeneratorOptions {
  std::string path;
  int trips = 1000;  // trip records, struck trips and their corrected copies included
  int receipts = 0;
  std::uint32_t seed = 1;
  bool taxMode = true;
  bool electric = false;  // a vehicle charged in kWh instead of fuelled in litres
  bool append = false;    // add trips to an existing logbook
  bool journal = false;   // journal every trip written, as the trip commands do
};

struct GeneratorResult {
  bool ok = false;
  std::string error;
  int tripsWritten = 0;
  int receiptsWritten = 0;
  int endOdometer = 0;  // tenths of a km
};

GeneratorResult GenerateLogbook(const GeneratorOptions& options);

}  // namespace odolux::gen
