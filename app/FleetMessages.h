#pragma once
// Texts of the fleet overview ("Fuhrpark"): the options entry, the column titles and the states
// of a logbook in the table.
namespace odolux::msg {

inline constexpr int kTextEntryFleet = 31400;  // title|description|button of the options entry
inline constexpr int kTextFleetHeading = 31401;
inline constexpr int kTextFleetFolder = 31402;     // "Ordner: %s"
inline constexpr int kTextFleetRecursive = 31403;  // the check box for subfolders
inline constexpr int kTextFleetChooseFolder = 31404;
inline constexpr int kTextFleetCount = 31405;  // "%d Fahrtenbücher"
inline constexpr int kTextFleetCountOne = 31406;
inline constexpr int kFleetFolderUnreadable = 31407;  // message: the folder cannot be read
inline constexpr int kTextFleetPrintTitle = 31408;    // "Fuhrpark – %s"

// Column titles, in the order of the table.
inline constexpr int kTextFleetColumnPlate = 31410;
inline constexpr int kTextFleetColumnMake = 31411;
inline constexpr int kTextFleetColumnOwner = 31412;
inline constexpr int kTextFleetColumnDrivers = 31413;
inline constexpr int kTextFleetColumnOdometer = 31414;
inline constexpr int kTextFleetColumnYearKm = 31415;  // "km %d" with the year
inline constexpr int kTextFleetColumnBusiness = 31416;
inline constexpr int kTextFleetColumnPrivate = 31417;
inline constexpr int kTextFleetColumnHomeToWork = 31418;
inline constexpr int kTextFleetColumnPrivateShare = 31419;
inline constexpr int kTextFleetColumnLastTrip = 31420;
inline constexpr int kTextFleetColumnDaysSince = 31421;
inline constexpr int kTextFleetColumnFindings = 31422;
inline constexpr int kTextFleetColumnReminder = 31423;
inline constexpr int kTextFleetColumnOpen = 31424;
inline constexpr int kTextFleetColumnState = 31425;
inline constexpr int kTextFleetColumnFile = 31426;

// States of a logbook and the open mark.
inline constexpr int kTextFleetProtected = 31430;
inline constexpr int kTextFleetLocked = 31431;
inline constexpr int kTextFleetDamaged = 31432;  // "beschädigt: %s"
inline constexpr int kTextFleetNotALogbook = 31433;
inline constexpr int kTextFleetUnreadable = 31434;  // "nicht lesbar: %s"
inline constexpr int kTextFleetNotKept = 31435;     // "seit %d Tagen nicht geführt"
inline constexpr int kTextFleetOpenHere = 31436;
inline constexpr int kTextFleetOpenElsewhere = 31437;
inline constexpr int kTextFleetStateOk = 31438;
inline constexpr int kTextFleetDamageCounts = 31439;  // "%d Blöcke gesperrt, ..."

// How the next reminder is shown ("%s am %s", "%s bei %s").
inline constexpr int kTextFleetTooLarge = 31440;  // why a logbook is not read
inline constexpr int kTextFleetReminderOnDate = 31447;
inline constexpr int kTextFleetReminderAtKm = 31448;
inline constexpr int kTextFleetReminderOverdue = 31449;  // "überfällig: %s"

}  // namespace odolux::msg
