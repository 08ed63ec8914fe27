#pragma once
// The texts and messages of the trip entry, by string id.
namespace odolux::msg {

// Texts.
inline constexpr int kTextCurrentLocation = 152;      // "Aktueller Standort:"
inline constexpr int kTextLocationOn = 153;           // "Standort am %s"
inline constexpr int kTextLocationUnknown = 230;      // "Standort unbekannt"
inline constexpr int kTextPleaseChoose = 326;         // "Bitte wählen..."
inline constexpr int kTextPrivateNoDetails = 331;     // "Privat ohne Angaben"
inline constexpr int kTextNoCostEntry = 340;          // "Kein Ereignis"
inline constexpr int kTextFirstTripType = 4136;       // "Geschäftlich", "Privat", "Whg./Arbeit"
inline constexpr int kTextTripTypeBusiness = 4136;    // "Geschäftlich"
inline constexpr int kTextTripTypePrivate = 4137;     // "Privat"
inline constexpr int kTextTripTypeHomeToWork = 4138;  // "Whg./Arbeit"

// Checks of "Eintragen", in the order they run.
inline constexpr int kAskTripDistance = 154;
inline constexpr int kAskTripDate = 155;
inline constexpr int kCheckArrivalDate = 156;
inline constexpr int kCheckArrivalTime = 157;
inline constexpr int kCheckDateAfterPrevious = 158;
inline constexpr int kCheckDepartureAfterPrevious = 159;
inline constexpr int kAskStartDiffersFromPrevious = 160;
inline constexpr int kAskDestination = 168;
inline constexpr int kAskStartPlace = 229;
inline constexpr int kAskSameStartAndDestination = 303;
// Questions before a trip is stored that cannot be meant as typed: an arrival before the
// departure (over midnight?) and a trip that ends after today; the tax-office mode variants say
// that the trip cannot be changed afterwards.
inline constexpr int kAskOvernight = 29930;
inline constexpr int kAskOvernightTaxMode = 29931;
inline constexpr int kAskFutureDate = 29932;
inline constexpr int kAskFutureDateTaxMode = 29933;
// A time or date field holds text that is no time or date.
inline constexpr int kCheckTimeInvalid = 29934;
inline constexpr int kCheckDateInvalid = 29935;
// The proposed start place when the current location is unknown.
inline constexpr int kAskProposedStartPlace = 338;

}  // namespace odolux::msg
