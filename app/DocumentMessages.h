#pragma once
// Messages of the open logbook and its file commands.
namespace odolux::msg {

// Opening could not read every block (locked, unreadable, damaged); OK works on, Cancel does not
// open it.
inline constexpr int kIncompleteLoad = 29901;
// A copy was asked onto the open logbook itself.
inline constexpr int kCopyOntoItself = 29904;

// The open dialog's link to the backup generations, the message when there is none, and the
// caption of one generation ("Sicherung vom %s" with its date).
inline constexpr int kRestoreBackupLink = 29902;
inline constexpr int kNoBackup = 29903;
inline constexpr int kBackupOfDate = 29905;

// Opening finished commands that an interruption had left half done (their journal entries were
// pending): the number finished; and when they could not be finished.
inline constexpr int kInterruptedFinished = 31000;
inline constexpr int kInterruptedNotFinished = 31001;

}  // namespace odolux::msg
