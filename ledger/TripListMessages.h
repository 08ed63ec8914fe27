#pragma once
// The texts of the trip list, by string id.
namespace odolux::msg {

inline constexpr int kTextOdometers = 305;    // "Tachostände", the odometer column with option 14
inline constexpr int kTextCostEntries = 332;  // "%d Ereignisse"
inline constexpr int kTextOneTrip = 341;      // "1 Fahrt"
inline constexpr int kTextTrips = 342;        // "%d Fahrten"
inline constexpr int kTextStruckCount = 29937;        // ", %d gestrichen" after the trips counted
inline constexpr int kTextTripsSelected = 343;        // "%d Fahrten gewählt"
inline constexpr int kTextFirstTripColumn = 4120;     // "Nr." … 4131 "Ereignis"
inline constexpr int kTextFirstTypeName = 4136;       // "Geschäftlich", "Privat", "Whg./Arbeit"
inline constexpr int kTextFirstSummaryColumn = 4152;  // "Typ", "Proz.", "KM"

}  // namespace odolux::msg
