#include "common/FileReplace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace odolux {
namespace {

bool Fail(const std::string& temp, int fd, std::string* errorText) {
  const int error = errno;
  if (fd >= 0) ::close(fd);
  if (!temp.empty()) ::unlink(temp.c_str());
  if (errorText) *errorText = std::strerror(error);
  return false;
}

}  // namespace

bool ReplaceFileContent(const std::string& path, std::string_view content, std::string* errorText) {
  const std::string temp = path + ".tmp" + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return Fail({}, -1, errorText);
  const char* data = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return Fail(temp, fd, errorText);
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  if (::fsync(fd) != 0) return Fail(temp, fd, errorText);
  if (::close(fd) != 0) return Fail(temp, -1, errorText);
  if (std::rename(temp.c_str(), path.c_str()) != 0) return Fail(temp, -1, errorText);
  return true;
}

}  // namespace odolux
