#include "platform/FileReplacement.h"

namespace odolux::platform {

FileReplacement::FileReplacement(RecordFileSystem& fs, const std::string& target)
    : m_fs(fs), m_target(target) {
  m_handle = m_fs.CreateTemporary(target, &m_temp);
  if (m_handle == RecordFileSystem::kInvalid) Fail();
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
