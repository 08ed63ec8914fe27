#pragma once
// Messages of the conversion of older text logbooks.
namespace odolux::msg {

inline constexpr int kLegacyConvertQuestion = 290;  // the old file is adapted into a new one
inline constexpr int kLegacyOriginalKept = 29950;   // the old file's name and its kept name

}  // namespace odolux::msg
