#pragma once
// Messages of the conversion of older text logbooks.
namespace odolux::msg {

inline constexpr int kLegacyConvertQuestion = 290;  // the old file is adapted into a new one
// A file of the older format with content but no trip: it is not converted.
inline constexpr int kLegacyNoTrips = 29940;
// Negative distances or odometer readings were stored as 0; names the file and its lines.
inline constexpr int kLegacyNegativeValues = 29941;
inline constexpr int kLegacyOriginalKept = 29950;  // the old file's name and its kept name

}  // namespace odolux::msg
