#pragma once
// Texts and messages of the trip exports (CSV and GDPdU).
namespace odolux::msg {

inline constexpr int kTripColumnNameFirst = 2048;         // "Id" … 2067 "Gestrichen/Geloescht"
inline constexpr int kTripColumnDescriptionFirst = 2112;  // … 2131, the index.xml comments
inline constexpr int kLogbookWord = 246;                  // "Fahrtenbuch"
inline constexpr int kGdpduExported = 317;                // the three GDPdU files were written
inline constexpr int kGdpduSupplierLocation = 29232;      // "Deutschland"

}  // namespace odolux::msg
