#pragma once
// Files that come with the program rather than with the user's data: the language files and the
// manual. They lie in the shared folder of the installation ("PREFIX/share/odolux3/" beside
// "PREFIX/bin/odolux3"); a build stages the same tree as "build/share/odolux3/" beside
// "build/bin/", so that an uninstalled program finds them the same way.
#include <string>
#include <vector>

namespace odolux {

// The shared folder that belongs to the executable in `executableFolder`, with a trailing "/".
std::string ShippedFolderFor(const std::string& executableFolder);
// The shared folder of the running program ("" when the executable cannot be located).
std::string RunningProgramShippedFolder();

// The manual's folder name for a language: "handbuch", or "handbuch_" + code for another
// language than German ("handbuch_com" for English).
std::string ManualFolderName(int language);

// The first "index.htm" of the manual among `folders` (each with a trailing "/"), for the
// language and, when that is missing, the German one; "" when there is none.
std::string FindManualPage(const std::vector<std::string>& folders, int language);

}  // namespace odolux
