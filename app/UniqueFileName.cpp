/*
 * Finds a name that no entry of a folder uses yet by collecting the case-folded names of its
 * entries and trying the name itself, then numbered variants, and renames a file to the first free
 * ".old" name without replacing an existing one.
 */
#include "app/UniqueFileName.h"

#include <filesystem>
#include <set>
#include <system_error>

#include "common/TextCase.h"
#include "platform/RecordFileSystem.h"

namespace odolux {

std::string UniqueFileName(const std::string& folder, const std::string& name) {
  std::set<std::string> taken;
  std::error_code ec;
  // A folder that cannot be listed sets ec and yields no entries, so the name itself comes back.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    taken.insert(FoldCase(entry.path().filename().string()));
  }
  // Only the last dot splits base from extension: "a.tar.gz" gives "a.tar2.gz", and a trailing dot
  // is kept, so "a." gives "a2.".
  std::size_t dot = name.rfind('.');
  std::string base = dot == std::string::npos ? name : name.substr(0, dot);
  std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
  auto candidate = [&](int n) {
    std::string stem = n == 1 ? base : base + std::to_string(n);
    return ext.empty() && dot == std::string::npos ? stem : stem + "." + ext;
  };
  for (int n = 1; n <= 99998; ++n) {
    std::string c = candidate(n);
    if (!taken.count(FoldCase(c))) return c;
  }
  return "";
}

}  // namespace odolux

namespace odolux {

std::string RenameToFreeOldName(const std::string& path) {
  platform::RecordFileSystem& fs = platform::SystemRecordFileSystem();
  // n 0 gives "PATH.old", n 1 gives "PATH.1.old", and so on.
  for (int n = 0; n < 100000; ++n) {
    const std::string candidate = path + (n == 0 ? "" : "." + std::to_string(n)) + ".old";
    // A rename that never replaces: a kept original of an earlier conversion stays as it is.
    if (fs.Rename(path, candidate, false)) return candidate;
    if (!fs.Exists(candidate)) return {};  // failed for another reason than the name
  }
  return {};
}

}  // namespace odolux
