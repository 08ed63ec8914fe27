#pragma once
// The command ids of menus, command bars, views and dialogs: one list for every layer.
namespace odolux::command {

// Views.
inline constexpr int kShowTrips = 32777;
inline constexpr int kShowFuel = 32779;
inline constexpr int kShowCosts = 32781;
inline constexpr int kShowCostReport = 32785;
inline constexpr int kShowConsumption = 32786;
inline constexpr int kShowStatistics = 32787;
inline constexpr int kShowOptions = 32792;
inline constexpr int kManual = 32876;
inline constexpr int kShowFleet = 31400;  // the fleet overview, also the options view's entry

// Logbook files.
inline constexpr int kOpen = 32793;
inline constexpr int kNewLogbook = 32794;
inline constexpr int kRecentFirst = 32802;  // … kRecentLast
inline constexpr int kRecentLast = 32806;
inline constexpr int kSaveAs = 32884;
inline constexpr int kSaveCopy = 32885;
inline constexpr int kChooseFile = 32911;
inline constexpr int kSearch = 32865;
inline constexpr int kMailLogbook = 32869;

// Command bar buttons and drop-downs of the views.
inline constexpr int kOutputMenu = 32800;
inline constexpr int kNewTrip = 32814;
inline constexpr int kPrint = 32825;
inline constexpr int kPeriod = 32827;
inline constexpr int kNewReceipt = 32838;
inline constexpr int kEditMenu = 32907;
inline constexpr int kViewMenu = 32913;
inline constexpr int kProgramMenu = 32915;
inline constexpr int kNetGross = 32917;

// Entries of the options view.
inline constexpr int kInternetUpdate = 32775;
inline constexpr int kDrivers = 32830;
inline constexpr int kCostGroups = 32844;
inline constexpr int kStandardDestinations = 32852;
inline constexpr int kPrintOptions = 32860;
inline constexpr int kSearchEntry = 32862;  // posts kSearch
inline constexpr int kLogbookOptions = 32867;
inline constexpr int kNewLogbookEntry = 32878;
inline constexpr int kOpenEntry = 32879;
inline constexpr int kManualEntry = 32924;  // posts kManual

// The print view.
inline constexpr int kPrintShown = 53288;
inline constexpr int kSavePdf = 53290;
inline constexpr int kMailPdf = 53292;
inline constexpr int kZoom = 53294;
inline constexpr int kLandscape = 53296;

// The main frame.
inline constexpr int kRefreshBars = 32871;
inline constexpr int kBack = 53262;
inline constexpr int kLanguage = 53252;
inline constexpr int kLanguageChanged = 53260;
inline constexpr int kExit = 53256;
inline constexpr int kHelpPage = 53258;
inline constexpr int kAbout = 57664;
inline constexpr int kAbout2 = 53301;
inline constexpr int kMinimize = 53327;
inline constexpr int kRestore = 53325;
inline constexpr int kClose = 53329;

// Toolkit controls.
inline constexpr int kCopyText = 53286;  // context menu of a rich text panel
// Years relative to the current year Y: kYearLast is Y + 1, counting down to kYearFirst (Y − 7);
// kYearOldest is Y − 8.
inline constexpr int kYearOldest = 53306;
inline constexpr int kYearFirst = 53308;
inline constexpr int kYearLast = 53316;

}  // namespace odolux::command
