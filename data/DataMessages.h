#pragma once
// String ids of the messages and texts of the records: drivers, password, standard groups.
namespace odolux::msg {

inline constexpr int kWrongPassword = 137;
inline constexpr int kTextNewDriverHeading = 173;  // heading of the driver dialog for a new one
inline constexpr int kAskDeleteDrivers = 174;
inline constexpr int kOwnerDriverCreated = 176;  // the owner becomes the first driver

// Names of the standard cost groups.
inline constexpr int kTextGroupFuel = 4200;  // "Tanken"
inline constexpr int kTextGroupWorkshop = 4201;
inline constexpr int kTextGroupInsurance = 4202;
inline constexpr int kTextGroupTaxes = 4203;
inline constexpr int kTextGroupParking = 4204;
inline constexpr int kTextGroupFines = 4205;
inline constexpr int kTextGroupOther = 4206;
inline constexpr int kTextGroupCare = 4207;
inline constexpr int kTextGroupInspection = 4208;
inline constexpr int kTextGroupLeasing = 4209;
inline constexpr int kTextGroupDepreciation = 4210;

}  // namespace odolux::msg
