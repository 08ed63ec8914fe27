/*
 * Stores change journal entries as records and keeps them linked by SHA-256. Each entry's change
 * list is packed into one byte blob of varints and length-prefixed texts, and SplitChanges spreads
 * a large list over several entries. ChangeJournal::Write reads the hash of the last entry while
 * it holds the file, then appends each part with the hash of the part before it. Begin and Close
 * move an entry between pending, done and undone. HashOfEntry fixes the state before hashing, so a
 * state change never alters a hash, and VerifyChain recomputes the hashes in id order.
 */
#include "data/ChangeJournal.h"

#include <pwd.h>
#include <sodium.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "data/RecordFileHold.h"
#include "data/RecordStream.h"

namespace odolux {
namespace {

// Written as the first Int32 of every entry, ahead of the texts.
constexpr int kFormatVersion = 1;
// The changes of one entry stay below this many bytes, so that an entry fits one record with
// room for its texts; a command with more changes is journalled as several entries.
constexpr std::size_t kChangeBytesPerEntry = 48000;

// Base-128, low seven bits first, with the high bit set on every byte except the last. For
// example, 300 becomes 0xAC 0x02, and a value below 128 takes one byte.
void PutVarint(std::vector<std::uint8_t>& out, std::uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<std::uint8_t>(v | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(v));
}

// Reads from `at` and advances it past the bytes used. Fails when the input ends before a byte
// with a clear high bit, or when ten bytes in a row all have the high bit set.
bool GetVarint(const std::vector<std::uint8_t>& in, std::size_t& at, std::uint64_t& v) {
  v = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    if (at >= in.size()) return false;
    std::uint8_t b = in[at++];
    v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
    if (!(b & 0x80)) return true;
  }
  return false;
}

void PutText(std::vector<std::uint8_t>& out, const std::string& text) {
  PutVarint(out, text.size());
  out.insert(out.end(), text.begin(), text.end());
}

bool GetText(const std::vector<std::uint8_t>& in, std::size_t& at, std::string& text) {
  std::uint64_t len = 0;
  // Comparing against the bytes left, rather than adding `at` and `len`, means a huge length
  // cannot wrap the sum. A length running past the end fails the change.
  if (!GetVarint(in, at, len) || len > in.size() - at) return false;
  text.assign(reinterpret_cast<const char*>(in.data() + at), static_cast<std::size_t>(len));
  at += static_cast<std::size_t>(len);
  return true;
}

// Layout of one change: kind, id and field as varints, then the old and the new text, each
// prefixed with its length. The list is these records back to back, with no count.
void EncodeChange(std::vector<std::uint8_t>& out, const JournalChange& c) {
  PutVarint(out, static_cast<std::uint32_t>(c.kind));
  PutVarint(out, c.id);
  PutVarint(out, static_cast<std::uint32_t>(c.field));
  PutText(out, c.oldValue);
  PutText(out, c.newValue);
}

std::vector<std::uint8_t> EncodeChanges(const std::vector<JournalChange>& changes) {
  std::vector<std::uint8_t> out;
  for (const JournalChange& c : changes) EncodeChange(out, c);
  return out;
}

// A damaged list ends at the first change that does not decode.
std::vector<JournalChange> DecodeChanges(const std::vector<std::uint8_t>& in) {
  std::vector<JournalChange> changes;
  std::size_t at = 0;
  // An empty blob gives an empty list.
  while (at < in.size()) {
    JournalChange c;
    std::uint64_t kind = 0, id = 0, field = 0;
    // The limits reject values too large for the members they go into. Any failure drops this
    // change and every later one, and the changes decoded before it are kept.
    if (!GetVarint(in, at, kind) || !GetVarint(in, at, id) || !GetVarint(in, at, field) ||
        kind > 255 || id > 0xFFFFFFFFu || field > 1000 || !GetText(in, at, c.oldValue) ||
        !GetText(in, at, c.newValue)) {
      break;
    }
    c.kind = static_cast<int>(kind);
    c.id = static_cast<std::uint32_t>(id);
    c.field = static_cast<int>(field);
    changes.push_back(std::move(c));
  }
  return changes;
}

// Splits the changes into groups whose encoding fits one entry; at least one group.
std::vector<std::vector<JournalChange>> SplitChanges(std::vector<JournalChange> changes) {
  // Starts with one empty group, so an empty change list still yields one group and so one entry.
  std::vector<std::vector<JournalChange>> parts(1);
  std::size_t bytes = 0;
  std::vector<std::uint8_t> one;
  for (JournalChange& c : changes) {
    // Each change is encoded on its own to measure it; a group's size is the sum of these sizes,
    // because the list encoding is plain concatenation.
    one.clear();
    EncodeChange(one, c);
    // A new group opens only if the current one already holds a change, so a single change over
    // the limit gets a group of its own. For example, two 30000-byte changes go 30000 into the
    // first group, then 60000 > 48000, so the second starts group two.
    if (bytes + one.size() > kChangeBytesPerEntry && !parts.back().empty()) {
      parts.emplace_back();
      bytes = 0;
    }
    bytes += one.size();
    parts.back().push_back(std::move(c));
  }
  return parts;
}

}  // namespace

