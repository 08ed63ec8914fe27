/*
 * Looks up display texts for journal actions and record kinds by the position of a technical name
 * in a fixed table. A name not in the table falls back to the stored name.
 */
#include "ledger/JournalTexts.h"

#include <array>
#include <string_view>

#include "common/TextSource.h"

namespace odolux {
namespace {

// In the order of their string ids.
constexpr std::array<std::string_view, 9> kKinds = {
    "trip", "receipt", "driver", "group", "option", "home-charging", "photo", "34", "reminder"};
// Each name's text id is kJournalActionTripNew plus its index, so inserting or reordering a name
// shifts every later text. For example, "trip-correct" at index 2 gets text 31072.
constexpr std::array<std::string_view, 29> kActions = {
    "trip-new",     "trip-edit",     "trip-correct",  "trip-strike",    "trip-strike-all",
    "trip-insert",  "trip-delete",   "receipt-new",   "receipt-edit",   "receipt-delete",
    "driver-new",   "driver-edit",   "driver-delete", "group-new",      "group-edit",
    "group-delete", "option-set",    "options-set",   "tax-data-set",   "home-charging",
    "logbook-new",  "convert",       "restore",       "year-close",     "year-reopen",
    "reminder-new", "reminder-edit", "reminder-done", "reminder-delete"};

// A linear search over the N names. An empty or unknown name is returned unchanged, without a text
// lookup.
template <std::size_t N>
std::string Named(const std::array<std::string_view, N>& names, int firstId,
                  const std::string& name, const TextSource& texts) {
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == name) return texts.Text(firstId + static_cast<int>(i));
  }
  return name;
}

}  // namespace

std::string JournalActionText(const std::string& action, const TextSource& texts) {
  return Named(kActions, msg::kJournalActionTripNew, action, texts);
}

std::string JournalKindText(const std::string& kind, const TextSource& texts) {
  return Named(kKinds, msg::kJournalKindTrip, kind, texts);
}

}  // namespace odolux
