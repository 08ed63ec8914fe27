#pragma once
// String ids of the messages of cost groups and receipts.
namespace odolux::msg {

inline constexpr int kNoDate = 189;
inline constexpr int kNoGroup = 190;
inline constexpr int kNoPlace = 191;
inline constexpr int kNoRepeatCount = 192;
inline constexpr int kReceiptNumberInUse = 291;
inline constexpr int kAskDeleteGroups = 205;
inline constexpr int kStandardGroupsKept = 350;  // standard groups cannot be deleted

}  // namespace odolux::msg
