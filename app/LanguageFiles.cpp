/*
 * Lists the folders searched for language files and tells whether a language's file is in any of
 * them.
 */
#include "app/LanguageFiles.h"

#include <filesystem>
#include <system_error>

#include "app/Paths.h"
#include "common/PathText.h"
#include "common/Translation.h"

namespace odolux {

std::vector<std::string> LanguageFolders(const Paths& paths, const std::string& shippedFolder) {
  std::vector<std::string> folders{paths.ProgramFolder(), paths.DataFolder()};
  if (!shippedFolder.empty()) folders.push_back(shippedFolder);
  return folders;
}

bool IsLanguageInstalled(int language, const std::vector<std::string>& folders) {
  // A language that normalises to 0 needs no file and always counts as installed.
  if (NormalisedLanguage(language) == 0) return true;
  const std::string name = LanguageFileName(language);
  for (const std::string& folder : folders) {
    std::error_code ec;
    // The error_code overload keeps an unreadable folder from throwing; that folder simply does
    // not count as holding the file.
    if (std::filesystem::is_regular_file(WithTrailingSlash(folder) + name, ec)) return true;
  }
  return false;
}

}  // namespace odolux
