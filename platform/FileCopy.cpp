/*
 * Copies a file to another path through a FileReplacement, so the target changes only when a
 * complete copy has been synced and renamed into place. IsSameFile compares device and inode
 * identities so that a file is never copied onto itself. The copy is read and written in 64 KiB
 * chunks at increasing offsets until a read returns no bytes.
 */
#include "platform/FileCopy.h"

#include <vector>

#include "platform/FileReplacement.h"

namespace odolux::platform {

bool IsSameFile(RecordFileSystem& fs, const std::string& a, const std::string& b) {
  RecordFileSystem::Identity ia, ib;
  return fs.FileIdentity(a, &ia) && fs.FileIdentity(b, &ib) && ia == ib;
}

CopyResult CopyFileSafely(RecordFileSystem& fs, const std::string& from, const std::string& to,
                          CopyTarget mode) {
  if (IsSameFile(fs, from, to)) return CopyResult::SameFile;
  if (mode == CopyTarget::KeepExisting && fs.Exists(to)) return CopyResult::TargetExists;
  RecordFileSystem::Handle in = fs.OpenReadOnly(from);
  if (in == RecordFileSystem::kInvalid) return CopyResult::Failed;
  FileReplacement out(fs, to);
  std::vector<char> buffer(1 << 16);
  std::uint64_t offset = 0;
  // A copy is as private as its source, whatever the umask would give a new file.
  bool ok = out.IsOpen() && out.TakePermissionsOf(in);
  while (ok) {
    std::size_t got = 0;
    ok = fs.ReadAt(in, offset, buffer.data(), buffer.size(), &got);
    if (!ok || got == 0) break;
    ok = out.Write(buffer.data(), got);
    offset += got;
  }
  fs.Close(in);
  if (!ok || !out.Commit(mode == CopyTarget::Replace)) {
    // A KeepExisting rename can also fail because the target appeared after the first check. That
    // case is reported as TargetExists, not Failed.
    if (mode == CopyTarget::KeepExisting && fs.Exists(to)) return CopyResult::TargetExists;
    return CopyResult::Failed;
  }
  return CopyResult::Copied;
}

}  // namespace odolux::platform
