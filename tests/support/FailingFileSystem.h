/*
 * Wraps the system record file system and forwards each call to it, but fails chosen kinds of call
 * on demand so that tests can drive the record layer's error paths. Fail and Heal switch whole
 * kinds of call on and off. FailOneWriteAfter and KillAfter count writes down to either one failed
 * write or every later write failing until Revive. A flag remembers whether the last checked call
 * failed here, so that LastErrorText reports the simulated failure instead of the system's text.
 */
#pragma once
// A record file system that passes every call to the real one unless told to fail it.
#include <set>
#include <string>

#include "platform/RecordFileSystem.h"

namespace odolux::test {

class FailingFileSystem : public platform::RecordFileSystem {
 public:
  // Open also covers OpenReadOnly and CreateTemporary, and TryLock covers TryLockShared. Close,
  // ProbeLock, Exists, Remove and the other forwarding calls cannot be made to fail.
  enum class Call { Open, TryLock, Unlock, ReadAt, WriteAt, Size, Sync, Rename };

  void Fail(Call call) { m_failing.insert(call); }
  void Heal() { m_failing.clear(); }
  // Lets `okBefore` more writes pass, then fails exactly one.
  void FailOneWriteAfter(int okBefore) { m_writeCountdown = okBefore + 1; }
  // Lets `okBefore` more writes pass, then fails every write, as if the program had been killed
  // there: nothing more reaches the file until Revive.
  void KillAfter(int okBefore) { m_killCountdown = okBefore + 1; }
  void Revive() {
    m_dead = false;
    m_killCountdown = 0;
  }
  int writes() const { return m_writes; }
  // Counted before the failure check, so attempts that fail are counted too.
  int readOnlyOpens = 0;

  Handle Open(const std::string& path) override {
    if (Failing(Call::Open)) return kInvalid;
    return Real().Open(path);
  }
  Handle OpenReadOnly(const std::string& path) override {
    ++readOnlyOpens;
    if (Failing(Call::Open)) return kInvalid;
    return Real().OpenReadOnly(path);
  }
  bool Close(Handle h) override { return Real().Close(h); }
  LockResult TryLock(Handle h, std::uint64_t o, std::uint64_t l) override {
    // A failed lock shows up as Busy, as if another holder had it, not as an error.
    if (Failing(Call::TryLock)) return LockResult::Busy;
    return Real().TryLock(h, o, l);
  }
  LockResult TryLockShared(Handle h, std::uint64_t o, std::uint64_t l) override {
    if (Failing(Call::TryLock)) return LockResult::Busy;
    return Real().TryLockShared(h, o, l);
  }
  bool Unlock(Handle h, std::uint64_t o, std::uint64_t l) override {
    // The real unlock always runs first, so the range is released even when a failure is reported.
    bool ok = Real().Unlock(h, o, l);
    return !Failing(Call::Unlock) && ok;
  }
  LockResult ProbeLock(Handle h, std::uint64_t o, std::uint64_t l) override {
    return Real().ProbeLock(h, o, l);
  }
  bool ReadAt(Handle h, std::uint64_t o, void* b, std::size_t l, std::size_t* got) override {
    if (Failing(Call::ReadAt)) return false;
    return Real().ReadAt(h, o, b, l, got);
  }
  bool WriteAt(Handle h, std::uint64_t o, const void* b, std::size_t l) override {
    // Example: FailOneWriteAfter(2) sets the countdown to 3. The first two writes bring it to 2
    // and 1 and pass, the third brings it to 0 and fails, and later writes pass again. A write
    // failed here does not advance the kill countdown.
    if (m_writeCountdown > 0 && --m_writeCountdown == 0) {
      m_lastFailed = true;
      return false;
    }
    // Example: KillAfter(1) sets the countdown to 2. The first write brings it to 1 and passes,
    // the second brings it to 0 and sets m_dead, and every write from then on fails until Revive.
    if (m_killCountdown > 0 && --m_killCountdown == 0) m_dead = true;
    if (m_dead) {
      m_lastFailed = true;
      return false;
    }
    // m_writes counts only the writes that reach the real file system.
    if (Failing(Call::WriteAt)) return false;
    ++m_writes;
    return Real().WriteAt(h, o, b, l);
  }
  bool Size(Handle h, std::uint64_t* s) override {
    if (Failing(Call::Size)) return false;
    return Real().Size(h, s);
  }
  // While Sync is failing, the real Sync is not called at all.
  bool Sync(Handle h) override { return !Failing(Call::Sync) && Real().Sync(h); }
  bool Exists(const std::string& p) override { return Real().Exists(p); }
  std::int64_t FileSize(const std::string& p) override { return Real().FileSize(p); }
  bool FileIdentity(const std::string& p, Identity* id) override {
    return Real().FileIdentity(p, id);
  }
  bool IsRegularFile(const std::string& p) override { return Real().IsRegularFile(p); }
  Handle CreateTemporary(const std::string& beside, std::string* temp) override {
    if (Failing(Call::Open)) return kInvalid;
    return Real().CreateTemporary(beside, temp);
  }
  bool CopyPermissions(Handle from, Handle to) override { return Real().CopyPermissions(from, to); }
  bool Rename(const std::string& f, const std::string& t, bool replace) override {
    if (Failing(Call::Rename)) return false;
    return Real().Rename(f, t, replace);
  }
  bool Remove(const std::string& p) override { return Real().Remove(p); }
  std::string LastErrorText() override {
    // Calls that never check for failure, such as Close or Exists, leave the flag as the last
    // checked call set it.
    return m_lastFailed ? "simulated failure" : Real().LastErrorText();
  }

 private:
  static platform::RecordFileSystem& Real() { return platform::SystemRecordFileSystem(); }
  // Each check overwrites the flag, so a later call that passes clears a failure reported before
  // it.
  bool Failing(Call c) {
    m_lastFailed = m_failing.count(c) > 0;
    return m_lastFailed;
  }

  std::set<Call> m_failing;
  bool m_lastFailed = false;
  int m_writes = 0;
  int m_writeCountdown = 0;
  int m_killCountdown = 0;
  bool m_dead = false;
};

}  // namespace odolux::test
