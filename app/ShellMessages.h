#pragma once
#include "common/StringIds.h"  // kTextLitres, kTextKilowattHours

// String ids of the messages and texts of the application shell: opening a logbook, the
// logbook options, the password dialogs, the file search, start-up and the main window.
namespace odolux::msg {

// Opening a logbook.
inline constexpr int kCannotOpen = 135;
inline constexpr int kReadOnly = 136;
inline constexpr int kNotALogbook = 306;
inline constexpr int kTextLogbooks = 138;    // "Fahrtenbücher" (file chooser filter)
inline constexpr int kTextOpenHelp = 139;    // help line of the open dialog
inline constexpr int kTextKb = 140;          // "KB"
inline constexpr int kTextImageFiles = 130;  // "Bilddateien" (file chooser filter)

// Logbook options and the new-logbook wizard.
inline constexpr int kMakeMissing = 131;
inline constexpr int kPlateMissing = 132;
inline constexpr int kOwnerMissing = 133;
inline constexpr int kTextChooseLogbook = 239;  // "Fahrtenbuch wählen..."
inline constexpr int kTextComma = 243;
inline constexpr int kTextPoint = 244;
inline constexpr int kPasswordsDiffer = 275;
inline constexpr int kAskRemovePhoto = 276;
inline constexpr int kCurrencyMissing = 29920;
inline constexpr int kVatRateInvalid = 29921;   // with the text typed
inline constexpr int kNotAvailableYet = 29922;  // an options entry without its dialog
// "Internetupdate": the installed version; updates come from the system's package manager.
inline constexpr int kUpdatesByPackageManager = 29938;
inline constexpr int kMailProgramMissing = 29924;
inline constexpr int kMailNotHandedOver = 29925;

// File search.
inline constexpr int kTextAllDrives = 144;        // "Alle Festplatten"
inline constexpr int kTextSearchCompleted = 145;  // summary with the number found
inline constexpr int kTextSizeInKb = 146;         // "%lu KB"

// Start-up and the main window.
inline constexpr int kTextVersion = 100;  // the version number as text
inline constexpr int kTextProductName = 128;
inline constexpr int kTextShortProductName = 296;
inline constexpr int kAskTakeOver = 292;     // take over the logbook of the older generation
inline constexpr int kTextBackupName = 304;  // "Kopie %s"

// The entries of the options view: "title|description|button".
inline constexpr int kTextEntryInternetUpdate = 129;
inline constexpr int kTextEntryDrivers = 175;
inline constexpr int kTextEntryCostGroups = 202;
inline constexpr int kTextEntryStandardDestinations = 208;
inline constexpr int kTextEntryPrintOptions = 238;
inline constexpr int kTextEntryFileSearch = 240;
inline constexpr int kTextEntryCurrentLogbook = 245;
inline constexpr int kTextEntrySendLogbook = 274;
inline constexpr int kTextEntryNewLogbook = 293;
inline constexpr int kTextEntryOpenLogbook = 294;
inline constexpr int kTextEntryManual = 337;

inline constexpr int kTextNoLogbookHeading = 295;  // heading of the options view, no logbook
inline constexpr int kTextFreeMode = 307;          // "Normaler Modus"
inline constexpr int kTextTaxOfficeMode = 308;     // "Finanzamtkonform"

}  // namespace odolux::msg
