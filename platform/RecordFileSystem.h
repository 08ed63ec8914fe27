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
  // never truncates an existing one. Returns kInvalid on failure, and at once for anything
  // that is not a regular file (a pipe would wait for a writer, a device never ends).
  virtual Handle Open(const std::string& path) = 0;
  // Opens an existing regular file for reading only; never creates or changes it.
  virtual Handle OpenReadOnly(const std::string& path) = 0;
  virtual bool Close(Handle h) = 0;

  // Byte-range locks that belong to the open file description (not to the process),
  // exclusive, non-blocking. Busy means another holder has an overlapping lock.
  virtual LockResult TryLock(Handle h, std::uint64_t offset, std::uint64_t length) = 0;
  // The shared form for readers: it excludes writers but not other readers, and works on a
  // file opened read-only.
  virtual LockResult TryLockShared(Handle h, std::uint64_t offset, std::uint64_t length) = 0;
  virtual bool Unlock(Handle h, std::uint64_t offset, std::uint64_t length) = 0;
  // Whether an exclusive lock on the range could be had now, without taking it: Busy when
  // another open file description holds a lock that overlaps it. Works on a read-only handle.
  virtual LockResult ProbeLock(Handle h, std::uint64_t offset, std::uint64_t length) = 0;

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
  // Device and inode: two paths name the same file exactly when these agree.
  struct Identity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const Identity&) const = default;
  };
  // False when the path does not exist or cannot be examined.
  virtual bool FileIdentity(const std::string& path, Identity* identity) = 0;
  // True for a regular file (after following links); false for folders, devices, pipes.
  virtual bool IsRegularFile(const std::string& path) = 0;
  // Creates a new empty file with a unique name in the folder of `besidePath` and opens it for
  // writing; its path goes to *tempPath. Returns kInvalid on failure.
  virtual Handle CreateTemporary(const std::string& besidePath, std::string* tempPath) = 0;
  // Gives the file open as `to` the access permissions of the file open as `from` (a copy of a
  // private logbook stays private).
  virtual bool CopyPermissions(Handle from, Handle to) = 0;
  // Renames atomically and makes the rename durable. With replace == false an existing target
  // is kept and the call fails.
  virtual bool Rename(const std::string& from, const std::string& to, bool replace) = 0;
  virtual bool Remove(const std::string& path) = 0;

  // The operating system's text for the last error of a call of this interface.
  virtual std::string LastErrorText() = 0;
};

// The real implementation on POSIX files with open-file-description locks.
RecordFileSystem& SystemRecordFileSystem();

}  // namespace odolux::platform
