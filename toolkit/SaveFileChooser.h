#pragma once
// The save-file dialog as logic asks for it. The user interface shows the desktop's dialog
// (which asks before an existing file is overwritten); tests answer from a script.
#include <optional>
#include <string>

namespace odolux {

struct SaveFileRequest {
  // Pairs of label and pattern, each followed by "|", the list ended by a second "|":
  // "CSV-Dateien (*.csv)|*.csv|Alle Dateien (*.*)|*.*||".
  std::string filter;
  std::string defaultExtension;  // appended when the chosen name has none; "" = none
  std::string proposedName;      // "" = no proposal
  std::string initialFolder;     // "" = the dialog's choice
};

class SaveFileChooser {
 public:
  virtual ~SaveFileChooser() = default;
  // The chosen path, or nothing when the user cancelled.
  virtual std::optional<std::string> ChooseSaveFile(const SaveFileRequest& request) = 0;
};

}  // namespace odolux
