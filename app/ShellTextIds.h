#pragma once
// Ids of the string-table texts shown by the main window, the options view and its dialogs.
namespace odolux::msg {

inline constexpr int kTextNoLogbookHeading = 295;  // heading of the options view, no logbook
inline constexpr int kTextFreeMode = 307;          // "Normaler Modus"
inline constexpr int kTextTaxOfficeMode = 308;     // "Finanzamtkonform"

}  // namespace odolux::msg
