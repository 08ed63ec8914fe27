/*
 * Finds the installation's shared folder from the running executable and looks there, or in other
 * given folders, for the manual's index page. The requested language is tried in every folder
 * before the German manual is tried.
 */
#include "app/ShippedFiles.h"

#include <filesystem>
#include <system_error>

#include "common/PathText.h"
#include "common/Translation.h"

namespace odolux {

namespace {
bool IsFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}
}  // namespace

std::string ShippedFolderFor(const std::string& executableFolder) {
  if (executableFolder.empty()) return {};
  std::filesystem::path folder =
      (std::filesystem::path(executableFolder) / ".." / "share" / "odolux3").lexically_normal();
  return WithTrailingSlash(folder.string());
}

std::string RunningProgramShippedFolder() {
  std::error_code ec;
  // On Linux this link names the running executable; any error yields "".
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return {};
  return ShippedFolderFor(exe.parent_path().string());
}

std::string ManualFolderName(int language) {
  const int normalised = NormalisedLanguage(language);
  return normalised == 0 ? "handbuch" : std::string("handbuch_") + LanguageCode(normalised);
}

std::string FindManualPage(const std::vector<std::string>& folders, int language) {
  // Language before folder: the requested language in a later folder wins over German in the
  // first; when it normalises to 0, German is checked twice.
  for (int candidate : {NormalisedLanguage(language), 0}) {
    for (const std::string& folder : folders) {
      // An empty entry, such as a shippedFolder of "", is skipped.
      if (folder.empty()) continue;
      const std::string page =
          WithTrailingSlash(folder) + ManualFolderName(candidate) + "/index.htm";
      if (IsFile(page)) return page;
    }
  }
  return {};
}

}  // namespace odolux
