/*
 * Implements RecordFileSystem on POSIX calls and hands out one process-wide instance through
 * SystemRecordFileSystem. Handles are file descriptors. Failures store errno in a thread-local
 * slot that LastErrorText turns into text, so each thread sees its own last error. Byte-range
 * locks are open-file-description locks (F_OFD_*), held by the descriptor rather than the process,
 * so two handles in one process conflict with each other. Files are kept open only when they are
 * regular files, and each rename syncs the folder it lands in.
 */
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>

#include "platform/RecordFileSystem.h"

namespace odolux::platform {
namespace {

// Successful calls do not clear it, so LastErrorText reports the latest failure of this thread.
thread_local int t_lastError = 0;

bool Fail() {
  t_lastError = errno;
  return false;
}

RecordFileSystem::LockResult Lock(int h, std::uint64_t offset, std::uint64_t length, short type) {
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = static_cast<off_t>(offset);
  // A length of 0 covers the range from offset to the end of the file, however far the file grows.
  fl.l_len = static_cast<off_t>(length);
  // OFD lock requests require l_pid to be 0.
  fl.l_pid = 0;
  if (::fcntl(h, F_OFD_SETLK, &fl) == 0) return RecordFileSystem::LockResult::Locked;
  t_lastError = errno;
  // EAGAIN and EACCES mean that another open file description holds a conflicting lock. EINTR is
  // also reported as Busy, so the caller may try again.
  if (errno == EAGAIN || errno == EACCES || errno == EINTR)
    return RecordFileSystem::LockResult::Busy;
  return RecordFileSystem::LockResult::Error;
}

// A rename is durable only once its folder is on the disk too.
void SyncFolderOf(const std::string& path) {
  std::string::size_type slash = path.find_last_of('/');
  // Example: "/data/log.bin" gives "/data/", and a bare name gives ".".
  std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that cannot be opened is skipped without an error, because the rename itself has
  // already succeeded.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Opens without blocking (a pipe without a writer would wait for one) and keeps the
// descriptor only for a regular file, examined on the descriptor itself.
int OpenRegular(const std::string& path, int flags) {
  int fd;
  do {
    // The mode 0644 matters only when the flags include O_CREAT, and the umask still reduces it.
    fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    t_lastError = errno;
    return -1;
  }
  struct stat st {};
  int error = 0;
  if (::fstat(fd, &st) != 0) {
    error = errno;
  } else if (!S_ISREG(st.st_mode)) {
    // A folder is refused with EISDIR and anything else that is not a regular file, such as a pipe
    // or a device, with ENODEV.
    error = S_ISDIR(st.st_mode) ? EISDIR : ENODEV;
  } else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    error = errno;
  }
  if (error != 0) {
    ::close(fd);
    t_lastError = error;
    return -1;
  }
  return fd;
}

class PosixRecordFileSystem final : public RecordFileSystem {
 public:
  Handle Open(const std::string& path) override {
    // O_CREAT makes Open create a missing file.
    int fd = OpenRegular(path, O_RDWR | O_CREAT);
    return fd < 0 ? kInvalid : fd;
  }

  Handle OpenReadOnly(const std::string& path) override {
    int fd = OpenRegular(path, O_RDONLY);
    return fd < 0 ? kInvalid : fd;
  }

  bool Close(Handle h) override { return ::close(h) == 0 || Fail(); }

  LockResult TryLock(Handle h, std::uint64_t offset, std::uint64_t length) override {
    return Lock(h, offset, length, F_WRLCK);
  }

  LockResult TryLockShared(Handle h, std::uint64_t offset, std::uint64_t length) override {
    return Lock(h, offset, length, F_RDLCK);
  }

  bool Unlock(Handle h, std::uint64_t offset, std::uint64_t length) override {
    struct flock fl {};
    fl.l_type = F_UNLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(offset);
    fl.l_len = static_cast<off_t>(length);
    fl.l_pid = 0;
    return ::fcntl(h, F_OFD_SETLK, &fl) == 0 || Fail();
  }

  LockResult ProbeLock(Handle h, std::uint64_t offset, std::uint64_t length) override {
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(offset);
    fl.l_len = static_cast<off_t>(length);
    fl.l_pid = 0;
    if (::fcntl(h, F_OFD_GETLK, &fl) != 0) {
      t_lastError = errno;
      return LockResult::Error;
    }
    // GETLK reports F_UNLCK when a write lock on the range could be taken, so Locked here means
    // the range is free, not that this handle holds it.
    return fl.l_type == F_UNLCK ? LockResult::Locked : LockResult::Busy;
  }

