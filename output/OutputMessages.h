#pragma once
// String ids of the texts of printing, export and mail.
namespace odolux::msg {

inline constexpr int kTextLogbookMailBody = 280;  // "Anlage: %s" … the note on the program

}  // namespace odolux::msg
