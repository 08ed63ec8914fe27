#pragma once
// String ids of the trip ledger's messages and texts.
namespace odolux::msg {

// Trip commands.
inline constexpr int kAskLocation = 150;         // where the vehicle stands (new logbook)
inline constexpr int kStruckCannotChange = 161;  // a struck trip cannot be edited
inline constexpr int kAskDeleteFree = 162;       // delete the marked trips?
inline constexpr int kAskStrikeToEnd = 163;      // strike every trip to the end?
inline constexpr int kOnlyStruckSelected = 164;  // struck trips cannot be deleted
inline constexpr int kAskStrike = 165;           // strike the marked trips?
inline constexpr int kAllStruck = 166;           // every trip is struck
inline constexpr int kNoInsertInTaxMode = 167;   // no insert in the tax-office mode
inline constexpr int kChangedElsewhere = 310;    // the logbook is open more than once
// Another program stored trips while this one was being entered: it starts anew at the end.
inline constexpr int kChangedWhileEntering = 29936;
inline constexpr int kTextPrivateTrip = 231;  // "Privatfahrt"

// Standard trips and destinations.
inline constexpr int kAskMoveToDeleted = 209;
inline constexpr int kAskRestore = 210;
inline constexpr int kAskDeleteFinally = 211;
inline constexpr int kNoStandardTrips = 213;
inline constexpr int kAskImport = 214;
inline constexpr int kStandardTripNoDistance = 216;
inline constexpr int kStandardTripNoStart = 217;
inline constexpr int kStandardTripNoDestination = 218;
inline constexpr int kOpenLogbookChosen = 277;            // the source is the open logbook itself
inline constexpr int kTextEnterPlace = 215;               // "Ort eingeben..." link with its note
inline constexpr int kTextFirstDestinationColumn = 4256;  // "Ziel", "Standort", "Strecke"
inline constexpr int kTextOdometerFixed = 148;            // the odometer is given only at the start
inline constexpr int kTextOdometerEditable = 149;  // "Geben Sie den aktuellen Tachostand ..."

}  // namespace odolux::msg
