#include "platform/FileCopy.h"

#include <vector>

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
  std::string temp;
  RecordFileSystem::Handle out = fs.CreateTemporary(to, &temp);
  if (out == RecordFileSystem::kInvalid) {
    fs.Close(in);
    return CopyResult::Failed;
  }
  std::vector<char> buffer(1 << 16);
  std::uint64_t offset = 0;
  bool ok = true;
  for (;;) {
    std::size_t got = 0;
    if (!fs.ReadAt(in, offset, buffer.data(), buffer.size(), &got)) {
      ok = false;
      break;
    }
    if (got == 0) break;
    if (!fs.WriteAt(out, offset, buffer.data(), got)) {
      ok = false;
      break;
    }
    offset += got;
  }
  ok = ok && fs.Sync(out);
  fs.Close(in);
  ok = fs.Close(out) && ok;
  ok = ok && fs.Rename(temp, to, mode == CopyTarget::Replace);
  if (!ok) {
    fs.Remove(temp);
    if (mode == CopyTarget::KeepExisting && fs.Exists(to)) return CopyResult::TargetExists;
    return CopyResult::Failed;
  }
  return CopyResult::Copied;
}

}  // namespace odolux::platform
