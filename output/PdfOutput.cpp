#include "output/PdfOutput.h"

#include <filesystem>

#include "app/Paths.h"
#include "common/TextCase.h"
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

std::string PdfMailFolder(const Paths& paths) {
  std::error_code ec;
  const std::string temp = paths.TempFolder();
  if (std::filesystem::is_directory(temp, ec)) return temp + "/";
  return paths.DataFolder();
}

bool MailPdf(const Paths& paths, const TextSource& texts, const PdfWriteFunction& write,
             platform::MailLauncher& launcher) {
  const std::string name = DefaultPdfName(texts);
  const std::string path = PdfMailFolder(paths) + name;
  if (!write(path)) return false;
  int error = 0;
  return SendMail(launcher, MailRequest{"", name, "", {path}}, error);
}

}  // namespace odolux
