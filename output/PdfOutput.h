#pragma once
// Saving and mailing the shown print document as a PDF file: the file name, the folder of the
// mailed file and the mail request that carries it.
#include <functional>
#include <string>
#include <string_view>

#include "output/OutputMessages.h"
#include "platform/MailLauncher.h"

namespace odolux {

class CZeitraum;
class Paths;
class TextSource;

// The name with ".pdf" appended unless it already ends with ".pdf" in any letter case.
std::string PdfFileName(std::string_view name);

// The default name of a PDF file: "dokument.pdf".
std::string DefaultPdfName(const TextSource& texts);

// The name proposed for the logbook's PDF: "Fahrtenbuch", the licence plate and the period
// ("Fahrtenbuch K-LG 2511 2024.pdf"; a month "2024-03", other periods "2024-03-05_2024-04-20",
// the whole logbook none). A "/" of the plate becomes "-". Without a plate: DefaultPdfName.
std::string ProposedPdfName(const TextSource& texts, const std::string& plate,
                            const CZeitraum& period);

// The folder a mailed PDF is written to: the temporary folder when it exists, else the data
// folder (with a trailing "/").
std::string PdfMailFolder(const Paths& paths);

// Writes a PDF file to a path; true on success. A writer for mailing tells the user itself
// when the file cannot be written (message 29126).
using PdfWriteFunction = std::function<bool(const std::string& path)>;

// Writes the PDF into the mail folder without asking and hands it to the mail program (no
// recipient, the file name as subject, empty body, the file as the only attachment). When the
// file cannot be written nothing is mailed. True when the mail program took the file.
bool MailPdf(const Paths& paths, const TextSource& texts, const PdfWriteFunction& write,
             platform::MailLauncher& launcher);

}  // namespace odolux
