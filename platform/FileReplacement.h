#pragma once
// The one way a file is replaced: its new content goes into a temporary file beside it, is
// forced to the disk and renamed over it, so the file is either the old one or the complete
// new one, never a part. A replaced file keeps its permissions (a private file stays private);
// a symbolic link is followed and the file it names is replaced, the link stays a link.
#include <cstddef>
#include <string>

#include "platform/RecordFileSystem.h"

namespace odolux::platform {

// The file that writing to `path` replaces: `path` itself, or, when it is a symbolic link, the
// file the chain of links ends at (which need not exist yet). False for a loop of links or a
// link that cannot be read.
bool FollowLinks(const std::string& path, std::string* target);

// Gives the file at `path` the permission bits of the file at `model`; false when `model` does
// not exist (nothing changes then).
bool CopyPermissions(const std::string& model, const std::string& path);

class FileReplacement {
 public:
  // Creates the temporary file beside `target` (beside the file a link names) with the
  // permissions of the file it will replace; check IsOpen.
  FileReplacement(RecordFileSystem& fs, const std::string& target);
  // A replacement that was not committed leaves no temporary file behind.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  bool IsOpen() const { return m_handle != RecordFileSystem::kInvalid; }
  // Gives the new content the access permissions of the file open as `source`.
  bool TakePermissionsOf(RecordFileSystem::Handle source);
  // Appends to the new content; after a failure every later call fails too.
  bool Write(const void* data, std::size_t size);
  // Syncs, closes and renames the new content over the target; with replaceExisting false an
  // existing target is kept and the call fails. On failure the target is as it was.
  bool Commit(bool replaceExisting = true);
  // The system's text for the first failure.
  const std::string& ErrorText() const { return m_error; }

 private:
  bool Fail();

  RecordFileSystem& m_fs;
  std::string m_target;
  std::string m_temp;
  RecordFileSystem::Handle m_handle = RecordFileSystem::kInvalid;
  std::uint64_t m_written = 0;
  bool m_failed = false;
  std::string m_error;
};

}  // namespace odolux::platform
