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

namespace odolux {

class Registry;

// The text after the last "/" or "\", or after a ":" when there is neither; the whole text when
// the separator is its last character.
std::string FileNamePart(std::string_view path);
// The text up to and including the last "/" or "\" ("" when there is none), so that
// FolderPart(p) + FileNamePart(p) == p for a path that does not end in a separator.
std::string FolderPart(std::string_view path);
// A text reduced for file names and INI sections: ä→a, ö→o, ü→u, ß→s, Ä→A, Ö→O, Ü→U, é→e,
// è→e, then every character other than 0-9, a-z, A-Z, "_", "-" and the blank is dropped.
std::string SafeName(std::string_view text);
// `folder` with a trailing "/" (unless empty or already ending in "/" or "\").
std::string WithTrailingSlash(std::string folder);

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
