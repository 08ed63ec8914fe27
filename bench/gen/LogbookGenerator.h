#pragma once
// Writes realistic logbooks of any size through the real record layer, for benchmarks and
// for trying the program on big files.
#include <cstdint>
#include <string>

namespace odolux::gen {

struct GeneratorOptions {
  std::string path;
  int trips = 1000;
  int receipts = 0;
  std::uint32_t seed = 1;
  bool taxMode = true;
  bool append = false;  // add trips to an existing logbook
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
