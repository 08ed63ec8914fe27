// The change journal's record and chain: entries round-trip, the head follows the last entry,
// the chain breaks where an entry was changed, removed or put in another's place, and a pending
// entry is finished by bringing the records to its new values.
#include <gtest/gtest.h>

#include "data/CFahrt.h"
#include "data/ChangeJournal.h"
#include "data/JournalFields.h"
#include "data/JournalReplay.h"
#include "support/TempDir.h"

namespace odolux {
namespace {

// Tests the change journal, which records edits to the records of a logbook file as a chain of
// entries in that same file. Each entry's previous field holds the HashOfEntry of the entry before
// it, Head gives the hash of the last entry, and VerifyChain returns the records at which a link
// breaks. AddChanges turns a before and an after record into field changes. Begin writes an entry
// marked pending, and FinishPending brings the records to that entry's new values and marks it
// done. JournalReplay rebuilds the last journalled state of each record, for comparison with the
// FieldTexts of what is stored.
JournalAuthor TestAuthor() {
  return {"erika", "testpc", [] { return std::string("2026-12-18T05:00:00+01:00"); }};
}

class ChangeJournalTest : public ::testing::Test {
 protected:
  // The journal and the trip records share this one file.
  void SetUp() override { file.SetFileName(dir.File("log.km2")); }
  // Stores a trip with the given start odometer, a fixed distance and a fixed destination, and
  // returns it carrying its assigned id.
  CFahrt StoredTrip(int odometer) {
    CFahrt trip(file);
    trip.startOdometer = odometer;
    trip.distance = 100;
    trip.destinationPlace = "Köln";
    EXPECT_TRUE(trip.Append(true));
    return trip;
  }
  test::TempDir dir;
  CVarBase file;
  // Members are built in declaration order, so the journal is built after file, while the file
  // name is only set later in SetUp.
  ChangeJournal journal{file, TestAuthor()};
};

TEST_F(ChangeJournalTest, EntriesRoundTripAndTheHeadIsTheHashOfTheLast) {
  // A journal with no entries has a default-constructed head.
  EXPECT_EQ(journal.Head(), JournalHash{});
  CFahrt trip = StoredTrip(1000);
  std::vector<JournalChange> created;
  // A null before record makes the changes describe the trip's creation.
  AddChanges(created, nullptr, &trip);
  ASSERT_TRUE(journal.Append("trip-new", created));
  CFahrt edited = trip;
  edited.purpose = "Messe \"Köln\"";
  std::vector<JournalChange> changed;
  // Only the purpose differs, so exactly one field change results.
  AddChanges(changed, &trip, &edited);
  ASSERT_EQ(changed.size(), 1u);
  // The third argument is stored as the entry's reason.
  ASSERT_TRUE(journal.Append("trip-edit", changed, "Tippfehler"));

  std::vector<JournalRecord> all = journal.ReadAll();
  ASSERT_EQ(all.size(), 2u);
  // The first entry links to the default hash, and each later entry links to the hash of the one
  // before it.
  EXPECT_EQ(all[0].entry.previous, JournalHash{});
  EXPECT_EQ(all[0].entry.changes, created);
  EXPECT_EQ(all[1].entry.previous, HashOfEntry(all[0].entry));
  EXPECT_EQ(all[1].entry.action, "trip-edit");
  EXPECT_EQ(all[1].entry.reason, "Tippfehler");
  EXPECT_EQ(all[1].entry.user, "erika");
  EXPECT_EQ(all[1].entry.computer, "testpc");
  EXPECT_EQ(all[1].entry.time, "2026-12-18T05:00:00+01:00");
  // Field numbers are counted per record type, and 9 is the trip's purpose.
  EXPECT_EQ(all[1].entry.changes[0].field, 9);
  EXPECT_EQ(FieldName(RecordType::kTrip, 9), "purpose");
  // The quotes inside the value survive the round trip.
  EXPECT_EQ(all[1].entry.changes[0].newValue, "Messe \"Köln\"");
  EXPECT_EQ(journal.Head(), HashOfEntry(all[1].entry));
  // An empty result means that no link is broken.
  EXPECT_TRUE(VerifyChain(all).empty());
}

TEST_F(ChangeJournalTest, TheChainBreaksAtAChangedRemovedOrSwappedEntry) {
  CFahrt trip = StoredTrip(1000);
  // Four entries each change field 11 from k to k+1, which builds a chain of four.
  for (int k = 0; k < 4; ++k) {
    ASSERT_TRUE(journal.Append("trip-edit", {{RecordType::kTrip, trip.Id(), 11, std::to_string(k),
                                              std::to_string(k + 1)}}));
  }
  const std::vector<JournalRecord> all = journal.ReadAll();
  ASSERT_TRUE(VerifyChain(all).empty());

  std::vector<JournalRecord> changed = all;
  // Altering the content of entry 1 changes its hash. The break is then reported at entry 2, whose
  // previous field no longer matches, and entry 1 itself is not reported.
  changed[1].entry.changes[0].newValue = "7";
  ASSERT_EQ(VerifyChain(changed).size(), 1u);
  EXPECT_EQ(VerifyChain(changed)[0].id, all[2].id);

  std::vector<JournalRecord> removed = all;
  // With entry 1 gone, entry 2 points to a hash that is not its predecessor's, so again only entry
  // 2 is reported.
  removed.erase(removed.begin() + 1);
  ASSERT_EQ(VerifyChain(removed).size(), 1u);
  EXPECT_EQ(VerifyChain(removed)[0].id, all[2].id);

  std::vector<JournalRecord> swapped = all;
  // Swapping the contents of two records breaks at least one link.
  std::swap(swapped[1].entry, swapped[2].entry);
  EXPECT_FALSE(VerifyChain(swapped).empty());

  // A closed pending entry keeps the chain: the state is not hashed.
  std::vector<JournalRecord> closed = all;
  closed[3].entry.state = JournalState::kUndone;
  EXPECT_TRUE(VerifyChain(closed).empty());
}

TEST_F(ChangeJournalTest, AnEntryTooLargeForOneRecordIsStoredAsSeveralInOneChain) {
  std::vector<JournalChange> many;
  // 6000 changes are too many for one record, so Append splits them. The parts must carry the same
  // action, concatenate back in order and still form one chain.
  for (std::uint32_t id = 1; id <= 6000; ++id) {
    many.push_back({RecordType::kTrip, id * 7, 17, "0", "1"});
  }
  ASSERT_TRUE(journal.Append("trip-strike", many));
  std::vector<JournalRecord> all = journal.ReadAll();
  ASSERT_GT(all.size(), 1u);
  std::vector<JournalChange> back;
  for (const JournalRecord& r : all) {
    EXPECT_EQ(r.entry.action, "trip-strike");
    back.insert(back.end(), r.entry.changes.begin(), r.entry.changes.end());
  }
  EXPECT_EQ(back, many);
  EXPECT_TRUE(VerifyChain(all).empty());
}

TEST_F(ChangeJournalTest, APendingEntryIsFinishedByBringingTheRecordsToItsNewValues) {
  CFahrt a = StoredTrip(1000), b = StoredTrip(1100);
  CFahrt bEdited = b;
  bEdited.struck = true;
  CFahrt created(file);
  // The id is set by hand on a trip that is never stored; the pending entry is what creates it.
  created.SetId(500);
  created.destinationPlace = "Bonn";
  std::vector<JournalChange> changes;
  // The list mixes all three kinds of change: deleting a, editing b and creating a new trip.
  AddChanges(changes, &a, nullptr);
  AddChanges(changes, &b, &bEdited);
  AddChanges(changes, nullptr, &created);
  // Begin writes the entry marked pending, and the returned handle tests true when that write
  // succeeded.
  ChangeJournal::Pending pending = journal.Begin("trip-delete", changes);
  ASSERT_TRUE(pending);
  EXPECT_EQ(journal.ReadAll().back().entry.state, JournalState::kPending);

  // FinishPending returns 1 for the one pending entry and marks it done; a second call finds
  // nothing left and returns 0.
  EXPECT_EQ(journal.FinishPending(), 1);
  EXPECT_EQ(journal.ReadAll().back().entry.state, JournalState::kDone);
  CFahrt read(file);
  // The deleted trip no longer reads, the edited one is struck, and the created one exists under
  // id 500 with its destination.
  EXPECT_FALSE(read.ReadById(a.Id()));
  ASSERT_TRUE(read.ReadById(b.Id()));
  EXPECT_TRUE(read.struck);
  ASSERT_TRUE(read.ReadById(500));
  EXPECT_EQ(read.destinationPlace, "Bonn");
  EXPECT_EQ(journal.FinishPending(), 0);

  // The journal's last state agrees with every record now.
  JournalReplay replay;
  // Feeding every record into the replay gives each touched record its last journalled field
  // values.
  for (const JournalRecord& r : journal.ReadAll()) replay.Add(r);
  ASSERT_TRUE(read.ReadById(b.Id()));
  EXPECT_TRUE(
      JournalReplay::Disagreements(*replay.Find(RecordType::kTrip, b.Id()), FieldTexts(read))
          .empty());
  read.struck = false;
  read.purpose = "geändert";  // never journalled for b: not compared
  // Only journalled fields are compared. The changed purpose is ignored, and only field 17, the
  // struck flag set to false here, disagrees.
  EXPECT_EQ(JournalReplay::Disagreements(*replay.Find(RecordType::kTrip, b.Id()), FieldTexts(read)),
            std::vector<int>{17});
  // A deleted record stays in the replay but is marked as not existing.
  EXPECT_EQ(replay.Find(RecordType::kTrip, a.Id())->exists, false);
}

TEST_F(ChangeJournalTest, TwoProgramCopiesAppendingInTurnKeepOneChain) {
  // A second CVarBase on the same file stands for another running copy of the program, with its
  // own journal.
  CVarBase other;
  other.SetFileName(dir.File("log.km2"));
  ChangeJournal second(other, TestAuthor());
  for (int k = 0; k < 3; ++k) {
    // Each copy also stores records of its own, so that its index runs behind the other's.
    CFahrt trip = StoredTrip(1000 + k);
    ASSERT_TRUE(journal.Append("trip-new", {{RecordType::kTrip, trip.Id(), 0, "0", "1"}}));
    CFahrt theirs(other);
    ASSERT_TRUE(theirs.Append(true));
    // Each copy appends after the other's entry, so each must take the current head from the file
    // rather than from what it last wrote itself.
    ASSERT_TRUE(second.Append("trip-new", {{RecordType::kTrip, theirs.Id(), 0, "0", "1"}}));
  }
  const std::vector<JournalRecord> all = journal.ReadAll();
  EXPECT_EQ(all.size(), 6u);
  EXPECT_TRUE(VerifyChain(all).empty());
  // Both copies end with the same head.
  EXPECT_EQ(second.Head(), journal.Head());
}

TEST_F(ChangeJournalTest, FieldTextsRoundTripForEveryTripField) {
  CFahrt trip(file);
  trip.entryDate = Date{3, 4, 2026};
  trip.startTime = Time{7, 5};
  trip.endTime = Time{-1, 0};
  trip.tripType = 2;
  trip.note = "Notiz";
  trip.struck = true;
  trip.destinationSymbol = 12;
  CFahrt copy(file);
  const std::vector<std::string> texts = FieldTexts(trip);
  // FieldTexts lists the fields in number order starting at 1, so text f belongs to field f+1.
  for (std::size_t f = 0; f < texts.size(); ++f) {
    ASSERT_TRUE(SetFieldText(copy, static_cast<int>(f + 1), texts[f]));
  }
  EXPECT_EQ(copy.Fields(), trip.Fields());
  // Field 21 is not a trip field, so SetFieldText refuses it.
  EXPECT_FALSE(SetFieldText(copy, 21, "x"));
}

}  // namespace
}  // namespace odolux
