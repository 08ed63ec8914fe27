#pragma once
// The narrow operating-system interface through which the record file reaches the disk.
// Everything the record file does to a file goes through here, so a test can replace it
// and make any single call fail.
#include <cstddef>
#include <cstdint>
#include <string>

namespace odolux::platform {

class RecordFileSystem {
 public:
  using Handle = int;
  static constexpr Handle kInvalid = -1;

  enum class LockResult { Locked, Busy, Error };

  virtual ~RecordFileSystem() = default;

  // Opens for reading and writing with full sharing; creates the file when missing,
  // never truncates an existing one. Returns kInvalid on failure.
  virtual Handle Open(const std::string& path) = 0;
  virtual bool Close(Handle h) = 0;

  // Byte-range locks that belong to the open file description (not to the process),
  // exclusive, non-blocking. Busy means another holder has an overlapping lock.
  virtual LockResult TryLock(Handle h, std::uint64_t offset, std::uint64_t length) = 0;
  virtual bool Unlock(Handle h, std::uint64_t offset, std::uint64_t length) = 0;

  // Positioned transfer. ReadAt reports the bytes actually read (short at end of file).
  virtual bool ReadAt(Handle h, std::uint64_t offset, void* buffer, std::size_t length,
                      std::size_t* bytesRead) = 0;
  virtual bool WriteAt(Handle h, std::uint64_t offset, const void* buffer, std::size_t length) = 0;
  virtual bool Size(Handle h, std::uint64_t* size) = 0;
  virtual bool Sync(Handle h) = 0;

  // Path operations.
  virtual bool Exists(const std::string& path) = 0;
  // Size of the file on disk, -1 when it does not exist or cannot be examined.
  virtual std::int64_t FileSize(const std::string& path) = 0;
  virtual bool Copy(const std::string& from, const std::string& to, bool failIfExists) = 0;

  // The operating system's text for the last error of a call of this interface.
  virtual std::string LastErrorText() = 0;
};

// The real implementation on POSIX files with open-file-description locks.
RecordFileSystem& SystemRecordFileSystem();

}  // namespace odolux::platform
