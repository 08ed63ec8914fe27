#pragma once
// Texts and messages of the file exports (the list text export here, the trip exports in the
// trip ledger).
namespace odolux::msg {

inline constexpr int kCsvFilesLabel = 142;   // "CSV-Dateien"
inline constexpr int kCsvFileCreated = 143;  // the CSV file was written

}  // namespace odolux::msg
