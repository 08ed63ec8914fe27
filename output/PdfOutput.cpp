/*
 * Chooses PDF file names and mails a freshly written PDF. The proposed name joins the logbook
 * word, the cleaned plate and the period. MailPdf writes the default-named file into the folder
 * from PdfMailFolder, then hands it to the mail program.
 */
#include "output/PdfOutput.h"

#include <filesystem>

#include "app/Paths.h"
#include "common/DateRules.h"
#include "common/TextCase.h"
#include "common/TextSource.h"
#include "common/Zeitraum.h"
#include "ledger/TripExportMessages.h"
#include "output/Mail.h"

namespace odolux {

std::string PdfFileName(std::string_view name) {
  const std::string_view extension = ".pdf";
  if (name.size() >= extension.size() &&
      EqualsIgnoreCase(name.substr(name.size() - extension.size()), extension)) {
    return std::string(name);
  }
  return std::string(name) + std::string(extension);
}

std::string DefaultPdfName(const TextSource& texts) {
  std::string name = texts.Text(msg::kTextPdfDefaultName);
  return PdfFileName(name.empty() ? "dokument" : name);
}

namespace {

std::string Padded(int value, int width) {
  std::string text = std::to_string(value);
  // Zeros are added only on the left; a number as wide as width or wider is unchanged, so 7 at
  // width 2 gives "07".
  return std::string(text.size() < static_cast<std::size_t>(width) ? width - text.size() : 0, '0') +
         text;
}

std::string IsoDate(const Date& date) {
  return Padded(date.year, 4) + "-" + Padded(date.month, 2) + "-" + Padded(date.day, 2);
}

// The period in a file name: no characters a folder path or a shell would trip over.
std::string PeriodPart(const CZeitraum& period) {
  if (period.all || period.start.IsEmpty() || period.end.IsEmpty()) return {};
  if (period.IsCalendarYear()) return Padded(period.start.year, 4);
  const Date& s = period.start;
  const Date& e = period.end;
  // A period covering exactly one whole month of one year becomes year-month; any other span gives
  // both ISO dates joined by "_".
  if (s.day == 1 && s.month == e.month && s.year == e.year && e.day == DaysInMonth(e.month, e.year))
    return Padded(s.year, 4) + "-" + Padded(s.month, 2);
  return IsoDate(s) + "_" + IsoDate(e);
}

}  // namespace

std::string ProposedPdfName(const TextSource& texts, const std::string& plate,
                            const CZeitraum& period) {
  std::string cleanPlate;
  // Each slash and NUL character becomes "-".
  for (char c : plate) cleanPlate += (c == '/' || c == '\0') ? '-' : c;
  // A plate that is empty or only spaces gives the default name instead.
  if (cleanPlate.find_first_not_of(' ') == std::string::npos) return DefaultPdfName(texts);
  std::string word = texts.Text(msg::kLogbookWord);
  if (word.empty()) word = "Fahrtenbuch";
  std::string name = word + " " + cleanPlate;
  const std::string when = PeriodPart(period);
  if (!when.empty()) name += " " + when;
  return PdfFileName(name);
}

std::string PdfMailFolder(const Paths& paths) {
  std::error_code ec;
  const std::string temp = paths.TempFolder();
  // The error_code overload keeps the check from throwing; without a temp folder the data folder
  // is used.
  if (std::filesystem::is_directory(temp, ec)) return temp + "/";
  return paths.DataFolder();
}

bool MailPdf(const Paths& paths, const TextSource& texts, const PdfWriteFunction& write,
             platform::MailLauncher& launcher) {
  const std::string name = DefaultPdfName(texts);
  const std::string path = PdfMailFolder(paths) + name;
  // A failed write returns false and nothing is mailed.
  if (!write(path)) return false;
  int error = 0;
  return SendMail(launcher, MailRequest{"", name, "", {path}}, error);
}

}  // namespace odolux
