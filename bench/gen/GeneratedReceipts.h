#pragma once
// The cost and fuel receipts of a generated logbook: every kind a user enters, in realistic
// shares, each dated and placed where the vehicle was at the time.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "common/DateTime.h"

namespace odolux {
class CVarBase;
}

namespace odolux::gen {

// The name of the group that new generated logbooks hold besides the standard groups: a group
// of the user's own, without VAT.
inline constexpr const char* kTollGroupName = "Maut/Vignette";

// Where the vehicle was when a receipt was made out.
struct ReceiptMoment {
  Date date;
  int odometer = 0;  // tenths of a km
  std::string city;
};

class ReceiptWriter {
 public:
  // `total`: how many receipts will be written, so that every kind appears when there is room.
  ReceiptWriter(CVarBase& file, int total, bool electric, std::uint32_t seed);

  bool Write(const ReceiptMoment& at);
  int Written() const { return m_written; }

 private:
  int PickKind();

  CVarBase& m_file;
  int m_total;
  bool m_electric;
  std::mt19937 m_rng;
  std::vector<std::uint32_t> m_groupIds;  // per kind
  std::vector<int> m_groupRates;
  std::vector<bool> m_withPlace;
  std::vector<bool> m_used;
  int m_unused;
  int m_written = 0;
  long long m_nextNumber = 1;
  int m_lastFuelOdometer = 0;  // of the latest fuel receipt with a reading; 0 = none yet
};

}  // namespace odolux::gen
