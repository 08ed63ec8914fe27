#pragma once
// Several files of one folder replaced as one unit, such as an export that consists of a data
// file and its description. The new files are written into a temporary folder inside the target
// folder; only when every one of them is complete on the disk are they moved into place, the
// previous files first moved aside into the temporary folder. When a move fails, the moves done
// so far are undone, so the folder holds either the whole previous set or the whole new one.
// Files of the folder that do not belong to the set are never touched.
#include <string>
#include <vector>

#include "platform/RecordFileSystem.h"

namespace odolux::platform {

class FileSetReplacement {
 public:
  // Creates the temporary folder in `folder` (ending in "/", or empty for the current folder);
  // check IsOpen.
  FileSetReplacement(RecordFileSystem& fs, const std::string& folder);
  // Removes the temporary folder with whatever is left in it: the new files of a set that was
  // not committed, or the previous files of one that was.
  ~FileSetReplacement();
  FileSetReplacement(const FileSetReplacement&) = delete;
  FileSetReplacement& operator=(const FileSetReplacement&) = delete;

  bool IsOpen() const { return !m_stage.empty(); }
  // Where the new file `name` is to be written (with FileReplacement or the like) before Commit.
  std::string StagedPath(const std::string& name) const { return m_stage + name; }
  // The place of `name` in the target folder.
  std::string TargetPath(const std::string& name) const { return m_folder + name; }
  // Moves the staged files `names` into the folder, each keeping the permissions of the file it
  // replaces and following a link there. On failure the folder is as it was.
  bool Commit(const std::vector<std::string>& names);
  // The system's text for the failure of the constructor or of Commit.
  const std::string& ErrorText() const { return m_error; }

 private:
  RecordFileSystem& m_fs;
  std::string m_folder;
  std::string m_stage;  // the temporary folder, ending in "/"; empty when it could not be made
  std::string m_error;
};

}  // namespace odolux::platform
