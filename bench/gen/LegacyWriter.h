#pragma once
// Writes logbooks of the older text format (".km") for tests and benchmarks of the conversion:
// options, drivers, cost groups, receipts and trips (some struck and followed by their
// corrected copy), coded line by line with the same LineShift the reader uses.
#include <cstdint>
#include <string>

namespace odolux::gen {

struct LegacyOptions {
  std::string path;
  int trips = 1000;
  std::uint32_t seed = 1;
  std::string password;  // "" = none
};

struct LegacyResult {
  bool ok = false;
  std::string error;
  int tripsWritten = 0;  // rows, struck ones included
  int receiptsWritten = 0;
};

LegacyResult WriteLegacyLogbook(const LegacyOptions& options);

// The command "odolux-gen --legacy OUT.km --trips N [--seed S] [--password PW]"; the exit code.
int LegacyCommand(int argc, char** argv);

}  // namespace odolux::gen
