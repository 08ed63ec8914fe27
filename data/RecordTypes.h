#pragma once
// Type codes of the records a logbook file holds.

namespace odolux::RecordType {
inline constexpr int kOption = 12;
inline constexpr int kOptionImage = 13;
inline constexpr int kDriver = 14;
inline constexpr int kCostGroup = 15;
inline constexpr int kTrip = 16;
inline constexpr int kReceipt = 17;
inline constexpr int kStandardTrip = 18;
}  // namespace odolux::RecordType