// The same code stores and loads, depending on IsStoring(). The locals carry values across in both
// directions, so the order of the calls is the record layout.
void CJournalEntry::Serialize(RecordStream& s) {
  int version = kFormatVersion;
  s.Int32(version);
  s.PlainText(time);
  s.PlainText(user);
  s.PlainText(computer);
  s.PlainText(action);
  s.PlainText(reason);
  int st = static_cast<int>(state);
  s.Int32(st);
  // The fixed hash array goes through a vector because Blob works on vectors. When loading, `prev`
  // is overwritten with the stored bytes.
  std::vector<std::uint8_t> prev(previous.begin(), previous.end());
  s.Blob(prev);
  std::vector<std::uint8_t> list;
  // Only when storing is the list encoded. When loading, `list` starts empty and Blob fills it.
  if (s.IsStoring()) list = EncodeChanges(changes);
  s.Blob(list);
  if (!s.IsStoring()) {
    // A stored state outside 0..2 loads as pending.
    state = st >= 0 && st <= 2 ? static_cast<JournalState>(st) : JournalState::kPending;
    // Zero-filled first, so a shorter stored blob leaves the tail zero. A longer one is cut to 32
    // bytes.
    previous.fill(0);
    std::copy_n(prev.begin(), std::min<std::size_t>(prev.size(), previous.size()),
                previous.begin());
    changes = DecodeChanges(list);
  }
}

namespace {
// Only the head of an entry, up to its state.
class JournalEntryHead : public CVarData {
 public:
  // Mirrors the start of CJournalEntry::Serialize: version, then five texts (time, user, computer,
  // action, reason), then state. It must change whenever that order changes.
  explicit JournalEntryHead(CVarBase& file) : CVarData(RecordType::kJournalEntry, file) {}
  void Reset() override { state = 0; }
  void Serialize(RecordStream& s) override {
    int version = 0;
    std::string text;
    s.Int32(version);
    // The five texts are read into one string and discarded; only the stream position matters.
    for (int k = 0; k < 5; ++k) s.PlainText(text);
    s.Int32(state);
  }
  int state = 0;
};
}  // namespace

bool IsPendingEntry(const RecordRun& run) {
  static CVarBase none;
  JournalEntryHead head(none);
  run.LoadInto(head);
  // Compares the raw stored integer, without the range mapping that full loading applies.
  return head.state == static_cast<int>(JournalState::kPending);
}

JournalHash HashOfEntry(const JournalEntryFields& entry) {
  // A function-local static, so sodium_init runs once, on the first hash.
  static const bool ready = sodium_init() >= 0;
  (void)ready;
  // Serialize needs a record; the file is never touched.
  static CVarBase none;
  CJournalEntry copy(none);
  copy.Fields() = entry;
  // With the state fixed, the serialized image, and so the hash, is the same whether the stored
  // entry is pending, done or undone.
  copy.state = JournalState::kDone;
  RecordStream stream;
  copy.Serialize(stream);
  JournalHash hash{};
  // The hash covers every stored byte of the image, including the version, the texts, the previous
  // hash and the encoded changes.
  crypto_hash_sha256(hash.data(), stream.data(), stream.used());
  return hash;
}

// Two digits per byte, high nibble first; 0xA5 gives "a5".
std::string HashHex(const JournalHash& hash) {
  static const char* const kDigits = "0123456789abcdef";
  std::string text;
  for (std::uint8_t b : hash) {
    text += kDigits[b >> 4];
    text += kDigits[b & 15];
  }
  return text;
}

std::string LocalTimeWithOffset() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[40];
  // %z yields the offset without a colon, such as "+0100".
  std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S%z", &local);
  std::string text = buffer;
  // "+0100" becomes "+01:00", as ISO 8601 writes an offset.
  if (text.size() >= 5) text.insert(text.size() - 2, ":");
  return text;
}

JournalAuthor ProcessAuthor() {
  // Asked once: a user lookup may read the password database.
  static const JournalAuthor process = [] {
    JournalAuthor author;
    // Uses the name for the effective uid first and falls back to $USER. The user stays empty if
    // neither is available.
    if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_name) {
      author.user = pw->pw_name;
    } else if (const char* user = std::getenv("USER")) {
      author.user = user;
    }
    // The zeroed buffer and the size one short of its length keep the name terminated even if
    // gethostname truncates it. On failure the computer stays empty.
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) == 0) author.computer = host;
    return author;
  }();
  // `now` is left empty, so Write falls back to the wall clock.
  return process;
}

