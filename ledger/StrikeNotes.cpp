/*
 * Builds the strike notes by replaying the change journal in file order and skipping undone
 * entries. A correction entry takes the id of the trip it creates from its existence change. Each
 * trip whose struck flag goes from 0 to 1 gets the entry's date, time and that id, and a trip
 * whose record stops existing loses its note.
 */
#include "ledger/StrikeNotes.h"

#include <cstdio>

#include "data/ChangeJournal.h"
#include "data/JournalFields.h"

namespace odolux {

namespace {

// The local date and time of a journal time, "2026-12-16T12:05:00+01:00".
bool ParseJournalTime(const std::string& text, Date& day, Time& time) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0;
  // Seconds and offset are not read, so "2026-12-16T12:05:00+01:00" gives day 16, month 12, year
  // 2026 at 12:05. Fewer than five fields fails.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d", &y, &mo, &d, &h, &mi) != 5) return false;
  day = Date{d, mo, y};
  time = Time{h, mi};
  return true;
}

}  // namespace

StrikeNotes LoadStrikeNotes(CVarBase& file) {
  StrikeNotes notes;
  for (const JournalRecord& record : ChangeJournal(file).ReadAll()) {
    const JournalEntryFields& entry = record.entry;
    if (entry.state == JournalState::kUndone) continue;
    Date day;
    Time time;
    const bool dated = ParseJournalTime(entry.time, day, time);
    // A correction names the trip it strikes and the copy it creates.
    std::uint32_t created = 0;
    if (entry.action == "trip-correct") {
      for (const JournalChange& c : entry.changes) {
        // When several trips are created, the last one listed is kept.
        if (c.kind == RecordType::kTrip && c.field == JournalField::kExists && c.newValue == "1")
          created = c.id;
      }
    }
    for (const JournalChange& c : entry.changes) {
      if (c.kind != RecordType::kTrip) continue;
      if (c.field == JournalField::kExists && c.newValue == "0") {
        notes.erase(c.id);
      } else if (c.field == JournalField::kTripStruck && c.oldValue == "0" && c.newValue == "1" &&
                 dated) {
        // A strike whose journal time cannot be read leaves no note.
        notes[c.id] = StrikeNote{day, time, created};
      }
    }
  }
  return notes;
}

}  // namespace odolux
