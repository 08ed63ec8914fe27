#pragma once
// Where the language files ("lang_odolux3_" + code + ".ini") are looked for, and which
// languages are installed: the language dialog offers only those.
#include <string>
#include <vector>

namespace odolux {

class Paths;

// In order: the program folder, the data folder (a file the user placed there wins over the
// shipped one), then the installation's shipped files ("" = none).
std::vector<std::string> LanguageFolders(const Paths& paths, const std::string& shippedFolder);

// True when the language's file is in one of the folders; German is built in and always there.
bool IsLanguageInstalled(int language, const std::vector<std::string>& folders);

}  // namespace odolux
