#pragma once
// Messages of the record file.
namespace odolux::msg {

// Every record id of the file is handed out; nothing more can be stored.
inline constexpr int kNoFreeRecordId = 29900;

// Part of a logbook stayed locked or unreadable while its password was looked up.
inline constexpr int kPasswordUnreadable = 29906;

}  // namespace odolux::msg
