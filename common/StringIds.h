#pragma once
// Ids of the string-table texts and messages shared by several subsystems.
namespace odolux::msg {

inline constexpr int kTextKm = 147;                   // "km"
inline constexpr int kTextLitres = 177;               // "Liter"
inline constexpr int kTextAll = 169;                  // "Alles"
inline constexpr int kTextKilowattHours = 279;        // "KWh"
inline constexpr int kTextNet = 321;                  // "Netto"
inline constexpr int kTextGross = 322;                // "Brutto"
inline constexpr int kTextChoosePeriod = 324;         // "Zeitraum wählen..."
inline constexpr int kTextFirstMonth = 29001;         // "Januar" … 29012 "Dezember"
inline constexpr int kTextFirstWeekday = 29013;       // "Montag" … 29019 "Sonntag"
inline constexpr int kTextTimeWithUnit = 29020;       // "%02d:%02d Uhr"
inline constexpr int kFileError = 29022;              // "Dateifehler" with system text and file
inline constexpr int kTextYes = 29027;                // "Ja"
inline constexpr int kTextNo = 29028;                 // "Nein"
inline constexpr int kTextEntryLanguage = 29051;      // options view entry "Sprach-Einstellungen"
inline constexpr int kTextAllFiles = 29081;           // "Alle Dateien" (file chooser filter)
inline constexpr int kTextQuarter = 29221;            // "%d. Quartal %04d"
inline constexpr int kTextCountdown = 29240;          // "Automatisch in [SEKUNDEN]"
inline constexpr int kTextOneSecond = 29241;          // "1 Sekunde"
inline constexpr int kTextSeconds = 29242;            // "%d Sekunden"
inline constexpr int kTextFirstDatePattern = 29500;   // "dd.mm.yyyy" … 29505 "yyyy-mm-dd"
inline constexpr int kTextFirstLanguageName = 29852;  // "Deutsch" … 29858 "Polski"

}  // namespace odolux::msg