  bool ReadAt(Handle h, std::uint64_t offset, void* buffer, std::size_t length,
              std::size_t* bytesRead) override {
    auto* p = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < length) {
      // pread may return fewer bytes than asked. The loop goes on until length bytes are read or
      // the end of the file, where a short count is returned with true.
      ssize_t r = ::pread(h, p + done, length - done, static_cast<off_t>(offset + done));
      if (r < 0) {
        if (errno == EINTR) continue;
        *bytesRead = done;
        // bytesRead keeps the count read before the error.
        return Fail();
      }
      if (r == 0) break;
      done += static_cast<std::size_t>(r);
    }
    *bytesRead = done;
    return true;
  }

  bool WriteAt(Handle h, std::uint64_t offset, const void* buffer, std::size_t length) override {
    const auto* p = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < length) {
      // pwrite may write fewer bytes than asked, so the loop resumes at the next offset.
      ssize_t r = ::pwrite(h, p + done, length - done, static_cast<off_t>(offset + done));
      if (r < 0) {
        if (errno == EINTR) continue;
        return Fail();
      }
      done += static_cast<std::size_t>(r);
    }
    return true;
  }

  bool Size(Handle h, std::uint64_t* size) override {
    struct stat st {};
    if (::fstat(h, &st) != 0) return Fail();
    *size = static_cast<std::uint64_t>(st.st_size);
    return true;
  }

  bool Sync(Handle h) override { return ::fsync(h) == 0 || Fail(); }

  bool Exists(const std::string& path) override {
    struct stat st {};
    // A failed stat here records no error, so the last error stays as it was.
    return ::stat(path.c_str(), &st) == 0;
  }

  std::int64_t FileSize(const std::string& path) override {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
      t_lastError = errno;
      return -1;
    }
    return static_cast<std::int64_t>(st.st_size);
  }

  bool FileIdentity(const std::string& path, Identity* identity) override {
    struct stat st {};
    // stat follows links, so a path through a link and the file's own path give the same identity.
    if (::stat(path.c_str(), &st) != 0) return Fail();
    identity->device = static_cast<std::uint64_t>(st.st_dev);
    identity->inode = static_cast<std::uint64_t>(st.st_ino);
    return true;
  }

  bool IsRegularFile(const std::string& path) override {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return Fail();
    // A failed stat and a file that is not regular both return false, but only the failed stat
    // sets the last error.
    return S_ISREG(st.st_mode);
  }

  Handle CreateTemporary(const std::string& besidePath, std::string* tempPath) override {
    // A fresh name per try, created exclusively with the mode of every file the program
    // creates, so the user's umask applies as it does to the file being replaced.
    static std::atomic<std::uint32_t> counter{0};
    std::random_device entropy;
    for (int attempt = 0; attempt < 100; ++attempt) {
      char suffix[32];
      // The name is the path followed by ".tmp-", eight hex digits from the random device and the
      // low 16 bits of the counter.
      std::snprintf(suffix, sizeof suffix, ".tmp-%08x%04x", entropy(), (counter++) & 0xffffu);
      std::string path = besidePath + suffix;
      // O_EXCL makes creation fail with EEXIST when the name is taken, and only that error leads
      // to another try. After 100 collisions errno still holds EEXIST.
      int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
      if (fd >= 0) {
        *tempPath = path;
        return fd;
      }
      if (errno != EEXIST) break;
    }
    t_lastError = errno;
    return kInvalid;
  }

  bool CopyPermissions(Handle from, Handle to) override {
    struct stat st {};
    if (::fstat(from, &st) != 0) return Fail();
    // Only the bits in 0777 are copied, so set-user-id, set-group-id and sticky are dropped.
    return ::fchmod(to, st.st_mode & 0777) == 0 || Fail();
  }

  bool Rename(const std::string& from, const std::string& to, bool replace) override {
    int r = replace ? ::rename(from.c_str(), to.c_str())
                    : ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    if (r != 0) return Fail();
    SyncFolderOf(to);
    return true;
  }

  bool Remove(const std::string& path) override { return ::unlink(path.c_str()) == 0 || Fail(); }

  std::string LastErrorText() override { return std::strerror(t_lastError); }
};

}  // namespace

RecordFileSystem& SystemRecordFileSystem() {
  // The instance is built on the first call, only once even when threads call at the same time,
  // and lasts until the program exits.
  static PosixRecordFileSystem instance;
  return instance;
}

}  // namespace odolux::platform
