// Every command that changes a stored record leaves exactly one journal entry, naming the
// command and every changed field with its old and new value; and the check finds a journal
// whose chain was broken or a record changed behind the journal's back.
#include <gtest/gtest.h>

#include <tuple>

#include "app/JournalAudit.h"
#include "app/LogbookOptions.h"
#include "costs/GroupCommands.h"
#include "costs/HomeCharging.h"
#include "costs/ReceiptCommands.h"
#include "costs/Reminders.h"
#include "data/CEreignis.h"
#include "data/CGruppen.h"
#include "data/ChangeJournal.h"
#include "data/JournalFields.h"
#include "support/LogbookFixture.h"

namespace odolux {
namespace {

// (kind, record, field, old, new) of a change, the record given by a position: 0-2 the trips,
// 10-11 the receipts, 20 the second driver, 30 the last group, -1 the record the command made.
using Expected = std::tuple<int, int, std::string, std::string, std::string>;

// The fixture the parameterised cases run against; the using declarations make the fixture's
// members public, so the case lambdas, which take a JournalWorld&, can call them.
class JournalWorld : public test::LogbookFixture {
 public:
  using LogbookFixture::ctx;
  using LogbookFixture::Enter;
  using LogbookFixture::IdAt;
  using LogbookFixture::ui;
  // Every case starts from three trips (Bonn, Aachen, Bonn), a second driver Max, receipts of 4500
  // and 12000 in the first cost group and a new group Maut; these steps already write journal
  // entries, so a case always has an entry to chain to.
  void Build(bool taxMode) {
    path = Create(taxMode);
    // The cases rely on these trips chaining in steps of 100: trip 1 starts at 10100, trip 2 at
    // 10200 and the chain ends at 10300.
    Enter({{"Bonn"}, {"Aachen"}, {"Bonn"}});
    ui.editDriver = [](CFahrer& d) {
      d.name = "Max";
      return true;
    };
    ctx.document.drivers.NewDriver(ctx.files.LogbookFile, ui);
    NewReceipt(4500, 0);
    NewReceipt(12000, 0);
    ui.editGroup = [](CGruppen& g) {
      g.name = "Maut";
      return true;
    };
    Groups().New();
  }
  // Command objects are built fresh on each call over the document's current lists.
  CostGroupCommands Groups() {
    return CostGroupCommands(ctx.files.LogbookFile, ctx.document.groups, ctx.Messages(), ui);
  }
  ReceiptCommands Receipts() {
    return ReceiptCommands(ctx.files.LogbookFile, ctx.document.receipts, ctx.document.groups,
                           ctx.Messages(), ctx.document.seals);
  }
  std::uint32_t NewReceipt(int amount, int repeat) {
    // Dated 3.1.2026 in the first cost group; the callback sets only the gross amount and the
    // repeat months, then accepts.
    return Receipts().New(ctx.document.groups.Items().front().id, Date{3, 1, 2026}, false,
                          [&](CEreignis& r, bool, bool, HomeChargingChoice&) {
                            r.amountGross = amount;
                            r.repeatMonths = repeat;
                            return true;
                          });
  }
  std::uint32_t ReceiptId(int i) const {
    return ctx.document.receipts.Items()[static_cast<std::size_t>(i)].id;
  }
  // Trip ids in ledger order, the row list that DeleteTrips takes along with the ids to delete.
  std::vector<std::uint32_t> Rows() const {
    std::vector<std::uint32_t> rows;
    for (const TripEntry& e : ctx.document.ledger.Entries()) rows.push_back(e.id);
    return rows;
  }
  // Maps the positions used in Expected to current ids; any other position, -1 included, gives 0,
  // which the test then replaces by the id of the record the command created.
  std::uint32_t Position(int p) const {
    if (p >= 0 && p < 3) return IdAt(p);
    if (p >= 10 && p < 12) return ReceiptId(p - 10);
    if (p == 20) return ctx.document.drivers.IdAt(1);
    if (p == 30) return ctx.document.groups.Items().back().id;
    return 0;
  }
  // Re-reads the journal from the file on each call.
  std::vector<JournalRecord> Entries() { return ChangeJournal(ctx.files.LogbookFile).ReadAll(); }
  void EditTrip(int at, std::function<void(CFahrt&)> edit) {
    // The hook applies the edit to the trip the dialog shows and accepts it.
    ui.enterTrip = [edit](TripEntryRequest& r) {
      edit(r.trip);
      return true;
    };
    ctx.Trips().EditTrip(IdAt(at));
  }

