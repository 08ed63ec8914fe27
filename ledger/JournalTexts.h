#pragma once
// The names of the journal's actions and record kinds as the window shows them, in the
// program's language. The tool's CSV and JSON keep the technical names, for scripts.
#include <string>

namespace odolux {

class TextSource;

namespace msg {
inline constexpr int kJournalKindTrip = 31040;       // 31040-31048: record kinds
inline constexpr int kJournalActionTripNew = 31070;  // 31070-31098: actions
}  // namespace msg

// "Neue Fahrt" for "trip-new"; an action it does not know is shown as stored.
std::string JournalActionText(const std::string& action, const TextSource& texts);
// "Fahrt" for "trip"; a kind it does not know (a type code) is shown as stored.
std::string JournalKindText(const std::string& kind, const TextSource& texts);

}  // namespace odolux
