#pragma once
// Messages of the open logbook and its file commands.
namespace odolux::msg {

inline constexpr int kCannotOpenLogbook = 135;
inline constexpr int kLogbookReadOnly = 136;
inline constexpr int kNotALogbook = 306;
// Opening could not read every block (locked, unreadable, damaged); OK works on, Cancel does not
// open it.
inline constexpr int kIncompleteLoad = 29901;
// A copy was asked onto the open logbook itself.
inline constexpr int kCopyOntoItself = 29904;

}  // namespace odolux::msg
