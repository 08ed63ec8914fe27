#pragma once
// The change journal ("Änderungsprotokoll") kept in the logbook file itself: every change the
// program or the tool makes to a stored record appends one entry, and each entry carries the
// SHA-256 of the entry before it, so that a removed, changed or reordered entry breaks the chain.
// An entry that changes several records is written first as pending, the records are changed,
// and the entry is closed; opening a logbook finishes an entry left pending (FinishPending).
// The record layout is written down in docs/file-format.md.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/Clock.h"
#include "data/CVarData.h"
#include "data/RecordTypes.h"

namespace odolux {

using JournalHash = std::array<std::uint8_t, 32>;

// One changed field of one record. Field 0 is the record's existence ("1" stored, "0" not);
// fields from 1 on are numbered in the order the record stores them (data/JournalFields.h).
struct JournalChange {
  int kind = 0;  // the record's type code
  std::uint32_t id = 0;
  int field = 0;
  std::string oldValue;
  std::string newValue;

  bool operator==(const JournalChange&) const = default;
};

enum class JournalState : int {
  kDone = 0,     // the change was made
  kPending = 1,  // written before the records; the change may be half made
  kUndone = 2,   // the change was not made (its command failed before changing anything)
};

// The stored values of a journal entry.
struct JournalEntryFields {
  std::string time;      // local time with offset, "2026-12-18T05:03:11+01:00"
  std::string user;      // the program copy's user
  std::string computer;  // and computer name
  std::string action;    // what was done, "trip-new", "receipt-edit", ... (JournalActions)
  std::string reason;    // optional
  JournalState state = JournalState::kDone;
  JournalHash previous{};  // SHA-256 of the previous entry; all zero for the first
  std::vector<JournalChange> changes;

  bool operator==(const JournalEntryFields&) const = default;
};

class CJournalEntry : public CVarData, public JournalEntryFields {
 public:
  explicit CJournalEntry(CVarBase& file) : CVarData(RecordType::kJournalEntry, file) {}

  void Reset() override { Fields() = JournalEntryFields{}; }
  void Serialize(RecordStream& stream) override;

  JournalEntryFields& Fields() { return *this; }
  const JournalEntryFields& Fields() const { return *this; }
};

// Whether a scanned journal entry is pending, read without decoding its changes (opening a
// logbook looks at every entry).
bool IsPendingEntry(const RecordRun& run);

// SHA-256 over the entry's image with its state left out (closing a pending entry must not
// break the chain that a later entry may already have been built on).
JournalHash HashOfEntry(const JournalEntryFields& entry);

// An entry as read from the file.
struct JournalRecord {
  std::uint32_t id = 0;
  JournalEntryFields entry;
};

// A place where the chain does not hold: the entry's previous hash is not the hash of the entry
// before it.
struct JournalBreak {
  std::uint32_t id = 0;  // the entry whose previous hash is wrong
};

// Who writes, and when: the program copy's user and computer, and the local time text.
struct JournalAuthor {
  std::string user;
  std::string computer;
  std::function<std::string()> now;  // local time with offset; the wall clock when empty
};

// The author of this process: the login name and gethostname(), the wall clock.
JournalAuthor ProcessAuthor();
// Local time with offset as the journal writes it.
std::string LocalTimeWithOffset();
// The author of this process, with the time taken from `clock` (the wall clock unless a test
// has fixed it). `clock` must outlive the author.
JournalAuthor AuthorOf(const Clock& clock);

class ChangeJournal {
 public:
  explicit ChangeJournal(CVarBase& file, JournalAuthor author = ProcessAuthor())
      : m_file(file), m_author(std::move(author)) {}

  // Appends a finished entry for a change already made; time, user, computer and the previous
  // hash are filled in. An entry whose changes do not fit one record is stored as several
  // entries with the same action. False when it could not be written (the file reported why).
  bool Append(const std::string& action, std::vector<JournalChange> changes,
              const std::string& reason = {});

  // The all-or-nothing form for a command that writes several records: Begin writes the entry
  // as pending before any record is changed, Close marks it done once every record is written.
  // An entry left pending is finished by FinishPending when the logbook is opened next.
  struct Pending {
    std::vector<std::uint32_t> ids;  // the entries written; empty when Begin failed
    explicit operator bool() const { return !ids.empty(); }
  };
  Pending Begin(const std::string& action, std::vector<JournalChange> changes,
                const std::string& reason = {});
  bool Close(const Pending& pending, JournalState state = JournalState::kDone);

  // Every entry in chain order (by id).
  std::vector<JournalRecord> ReadAll();
  // SHA-256 of the last entry; 32 zero bytes when the journal is empty.
  JournalHash Head();

  // Finishes every pending entry: each record is brought to the entry's new values, then the
  // entry is marked done. The number of entries finished; -1 when one could not be finished.
  int FinishPending();
  // Finishes only these entries of a command of this copy's: another copy's pending entry may
  // belong to a command still running there.
  int FinishPending(const Pending& pending);

  CVarBase& File() { return m_file; }
  const JournalAuthor& Author() const { return m_author; }

 private:
  // Writes the entries (split to fit) in the given state; the ids written.
  std::vector<std::uint32_t> Write(const std::string& action, std::vector<JournalChange> changes,
                                   const std::string& reason, JournalState state);

  CVarBase& m_file;
  JournalAuthor m_author;
};

// Where the chain of `entries` (in chain order) breaks; empty when it holds.
std::vector<JournalBreak> VerifyChain(const std::vector<JournalRecord>& entries);

// The hash as 64 lower-case hex digits.
std::string HashHex(const JournalHash& hash);

}  // namespace odolux
