#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/RecordFileSystem.h"

namespace odolux::platform {
namespace {

thread_local int t_lastError = 0;

bool Fail() {
  t_lastError = errno;
  return false;
}

class PosixRecordFileSystem final : public RecordFileSystem {
 public:
  Handle Open(const std::string& path) override {
    int fd;
    do {
      fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) t_lastError = errno;
    return fd < 0 ? kInvalid : fd;
  }

  bool Close(Handle h) override { return ::close(h) == 0 || Fail(); }

  LockResult TryLock(Handle h, std::uint64_t offset, std::uint64_t length) override {
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(offset);
    fl.l_len = static_cast<off_t>(length);
    fl.l_pid = 0;
    if (::fcntl(h, F_OFD_SETLK, &fl) == 0) return LockResult::Locked;
    t_lastError = errno;
    if (errno == EAGAIN || errno == EACCES || errno == EINTR) return LockResult::Busy;
    return LockResult::Error;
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

  bool ReadAt(Handle h, std::uint64_t offset, void* buffer, std::size_t length,
              std::size_t* bytesRead) override {
    auto* p = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < length) {
      ssize_t r = ::pread(h, p + done, length - done, static_cast<off_t>(offset + done));
      if (r < 0) {
        if (errno == EINTR) continue;
        *bytesRead = done;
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

  bool Copy(const std::string& from, const std::string& to, bool failIfExists) override {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return Fail();
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (failIfExists ? O_EXCL : O_TRUNC);
    int out = ::open(to.c_str(), flags, 0644);
    if (out < 0) {
      int e = errno;
      ::close(in);
      t_lastError = e;
      return false;
    }
    std::vector<char> buf(1 << 16);
    bool ok = true;
    std::uint64_t written = 0;
    for (;;) {
      ssize_t r = ::read(in, buf.data(), buf.size());
      if (r < 0 && errno == EINTR) continue;
      if (r < 0) {
        ok = Fail();
        break;
      }
      if (r == 0) break;
      if (!WriteAt(out, written, buf.data(), static_cast<std::size_t>(r))) {
        ok = false;
        break;
      }
      written += static_cast<std::uint64_t>(r);
    }
    if (ok && ::fsync(out) != 0) ok = Fail();
    ::close(in);
    if (::close(out) != 0 && ok) ok = Fail();
    return ok;
  }

  std::string LastErrorText() override { return std::strerror(t_lastError); }
};

}  // namespace

RecordFileSystem& SystemRecordFileSystem() {
  static PosixRecordFileSystem instance;
  return instance;
}

}  // namespace odolux::platform
