#pragma once
// The texts and messages of drafts and of bringing trips in from CSV and GPX files, by string id.
namespace odolux::msg {

inline constexpr int kTextDrafts = 31200;       // "Entwürfe (%d)"
inline constexpr int kTextImportTrips = 31201;  // "Fahrten importieren…"
inline constexpr int kTextEnterDraft = 31202;   // "Eintragen"
// What a draft lacks.
inline constexpr int kMissingDate = 31203;
inline constexpr int kMissingStart = 31204;
inline constexpr int kMissingDestination = 31205;
inline constexpr int kMissingDistance = 31206;
inline constexpr int kMissingTripType = 31207;
inline constexpr int kMissingDriver = 31209;
// Why a CSV row cannot be read.
inline constexpr int kRowOpenQuote = 31210;      // a quoted cell runs to the end of the file
inline constexpr int kRowMissingColumn = 31211;  // "Spalte %s fehlt in dieser Zeile"
inline constexpr int kRowBadDate = 31212;        // "Datum nicht lesbar: %s"
inline constexpr int kRowBadTime = 31213;        // "Uhrzeit nicht lesbar: %s"
inline constexpr int kRowBadNumber = 31214;      // "Kilometer nicht lesbar: %s"
inline constexpr int kRowBadTripType = 31215;    // "Fahrt-Typ nicht lesbar: %s"
inline constexpr int kRowStruck = 31216;         // a struck trip of our own export
inline constexpr int kRowUnknownDriver = 31217;  // "Fahrer unbekannt: %s"
// Conflicts with the logbook.
inline constexpr int kConflictOverlap = 31219;   // "überschneidet sich zeitlich mit ... %s"
inline constexpr int kConflictOdometer = 31220;  // "Kilometerstand %s, die Kette endet bei %s"
// Files.
inline constexpr int kFileUnreadable = 31221;        // "Die Datei kann nicht gelesen werden: %s"
inline constexpr int kFileNoRows = 31222;            // "Die CSV-Datei enthält keine Fahrten."
inline constexpr int kMappingWithoutDate = 31223;    // the mapping names no date column
inline constexpr int kMappingUnknownColumn = 31224;  // "Die Zuordnung nennt die Spalte %s ..."
inline constexpr int kNotGpx = 31225;                // "Die Datei ist keine GPX-Datei: %s"
inline constexpr int kGpxDamaged = 31226;            // "GPX-Datei fehlerhaft in Zeile %d: %s"
inline constexpr int kTrackEmpty = 31227;            // "Track %d enthält keine Strecke"
inline constexpr int kMappingUnknown = 31228;        // "Keine Zuordnung mit dem Namen %s"
// Row states in the preview.
inline constexpr int kStateTrip = 31229;        // "Fahrt"
inline constexpr int kStateDraft = 31230;       // "Entwurf"
inline constexpr int kStateConflict = 31231;    // "Konflikt"
inline constexpr int kStateUnreadable = 31232;  // "nicht lesbar"
inline constexpr int kStateSkipped = 31233;     // "übergangen"
// The entry check refused the row: "%s" is the check's headline.
inline constexpr int kRowRefused = 31234;
inline constexpr int kAskDeleteDraft = 31235;  // before a draft is deleted in the window

}  // namespace odolux::msg
