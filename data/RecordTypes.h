#pragma once
// Type codes of the records a logbook file holds.

namespace odolux::RecordType {
inline constexpr int kOption = 12;
inline constexpr int kOptionImage = 13;
inline constexpr int kDriver = 14;
inline constexpr int kCostGroup = 15;
inline constexpr int kTrip = 16;
inline constexpr int kReceipt = 17;
inline constexpr int kStandardTrip = 18;

// Types of our own (docs/file-format.md); readers that know only the types above skip them.
inline constexpr int kJournalEntry = 32;      // an entry of the change journal (CJournalEntry)
inline constexpr int kYearSeal = 34;          // the seal of a closed year (CJahresabschluss)
inline constexpr int kDraft = 35;             // a trip still to be completed (CEntwurf)
inline constexpr int kReminder = 36;          // a reminder of something due (CTermin)
inline constexpr int kDestinationPoint = 37;  // coordinates of a standard destination
inline constexpr int kHomeCharging = 40;      // a receipt charged at home (CHeimladung)

// True for every type this program reads.
constexpr bool IsKnown(int type) {
  return (type >= kOption && type <= kStandardTrip) || type == kJournalEntry || type == kYearSeal ||
         type == kDraft || type == kReminder || type == kDestinationPoint || type == kHomeCharging;
}
}  // namespace odolux::RecordType
