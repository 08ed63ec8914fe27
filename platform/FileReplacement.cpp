#include "platform/FileReplacement.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace odolux::platform {

bool FollowLinks(const std::string& path, std::string* target) {
  std::string current = path;
  // As many links as the system itself follows before it gives up (ELOOP).
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      *target = current;
      return true;
    }
    std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= link.size()) return false;
    link.resize(static_cast<std::size_t>(n));
    if (link.front() == '/') {
      current = link;
    } else {
      // A relative link is read from the folder that holds it.
      const std::size_t slash = current.find_last_of('/');
      current = (slash == std::string::npos ? std::string() : current.substr(0, slash + 1)) + link;
    }
  }
  return false;
}

bool CopyPermissions(const std::string& model, const std::string& path) {
  struct stat st {};
  if (::stat(model.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // The permission bits only: set-user-id and its kind are not handed on to an export.
  return ::chmod(path.c_str(), st.st_mode & 0777) == 0;
}

FileReplacement::FileReplacement(RecordFileSystem& fs, const std::string& target)
    : m_fs(fs), m_target(target) {
  if (!FollowLinks(target, &m_target)) {
    m_failed = true;
    m_error = std::strerror(ELOOP);
    return;
  }
  m_handle = m_fs.CreateTemporary(m_target, &m_temp);
  if (m_handle == RecordFileSystem::kInvalid) {
    Fail();
    return;
  }
  // Before any content arrives, so that a private file's new content is never readable by
  // others, not even while it is written.
  CopyPermissions(m_target, m_temp);
}

FileReplacement::~FileReplacement() {
  if (m_handle != RecordFileSystem::kInvalid) m_fs.Close(m_handle);
  if (!m_temp.empty()) m_fs.Remove(m_temp);
}

bool FileReplacement::Fail() {
  if (!m_failed) m_error = m_fs.LastErrorText();
  m_failed = true;
  return false;
}

bool FileReplacement::TakePermissionsOf(RecordFileSystem::Handle source) {
  if (m_failed) return false;
  return m_fs.CopyPermissions(source, m_handle) || Fail();
}

bool FileReplacement::Write(const void* data, std::size_t size) {
  if (m_failed) return false;
  if (size == 0) return true;
  if (!m_fs.WriteAt(m_handle, m_written, data, size)) return Fail();
  m_written += size;
  return true;
}

bool FileReplacement::Commit(bool replaceExisting) {
  if (m_failed) return false;
  const bool synced = m_fs.Sync(m_handle) || Fail();
  const bool closed = m_fs.Close(m_handle) || Fail();
  m_handle = RecordFileSystem::kInvalid;
  if (!synced || !closed) return false;
  if (!m_fs.Rename(m_temp, m_target, replaceExisting)) return Fail();
  m_temp.clear();  // it is the target now
  return true;
}

}  // namespace odolux::platform
