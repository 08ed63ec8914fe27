#pragma once
// The one file copy of the program. A copy never harms its source or its target: it is written
// to a temporary file in the target's folder, forced to the disk and renamed into place, so the
// target is either the old file or the complete copy. The copy takes the access permissions of
// the source. A target that is the source itself (by another path, a link or a hard link) is
// refused.
#include <string>

#include "platform/RecordFileSystem.h"

namespace odolux::platform {

enum class CopyTarget { Replace, KeepExisting };

enum class CopyResult {
  Copied,
  SameFile,      // the target is the source: nothing was done
  TargetExists,  // KeepExisting and the target exists: nothing was done
  Failed,        // the old target is untouched; fs.LastErrorText() says why
};

CopyResult CopyFileSafely(RecordFileSystem& fs, const std::string& from, const std::string& to,
                          CopyTarget mode = CopyTarget::Replace);

// True when both paths exist and name the same file.
bool IsSameFile(RecordFileSystem& fs, const std::string& a, const std::string& b);

}  // namespace odolux::platform
