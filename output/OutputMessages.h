#pragma once
// String ids of the texts of printing, export and mail.
namespace odolux::msg {

inline constexpr int kTextLogbookMailBody = 280;  // "Anlage: %s" … the note on the program
inline constexpr int kTextPageOfPages = 29000;    // "Seite %d von %d" (print view heading)
inline constexpr int kPdfNotCreated = 29126;      // "Fehler beim Erstellen der Pdf-Datei" …

}  // namespace odolux::msg
