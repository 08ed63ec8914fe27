#pragma once
// String ids of the texts of printing, export and mail.
namespace odolux::msg {

inline constexpr int kTextLogbookMailBody = 280;  // "Anlage: %s" … the note on the program
inline constexpr int kTextPageOfPages = 29000;    // "Seite %d von %d" (print view heading)
inline constexpr int kPdfNotCreated = 29126;      // "Fehler beim Erstellen der Pdf-Datei" …

// The print view, the printouts and the print options.
inline constexpr int kTextPageNumber = 141;        // "Seite %d" (receipt list printout)
inline constexpr int kTextPdfDefaultName = 29125;  // "dokument"
inline constexpr int kTextPdfFile = 29021;         // "Pdf-Datei" (save dialog filter)
inline constexpr int kTextMillimetres = 237;       // "mm"
inline constexpr int kHelpPrintOptions = 49321;    // help panel of the print options dialog

}  // namespace odolux::msg
