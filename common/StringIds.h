#pragma once
// Ids of the string-table texts that the application shell itself loads.
namespace odolux::ids {

inline constexpr int kTextKm = 147;                   // "km"
inline constexpr int kTextAll = 169;                  // "Alles"
inline constexpr int kTextTakeOverQuestion = 292;     // offer to take over the older logbook
inline constexpr int kTextBackupName = 304;           // "Kopie %s"
inline constexpr int kTextChoosePeriod = 324;         // "Zeitraum wählen..."
inline constexpr int kTextFirstMonth = 29001;         // "Januar" … 29012 "Dezember"
inline constexpr int kTextFirstWeekday = 29013;       // "Montag" … 29019 "Sonntag"
inline constexpr int kTextTimeWithUnit = 29020;       // "%02d:%02d Uhr"
inline constexpr int kTextQuarter = 29221;            // "%d. Quartal %04d"
inline constexpr int kTextFirstDatePattern = 29500;   // "dd.mm.yyyy" … 29505 "yyyy-mm-dd"
inline constexpr int kTextFirstLanguageName = 29852;  // "Deutsch" … 29858 "Polski"

}  // namespace odolux::ids
