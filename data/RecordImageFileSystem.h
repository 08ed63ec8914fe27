#pragma once
// A record file that was read whole into memory: the record layer scans it as it scans a file
// on disk, without touching the disk again. Only reading works; every write fails, and locks
// always succeed (nobody else can reach the bytes).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/RecordFileSystem.h"

namespace odolux {

class RecordImageFileSystem final : public platform::RecordFileSystem {
 public:
  explicit RecordImageFileSystem(const std::vector<std::uint8_t>& image) : m_image(image) {}

  Handle Open(const std::string&) override { return kInvalid; }
  Handle OpenReadOnly(const std::string&) override { return 1; }
  bool Close(Handle) override { return true; }
  LockResult TryLock(Handle, std::uint64_t, std::uint64_t) override { return LockResult::Error; }
  LockResult TryLockShared(Handle, std::uint64_t, std::uint64_t) override {
    return LockResult::Locked;
  }
  bool Unlock(Handle, std::uint64_t, std::uint64_t) override { return true; }
  LockResult ProbeLock(Handle, std::uint64_t, std::uint64_t) override { return LockResult::Locked; }
  bool ReadAt(Handle, std::uint64_t offset, void* buffer, std::size_t length,
              std::size_t* bytesRead) override;
  bool WriteAt(Handle, std::uint64_t, const void*, std::size_t) override { return false; }
  bool Size(Handle, std::uint64_t* size) override {
    *size = m_image.size();
    return true;
  }
  bool Sync(Handle) override { return false; }
  bool Exists(const std::string&) override { return true; }
  std::int64_t FileSize(const std::string&) override {
    return static_cast<std::int64_t>(m_image.size());
  }
  bool FileIdentity(const std::string&, Identity*) override { return false; }
  bool IsRegularFile(const std::string&) override { return true; }
  Handle CreateTemporary(const std::string&, std::string*) override { return kInvalid; }
  bool CopyPermissions(Handle, Handle) override { return false; }
  bool Rename(const std::string&, const std::string&, bool) override { return false; }
  bool Remove(const std::string&) override { return false; }
  std::string LastErrorText() override { return "read-only image"; }

 private:
  const std::vector<std::uint8_t>& m_image;
};

}  // namespace odolux