  std::string path;
};

// One command case: its name, whether the logbook is in tax mode, the journal action it must
// record, the command and the changes expected.
struct JournalCase {
  const char* name;
  bool taxMode;
  std::string action;
  std::function<void(JournalWorld&)> run;
  std::vector<Expected> changes;
  bool exact;  // the entry holds these changes and no others (else: at least these)
};

const std::vector<JournalCase>& Cases() {
  constexpr int kTrip = RecordType::kTrip, kReceipt = RecordType::kReceipt;
  // Built once and kept; changes are listed by setup position, so knock-on effects appear as
  // changes of later trips in the same entry: raising trip 0's distance from 100 to 250 moves
  // trips 1 and 2 by 150 to 10250 and 10350, and trips 0 and 2 both go to Bonn, so a symbol set on
  // trip 0 is expected on trip 2 too.
  static const std::vector<JournalCase> cases = {
      {"NewTrip",
       false,
       "trip-new",
       [](JournalWorld& w) {
         // The three setup trips of 100 end the chain at 10300, where the new trip starts.
         w.Enter({{"Köln", 80}});
       },
       {{kTrip, -1, "exists", "0", "1"},
        {kTrip, -1, "destinationPlace", "", "Köln"},
        {kTrip, -1, "startOdometer", "", "10300"},
        {kTrip, -1, "distance", "", "80"}},
       false},
      {"EditTrip",
       false,
       "trip-edit",
       [](JournalWorld& w) { w.EditTrip(1, [](CFahrt& t) { t.purpose = "Messe"; }); },
       {{kTrip, 1, "purpose", "Kunde", "Messe"}},
       true},
      {"OdometerChainRepair",
       false,
       "trip-edit",
       [](JournalWorld& w) { w.EditTrip(0, [](CFahrt& t) { t.distance = 250; }); },
       {{kTrip, 0, "distance", "100", "250"},
        {kTrip, 1, "startOdometer", "10100", "10250"},
        {kTrip, 2, "startOdometer", "10200", "10350"}},
       true},
      {"SymbolPropagation",
       false,
       "trip-edit",
       [](JournalWorld& w) { w.EditTrip(0, [](CFahrt& t) { t.destinationSymbol = 7; }); },
       {{kTrip, 0, "destinationSymbol", "-1", "7"}, {kTrip, 2, "destinationSymbol", "-1", "7"}},
       true},
      {"CorrectTrip",
       true,
       "trip-correct",
       [](JournalWorld& w) { w.EditTrip(1, [](CFahrt& t) { t.purpose = "Messe"; }); },
       {{kTrip, 1, "struck", "0", "1"},
        {kTrip, -1, "exists", "0", "1"},
        {kTrip, -1, "purpose", "", "Messe"}},
       false},
      {"StrikeTrips",
       true,
       "trip-strike",
       [](JournalWorld& w) { w.ctx.Trips().DeleteTrips(w.Rows(), {w.IdAt(1)}); },
       {{kTrip, 1, "struck", "0", "1"}, {kTrip, 2, "struck", "0", "1"}},
       true},
      {"DeleteTrip",
       false,
       "trip-delete",
       [](JournalWorld& w) { w.ctx.Trips().DeleteTrips(w.Rows(), {w.IdAt(1)}); },
       {{kTrip, 1, "exists", "1", "0"},
        {kTrip, 1, "purpose", "Kunde", ""},
        {kTrip, 2, "startOdometer", "10200", "10100"}},
       false},
      {"InsertTrip",
       false,
       "trip-insert",
       [](JournalWorld& w) {
         // Inserted before trip 1, the new trip takes its start of 10100, and its 120 moves trips
         // 1 and 2 to 10220 and 10320.
         w.ui.enterTrip = [](TripEntryRequest& r) {
           r.trip.destinationPlace = "Brühl";
           r.trip.distance = 120;
           return true;
         };
         w.ctx.Trips().InsertTrip(w.IdAt(1));
       },
       {{kTrip, -1, "exists", "0", "1"},
        {kTrip, -1, "startOdometer", "", "10100"},
        {kTrip, 1, "startOdometer", "10100", "10220"},
        {kTrip, 2, "startOdometer", "10200", "10320"}},
       false},
      {"NewReceipt",
       false,
       "receipt-new",
       [](JournalWorld& w) { w.NewReceipt(999, 0); },
       {{kReceipt, -1, "exists", "0", "1"}, {kReceipt, -1, "amountGross", "", "999"}},
       false},
      {"ReceiptRepetition",
       false,
       "receipt-edit",
       [](JournalWorld& w) {
         // Repeating every 3 months for 8 occurrences; exactly these two changes, from 0 and 1,
         // are expected.
         w.Receipts().Edit(w.ReceiptId(0), false,
                           [](CEreignis& r, bool, bool, HomeChargingChoice&) {
                             r.repeatMonths = 3;
                             r.occurrences = 8;
                             return true;
                           });
       },
       {{kReceipt, 10, "repeatMonths", "0", "3"}, {kReceipt, 10, "occurrences", "1", "8"}},
       true},
      {"DeleteReceipts",
       false,
       "receipt-delete",
       [](JournalWorld& w) {
         // Both receipts go in one call and so in one journal entry.
         w.Receipts().Delete({w.ReceiptId(0), w.ReceiptId(1)});
       },
       {{kReceipt, 10, "exists", "1", "0"},
        {kReceipt, 11, "exists", "1", "0"},
        {kReceipt, 11, "amountGross", "12000", ""}},
       false},
      {"EditDriver",
       false,
       "driver-edit",
       [](JournalWorld& w) {
         // Renames the second driver, named Max in Build.
         w.ui.editDriver = [](CFahrer& d) {
           d.name = "Moritz";
           return true;
         };
         w.ctx.document.drivers.EditDriver(w.ctx.files.LogbookFile, w.ui,
                                           w.ctx.document.drivers.IdAt(1));
       },
       {{RecordType::kDriver, 20, "name", "Max", "Moritz"}},
       true},
      {"DeleteDriver",
       false,
       "driver-delete",
       [](JournalWorld& w) {
         w.ctx.document.drivers.DeleteDrivers(w.ctx.files.LogbookFile, w.ctx.options,
                                              w.ctx.Messages(), {w.ctx.document.drivers.IdAt(1)});
       },
       {{RecordType::kDriver, 20, "exists", "1", "0"},
        {RecordType::kDriver, 20, "name", "Max", ""}},
       false},
      {"EditGroup",
       false,
       "group-edit",
       [](JournalWorld& w) {
         // Only the VAT rate of the last group changes, and it is the only change expected.
         w.ui.editGroup = [](CGruppen& g) {
           g.vatRate = 700;
           return true;
         };
         w.Groups().Edit(w.ctx.document.groups.Items().back().id);
       },
       {{RecordType::kCostGroup, 30, "vatRate", "0", "700"}},
       true},
      {"DeleteGroup",
       false,
       "group-delete",
       [](JournalWorld& w) { w.Groups().Delete({w.ctx.document.groups.Items().back().id}); },
       {{RecordType::kCostGroup, 30, "exists", "1", "0"},
        {RecordType::kCostGroup, 30, "name", "Maut", ""}},
       false},
      {"VehicleData",
       false,
       "options-set",
       [](JournalWorld& w) {
         // Reads every option, changes the plate from K-AB 1, the value the case expects before,
         // and saves them all.
         LogbookOptionValues v = ReadLogbookOptions(w.ctx);
         v.plate = "K-XY 9";
         SaveLogbookOptions(v, w.ctx);
       },
       {{RecordType::kOption, 0, "value", "K-AB 1", "K-XY 9"}},
       false},  // options the logbook had not stored yet are stored too
      {"HomeCharging",
       false,
       "home-charging",
       [](JournalWorld& w) { MarkHomeCharging(w.ctx.files.LogbookFile, w.ReceiptId(0), 1234); },
       {{RecordType::kHomeCharging, -1, "exists", "0", "1"},
        {RecordType::kHomeCharging, -1, "meterReading", "", "1234"}},
       false},
      {"NewReminder",
       false,
       "reminder-new",
       [](JournalWorld& w) {
         // The due date appears in the journal as 2027-06-30.
         ReminderFields r;
         r.text = "Ölwechsel";
         r.dueDate = {30, 6, 2027};
         AddReminder(w.ctx.files.LogbookFile, r);
       },
       {{RecordType::kReminder, -1, "exists", "0", "1"},
        {RecordType::kReminder, -1, "text", "", "Ölwechsel"},
        {RecordType::kReminder, -1, "dueDate", "", "2027-06-30"}},
       false},
  };
  return cases;
}

class JournalCommands : public JournalWorld, public ::testing::WithParamInterface<JournalCase> {};

TEST_P(JournalCommands, LeaveExactlyOneEntryWithTheOldAndNewValues) {
  const JournalCase& c = GetParam();
  Build(c.taxMode);
  const std::vector<JournalRecord> before = Entries();
  std::vector<std::uint32_t> positions;
  // Positions are resolved to ids before the command runs, since deleting, striking or inserting
  // trips changes which id IdAt returns afterwards.
  for (const Expected& e : c.changes) positions.push_back(Position(std::get<1>(e)));
  c.run(*this);

  const std::vector<JournalRecord> after = Entries();
  // Exactly one new entry, however many records the command touched.
  ASSERT_EQ(after.size(), before.size() + 1);
  const JournalEntryFields& entry = after.back().entry;
  EXPECT_EQ(entry.action, c.action);
  EXPECT_EQ(entry.state, JournalState::kDone);
  // Each entry carries the hash of the one before it; the check tests below break this chain on
  // purpose.
  EXPECT_EQ(entry.previous, HashOfEntry(before.back().entry));
  EXPECT_EQ(entry.computer, ProcessAuthor().computer);
  EXPECT_FALSE(entry.time.empty());
  // The record the command made is the one of the entry's creation.
  std::uint32_t made = 0;
  for (const JournalChange& ch : entry.changes) {
    if (ch.field == 0 && ch.newValue == "1") made = ch.id;
  }
  std::size_t matched = 0;
  for (std::size_t k = 0; k < c.changes.size(); ++k) {
    const auto& [kind, at, field, was, now] = c.changes[k];
    std::uint32_t id = at == -1 ? made : positions[k];
    // Option expectations match any record id, since which option record holds the plate is not
    // fixed here.
    if (kind == RecordType::kOption) id = 0;  // any option record: the plate's
    bool found = false;
    for (const JournalChange& ch : entry.changes) {
      // A match needs kind, field name, old and new value to agree, and the id too unless it is 0.
      found |= ch.kind == kind && (id == 0 || ch.id == id) && FieldName(kind, ch.field) == field &&
               ch.oldValue == was && ch.newValue == now;
    }
    EXPECT_TRUE(found) << field << " " << was << " -> " << now;
    matched += found;
  }
  // Exact cases also forbid any change beyond those listed.
  if (c.exact) EXPECT_EQ(entry.changes.size(), c.changes.size());
  EXPECT_EQ(matched, c.changes.size());
  // What the commands did agrees with what the journal says.
  EXPECT_TRUE(JournalFindings(path).empty());
}

// Each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(EveryCommand, JournalCommands, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A repeating reminder marked done: the next one and the done one each leave their entry,
// and the journal agrees with the file.
TEST_F(JournalWorld, AReminderDoneJournalsItsSuccessorAndItself) {
  Build(false);
  ReminderFields r;
  r.kind = static_cast<int>(ReminderKind::kInspection);
  r.dueDate = {30, 6, 2027};
  r.everyMonths = 12;
  // A nonzero id means the reminder was stored.
  const std::uint32_t id = AddReminder(ctx.files.LogbookFile, r);
  ASSERT_NE(id, 0u);
  const std::size_t before = Entries().size();
  // Marked done before it is due; the result carries the id of the successor.
  const DoneResult done = MarkReminderDone(ctx.files.LogbookFile, id, {20, 6, 2027}, 0);
  ASSERT_TRUE(done.ok);
  const std::vector<JournalRecord> after = Entries();
  // Two entries: first the successor's creation, then the done mark.
  ASSERT_EQ(after.size(), before + 2);
  EXPECT_EQ(after[before].entry.action, "reminder-new");
  EXPECT_EQ(after[before + 1].entry.action, "reminder-done");
  // Deleting the successor leaves an entry of its own.
  ASSERT_TRUE(DeleteReminder(ctx.files.LogbookFile, done.nextId));
  EXPECT_EQ(Entries().back().entry.action, "reminder-delete");
  EXPECT_TRUE(JournalFindings(path).empty());
}

// The check over a logbook changed behind the journal's back.
class JournalCheck : public JournalWorld {
 protected:
  // Every check test starts from the built logbook, whose journal agrees with its records.
  void SetUp() override { Build(false); }
  // Findings as "kind:id" strings, so a whole list compares in one assertion.
  std::vector<std::string> Kinds() {
    std::vector<std::string> kinds;
    for (const AuditFinding& f : JournalFindings(path))
      kinds.push_back(std::string(AuditKindName(f.kind)) + ":" + std::to_string(f.id));
    return kinds;
  }
};

TEST_F(JournalCheck, FindsARecordChangedWithoutTheJournal) {
  ASSERT_TRUE(Kinds().empty());
  CFahrt trip(ctx.files.LogbookFile);
  ASSERT_TRUE(trip.ReadById(IdAt(1)));
  trip.distance = 90;
  // Update writes the record directly, with no journal entry.
  ASSERT_TRUE(trip.Update());
  CEreignis receipt(ctx.files.LogbookFile);
  ASSERT_TRUE(receipt.ReadById(ReceiptId(0)));
  receipt.SetUsed(false);
  ASSERT_TRUE(receipt.Update());
  // One finding per changed record, trip before receipt, each on the changed record's id.
  EXPECT_EQ(Kinds(),
            (std::vector<std::string>{"journal-disagrees:" + std::to_string(IdAt(1)),
                                      "journal-disagrees:" + std::to_string(ReceiptId(0))}));
  // The finding's sentence names the field that disagrees.
  EXPECT_NE(JournalFindings(path)[0].sentence.find("distance"), std::string::npos);
}

TEST_F(JournalCheck, FindsARemovedAChangedAndASwappedEntry) {
  CVarBase& file = ctx.files.LogbookFile;
  const std::vector<JournalRecord> all = Entries();
  // The setup writes at least six entries, enough for a third, fourth and fifth.
  ASSERT_GE(all.size(), 6u);
  const std::uint32_t third = all[2].id, fourth = all[3].id, fifth = all[4].id;

  {  // a byte of an entry's text changed in the file
    CJournalEntry entry(file);
    ASSERT_TRUE(entry.ReadById(third));
    // Flipping one bit of the third entry's user text changes its hash, so the break shows at the
    // fourth entry, whose stored hash of its predecessor no longer matches; flipping the bit again
    // restores the entry.
    entry.user[0] = static_cast<char>(entry.user[0] ^ 1);
    ASSERT_TRUE(entry.Update());
    EXPECT_EQ(Kinds(), std::vector<std::string>{"journal-chain-broken:" + std::to_string(fourth)});
    entry.user[0] = static_cast<char>(entry.user[0] ^ 1);
    ASSERT_TRUE(entry.Update());
    ASSERT_TRUE(Kinds().empty());
  }
  {  // two entries swapped in place
    CJournalEntry a(file), b(file);
    ASSERT_TRUE(a.ReadById(third));
    ASSERT_TRUE(b.ReadById(fourth));
    // After swapping contents in place, the third record holds the fourth's fields and their hash
    // of the old third entry; only the finding at the third is required, whatever else is found.
    std::swap(a.Fields(), b.Fields());
    ASSERT_TRUE(a.Update());
    ASSERT_TRUE(b.Update());
    std::vector<std::string> kinds = Kinds();
    EXPECT_NE(
        std::find(kinds.begin(), kinds.end(), "journal-chain-broken:" + std::to_string(third)),
        kinds.end());
    std::swap(a.Fields(), b.Fields());
    ASSERT_TRUE(a.Update());
    ASSERT_TRUE(b.Update());
    ASSERT_TRUE(Kinds().empty());
  }
  {  // an entry removed
    CJournalEntry entry(file);
    ASSERT_TRUE(entry.ReadById(fourth));
    // Marking the fourth entry unused removes it; the fifth still names the hash of an entry that
    // is gone, and that is the first finding.
    entry.SetUsed(false);
    ASSERT_TRUE(entry.Update());
    std::vector<std::string> kinds = Kinds();
    ASSERT_FALSE(kinds.empty());
    EXPECT_EQ(kinds[0], "journal-chain-broken:" + std::to_string(fifth));
  }
}

TEST_F(JournalCheck, OpeningFinishesAPendingEntryAndSaysSo) {
  CVarBase& file = ctx.files.LogbookFile;
  // A strike that was interrupted after its entry: the records are as before.
  ChangeJournal journal(file);
  // Begin writes an entry naming the strikes of trips 1 and 2 while the records stay as they were,
  // so the check reports the entry as pending.
  ASSERT_TRUE(journal.Begin("trip-strike", {{RecordType::kTrip, IdAt(1), 17, "0", "1"},
                                            {RecordType::kTrip, IdAt(2), 17, "0", "1"}}));
  EXPECT_EQ(Kinds(),
            (std::vector<std::string>{"journal-pending:" + std::to_string(Entries().back().id)}));
  // Cleared so that only messages shown while opening are counted.
  ui.shown.clear();
  // Opening carries out the pending strikes, trips 1 and 2 struck and trip 0 not, and shows a
  // single message.
  ASSERT_TRUE(ctx.document.Open(path, false));
  EXPECT_EQ(ui.ShownIds(), std::vector<int>{31000});
  EXPECT_TRUE(ctx.document.ledger.At(1).struck);
  EXPECT_TRUE(ctx.document.ledger.At(2).struck);
  EXPECT_FALSE(ctx.document.ledger.At(0).struck);
  // Afterwards the check is clean, and a second opening finds nothing pending and shows nothing.
  EXPECT_TRUE(Kinds().empty());
  ui.shown.clear();
  ASSERT_TRUE(ctx.document.Open(path, false));
  EXPECT_TRUE(ui.ShownIds().empty());
}

}  // namespace
}  // namespace odolux
