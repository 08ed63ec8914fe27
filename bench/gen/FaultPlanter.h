#pragma once
// Plants the faults an auditor objects to into a generated logbook, one of each kind, so that
// the audit check can be shown and timed on a realistic file:
//   odolux-gen --plant-faults FILE.km2
#include <string>
#include <vector>

namespace odolux::gen {

struct PlantedFault {
  std::string kind;  // as the check names it ("odometer-gap")
  unsigned id = 0;   // the trip or receipt changed
};

// The faults planted, in the order of the kinds; empty when the logbook is too small (it needs
// 40 active trips and four fuel receipts with readings) or a record could not be written.
std::vector<PlantedFault> PlantFaults(const std::string& path);

}  // namespace odolux::gen
