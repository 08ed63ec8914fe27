/*
 * Takes and drops the presence mark through a descriptor of its own, and answers for any other
 * descriptor whether someone holds the mark.
 */
#include "data/LogbookPresence.h"

namespace odolux {

bool LogbookPresence::Hold(const std::string& path) {
  Release();
  m_handle = m_fs.OpenReadOnly(path);
  if (m_handle == platform::RecordFileSystem::kInvalid) return false;
  // The shared lock is only tried, never waited for, so several copies can hold the mark on one
  // file at once.
  if (m_fs.TryLockShared(m_handle, kPresenceOffset, 1) !=
      platform::RecordFileSystem::LockResult::Locked) {
    Release();
    return false;
  }
  return true;
}

void LogbookPresence::Release() {
  if (m_handle == platform::RecordFileSystem::kInvalid) return;
  m_fs.Close(m_handle);  // closing the descriptor drops the mark
  m_handle = platform::RecordFileSystem::kInvalid;
}

PresenceProbe ProbePresence(platform::RecordFileSystem& fs,
                            platform::RecordFileSystem::Handle handle) {
  // A probe that could take the lock means no copy holds the mark; a busy byte means one does; any
  // other result leaves it unknown.
  switch (fs.ProbeLock(handle, kPresenceOffset, 1)) {
    case platform::RecordFileSystem::LockResult::Locked:
      return PresenceProbe::kNotOpen;
    case platform::RecordFileSystem::LockResult::Busy:
      return PresenceProbe::kOpen;
    default:
      return PresenceProbe::kUnknown;
  }
}

}  // namespace odolux
