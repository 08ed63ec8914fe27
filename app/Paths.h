#pragma once
// The program's folders and the path helpers every part uses.
//
// All folders derive from the program folder (always with a trailing "/"):
//   data folder       program folder + "daten/"   logbooks, "data.ini", start of open dialogs
//   temporary folder  program folder + "tmp"      ("tmp/" + name for a file in it)
//   backup folder     program folder + "backup/"  the copy made at exit
//
// Where the program folder lies (ResolveProgramFolder): the folder registered as "Path" in the
// application's registry profile when that folder exists, else the user's data home
// ($XDG_DATA_HOME/odolux3/, normally ~/.local/share/odolux3/).
#include <string>
#include <string_view>

#include "common/PathText.h"

namespace odolux {

class Registry;

// $XDG_DATA_HOME/odolux3/ or $HOME/.local/share/odolux3/.
std::string DefaultDataHome();

// Reads "Path" from the application profile; uses it when it names an existing folder, else
// `dataHome`. An empty "Path" is then set to the folder chosen, as the first start records the
// installation.
std::string ResolveProgramFolder(Registry& registry, const std::string& dataHome);

class Paths {
 public:
  explicit Paths(std::string programFolder);

  const std::string& ProgramFolder() const { return m_programFolder; }
  std::string ProgramPath(std::string_view name) const;  // "%s%s"
  std::string DataFolder() const;                        // "%sdaten/"
  std::string DataPath(std::string_view name) const;     // "%sdaten/%s"
  std::string TempFolder() const;                        // "%stmp"
  std::string TempPath(std::string_view name) const;     // "%stmp/%s"
  std::string BackupFolder() const;                      // "%sbackup/"
  std::string BackupPath(std::string_view name) const;   // "%sbackup/%s"

  // Creates the program, data, temporary and backup folders; false when one cannot be made.
  bool EnsureFolders() const;

 private:
  std::string m_programFolder;
};

}  // namespace odolux
