#pragma once
// The mark a program copy leaves on the logbook it has open: a shared lock on one byte just
// past the largest possible record file, held on a descriptor of its own for as long as the
// logbook is open. The record file's own locks never reach that byte, so the mark disturbs no
// reader or writer; the system drops it when the descriptor closes, also when the program
// dies. Another copy asks whether anybody holds it without taking a lock itself.
#include <cstdint>
#include <string>

#include "platform/RecordFileSystem.h"

namespace odolux {

// Block numbers are 32 bits, so a record file stays below 2^32 blocks of 256 bytes, 2^40
// bytes: the first byte above that is free for the mark.
inline constexpr std::uint64_t kPresenceOffset = std::uint64_t{1} << 40;

class LogbookPresence {
 public:
  explicit LogbookPresence(platform::RecordFileSystem& fs) : m_fs(fs) {}
  ~LogbookPresence() { Release(); }
  LogbookPresence(const LogbookPresence&) = delete;
  LogbookPresence& operator=(const LogbookPresence&) = delete;

  // Marks `path` as open here (a mark held on another path is released first). False when the
  // file cannot be opened or the mark not taken; the logbook works on without it.
  bool Hold(const std::string& path);
  void Release();
  bool Held() const { return m_handle != platform::RecordFileSystem::kInvalid; }

 private:
  platform::RecordFileSystem& m_fs;
  platform::RecordFileSystem::Handle m_handle = platform::RecordFileSystem::kInvalid;
};

enum class PresenceProbe { kNotOpen, kOpen, kUnknown };

// Whether any program copy (this process's own document included) holds the mark on the file
// open as `handle`.
PresenceProbe ProbePresence(platform::RecordFileSystem& fs,
                            platform::RecordFileSystem::Handle handle);

}  // namespace odolux