JournalAuthor AuthorOf(const Clock& clock) {
  JournalAuthor author = ProcessAuthor();
  // Captures the clock by reference; each call reads it afresh.
  author.now = [&clock] {
    if (!clock.IsFixed()) return LocalTimeWithOffset();
    const Date d = clock.Today();
    const Time t = clock.Now();
    char text[24];
    // Seconds are always ":00". An empty time gives hour 0 but still its minute. For example, hour
    // 7 and minute 5 give "T07:05:00".
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:00", d.year, d.month, d.day,
                  t.IsEmpty() ? 0 : t.hour, t.minute);
    // The offset of the wall clock: a fixed clock names no zone of its own.
    const std::string wall = LocalTimeWithOffset();
    // Takes the last six characters of the wall-clock text (such as "+01:00"). If that text is
    // shorter, the offset is "+00:00".
    return std::string(text) + (wall.size() >= 6 ? wall.substr(wall.size() - 6) : "+00:00");
  };
  return author;
}

std::vector<std::uint32_t> ChangeJournal::Write(const std::string& action,
                                                std::vector<JournalChange> changes,
                                                const std::string& reason, JournalState state) {
  std::vector<std::uint32_t> ids;
  // The header stays held from reading the head to the last entry written, so that no other
  // program copy can append an entry in between and fork the chain.
  RecordFileHold hold(m_file);
  // Read inside the hold, so the first part links to the entry that really is last.
  JournalHash previous = Head();
  // One time text is taken for all parts of the command.
  const std::string time = m_author.now ? m_author.now() : LocalTimeWithOffset();
  // Every part becomes its own entry, with the same action, reason and state.
  for (std::vector<JournalChange>& part : SplitChanges(std::move(changes))) {
    CJournalEntry entry(m_file);
    entry.time = time;
    entry.user = m_author.user;
    entry.computer = m_author.computer;
    entry.action = action;
    entry.reason = reason;
    entry.state = state;
    entry.previous = previous;
    entry.changes = std::move(part);
    // Stops at the first part that fails. The returned ids then cover only the parts written,
    // which is how Append and Begin detect a partial write.
    if (!entry.Append(true)) break;
    ids.push_back(entry.Id());
    // The next part links to this one, so the parts form an unbroken stretch of the chain.
    previous = HashOfEntry(entry);
  }
  return ids;
}

bool ChangeJournal::Append(const std::string& action, std::vector<JournalChange> changes,
                           const std::string& reason) {
  // Splits a copy only to count the parts Write will make; success means every part was written.
  const std::size_t parts = SplitChanges(changes).size();
  return Write(action, std::move(changes), reason, JournalState::kDone).size() == parts;
}

ChangeJournal::Pending ChangeJournal::Begin(const std::string& action,
                                            std::vector<JournalChange> changes,
                                            const std::string& reason) {
  const std::size_t parts = SplitChanges(changes).size();
  Pending pending{Write(action, std::move(changes), reason, JournalState::kPending)};
  if (pending.ids.size() != parts) {
    // Part of the entry could not be written: it says that nothing was done.
    Close(pending, JournalState::kUndone);
    // Cleared so the returned Pending tests false.
    pending.ids.clear();
  }
  return pending;
}

bool ChangeJournal::Close(const Pending& pending, JournalState state) {
  bool ok = true;
  // Goes on after a failure, so as many entries as possible reach the new state.
  for (std::uint32_t id : pending.ids) {
    CJournalEntry entry(m_file);
    if (!entry.ReadById(id)) {
      ok = false;
      continue;
    }
    entry.state = state;
    // Update comes before `&& ok` so it still runs after an earlier failure.
    ok = entry.Update() && ok;
  }
  return ok;
}

std::vector<JournalRecord> ChangeJournal::ReadAll() {
  std::vector<JournalRecord> all;
  CJournalEntry entry(m_file);
  while (entry.ReadNext()) all.push_back({entry.Id(), entry.Fields()});
  std::sort(all.begin(), all.end(),
            [](const JournalRecord& a, const JournalRecord& b) { return a.id < b.id; });
  return all;
}

JournalHash ChangeJournal::Head() {
  // The largest id is the newest entry, the one the next entry must link to.
  std::uint32_t last = m_file.LargestIdOfType(RecordType::kJournalEntry);
  if (last == 0) return {};
  CJournalEntry entry(m_file);
  // An unreadable last entry gives the same all-zero hash as an empty journal.
  if (!entry.ReadById(last)) return {};
  return HashOfEntry(entry);
}

std::vector<JournalBreak> VerifyChain(const std::vector<JournalRecord>& entries) {
  std::vector<JournalBreak> breaks;
  // All zero, so the first entry must carry a zero previous hash.
  JournalHash expected{};
  for (const JournalRecord& r : entries) {
    // Each entry is checked against the hash of the entry before it in the list. Whether B of A,
    // B, C is altered or removed, C's previous hash no longer matches, and C is reported.
    if (r.entry.previous != expected) breaks.push_back({r.id});
    expected = HashOfEntry(r.entry);
  }
  return breaks;
}

}  // namespace odolux
