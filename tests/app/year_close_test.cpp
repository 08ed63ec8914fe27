// Closing a year of a tax-office logbook: every command refuses the closed year's trips and
// receipts and leaves the file as it was, a reopening needs a reason and is journalled, the
// check finds a record changed behind the program's back, and the tool's exit codes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "app/YearClose.h"
#include "costs/ReceiptCommands.h"
#include "data/CEreignis.h"
#include "data/ChangeJournal.h"
#include "data/SealMessages.h"
#include "support/FailingFileSystem.h"
#include "support/LogbookFixture.h"
#include "support/RunCommand.h"

namespace odolux {
namespace {

class YearCloseTest : public test::LogbookFixture {
 protected:
  void SetUp() override {
    path = Create(true);
    Enter({{"Bonn", 300, Date{10, 11, 2025}},
           {"Köln", 200, Date{20, 12, 2025}},
           {"Aachen", 700, Date{5, 1, 2026}},
           {"Essen", 400, Date{6, 1, 2026}}});
    ASSERT_EQ(ctx.document.ledger.Count(), 4);
    receipt2025 = AddReceipt(Date{1, 12, 2025});
    AddReceipt(Date{2, 1, 2026});
  }

  std::uint32_t AddReceipt(Date date) {
    CEreignis r(ctx.files.LogbookFile);
    r.date = date;
    r.amountGross = 5000;
    r.groupId = static_cast<int>(ctx.document.groups.Items().at(0).id);
    EXPECT_TRUE(r.Append(true));
    ctx.document.receipts.Add(r);
    return r.Id();
  }

  YearCloseResult Close(int year) {
    return CloseYear(ctx, year, "Jahresende", [](const YearCloseResult&) { return true; });
  }

  ReceiptCommands Receipts() {
    return ReceiptCommands(ctx.files.LogbookFile, ctx.document.receipts, ctx.document.groups,
                           ctx.Messages(), ctx.document.seals);
  }

  // Adds one to the first payload byte (the entry date's day) of a stored record.
  void ChangeStoredByte(CVarData& record) {
    std::vector<std::uint8_t> bytes = FileBytes();
    bytes.at(record.FirstBlock() * 256 + 8) += 1;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }

  std::string path;
  std::uint32_t receipt2025 = 0;
};

TEST_F(YearCloseTest, AClosedYearRefusesEveryCommandAndLeavesTheFileAsItWas) {
  ASSERT_EQ(Close(2025).outcome, YearCloseResult::Outcome::kDone);
  const std::uint32_t trip2025 = IdAt(1), trip2026 = IdAt(2);
  const ReceiptEditor keep = [](CEreignis&, bool, bool, HomeChargingChoice&) { return true; };
  const ReceiptEditor into2025 = [](CEreignis& r, bool, bool, HomeChargingChoice&) {
    r.date = Date{31, 12, 2025};
    return true;
  };
  struct Case {
    const char* name;
    std::function<void()> command;
  };
  const Case cases[] = {
      {"new trip dated in the closed year",
       [&] {
         ui.enterTrip = [runs = 0](TripEntryRequest& r) mutable {
           if (runs++ > 0) return false;
           r.trip.destinationPlace = "Bonn";
           r.trip.distance = 100;
           r.trip.startDate = Date{30, 12, 2025};
           return true;
         };
         ctx.Trips().NewTrips();
       }},
      {"edit a trip of the closed year",
       [&] {
         ui.enterTrip = [](TripEntryRequest& r) {
           r.trip.purpose = "anders";
           return true;
         };
         ctx.Trips().EditTrip(trip2025);
       }},
      {"edit moves a trip into the closed year",
       [&] {
         ui.enterTrip = [](TripEntryRequest& r) {
           r.trip.startDate = Date{31, 12, 2025};
           return true;
         };
         ctx.Trips().EditTrip(trip2026);
       }},
      {"strike a trip of the closed year",
       [&] {
         ctx.Trips().DeleteTrips({IdAt(0), IdAt(1), IdAt(2), IdAt(3)}, {trip2025});
       }},
      {"new receipt dated in the closed year",
       [&] {
         Receipts().New(0, Date{3, 3, 2025}, false, keep);
       }},
      {"edit a receipt of the closed year", [&] { Receipts().Edit(receipt2025, false, keep); }},
      {"edit moves a receipt into the closed year",
       [&] { Receipts().Edit(ctx.document.receipts.Items().back().id, false, into2025); }},
      {"delete a receipt of the closed year", [&] { Receipts().Delete({receipt2025}); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const std::vector<std::uint8_t> before = FileBytes();
    ui.shown.clear();
    k.command();
    EXPECT_EQ(FileBytes(), before);
    const std::vector<int> ids = ui.ShownIds();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), msg::kYearClosed), 1);
    // The message names the closed year.
    for (const auto& s : ui.shown) {
      if (s.id == msg::kYearClosed) EXPECT_NE(s.text.find("2025"), std::string::npos);
    }
  }
  // The open year stays open: a trip of 2026 is corrected as ever.
  ui.enterTrip = [](TripEntryRequest& r) {
    r.trip.purpose = "Messe";
    return true;
  };
  EXPECT_TRUE(ctx.Trips().EditTrip(trip2026).changed);
}

TEST_F(YearCloseTest, ReopeningNeedsAReasonIsJournalledAndOpensTheYear) {
  const YearCloseResult closed = Close(2025);
  ASSERT_EQ(closed.outcome, YearCloseResult::Outcome::kDone);
  EXPECT_EQ(closed.seal.tripCount, 2);
  EXPECT_EQ(closed.seal.receiptCount, 1);
  EXPECT_EQ(Close(2025).outcome, YearCloseResult::Outcome::kAlreadyClosed);
  EXPECT_EQ(ReopenYear(ctx, 2025, "  ").outcome, YearCloseResult::Outcome::kNeedsReason);
  EXPECT_EQ(ReopenYear(ctx, 2024, "Irrtum").outcome, YearCloseResult::Outcome::kNotClosed);

  const YearCloseResult reopened = ReopenYear(ctx, 2025, "Tankbeleg vergessen");
  ASSERT_EQ(reopened.outcome, YearCloseResult::Outcome::kDone);
  EXPECT_TRUE(reopened.seal.reopened);
  EXPECT_EQ(reopened.seal.reopenReason, "Tankbeleg vergessen");
  EXPECT_FALSE(ctx.document.seals.IsClosed(2025));
  const std::vector<JournalRecord> journal = ChangeJournal(ctx.files.LogbookFile).ReadAll();
  ASSERT_GE(journal.size(), 2u);
  EXPECT_EQ(journal.back().entry.action, kJournalActionReopenYear);
  EXPECT_EQ(journal.back().entry.reason, "Tankbeleg vergessen");
  EXPECT_EQ(journal.back().entry.state, JournalState::kDone);

  // After reopening the year's receipt can be changed, and the seal says so after a reload.
  const ReceiptEditor more = [](CEreignis& r, bool, bool, HomeChargingChoice&) {
    r.amountGross = 6000;
    return true;
  };
  EXPECT_TRUE(Receipts().Edit(receipt2025, false, more));
  ASSERT_TRUE(ctx.document.Reload());
  EXPECT_FALSE(ctx.document.seals.IsClosed(2025));
  // Closed again, the new seal names the journal's head: the receipt's change.
  const std::vector<JournalRecord> before = ChangeJournal(ctx.files.LogbookFile).ReadAll();
  EXPECT_EQ(before.back().entry.action, "receipt-edit");
  const YearCloseResult again = Close(2025);
  ASSERT_EQ(again.outcome, YearCloseResult::Outcome::kDone);
  EXPECT_NE(again.sealId, closed.sealId);
  EXPECT_EQ(again.seal.journalHead, HashHex(HashOfEntry(before.back().entry)));
  EXPECT_EQ(Tool({"check", path, "--late-days", "9999"}).status, 0);
}

TEST_F(YearCloseTest, TheCheckFindsARecordChangedAfterTheYearWasSealed) {
  ASSERT_EQ(Close(2025).outcome, YearCloseResult::Outcome::kDone);
  // The trips were entered long after their dates: only that is late, nothing else is wrong.
  const ToolRun clean = Tool({"check", path, "--late-days", "9999"});
  ASSERT_EQ(clean.status, 0) << clean.out;
  CFahrt trip(ctx.files.LogbookFile);
  ASSERT_TRUE(trip.ReadById(IdAt(1)));
  ChangeStoredByte(trip);
  const ToolRun run = Tool({"check", path, "--format", "json"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("\"sealed-record-changed\""), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("nach Abschluss verändert"), std::string::npos);
  EXPECT_NE(run.out.find("\"id\": " + std::to_string(IdAt(1))), std::string::npos) << run.out;
  // A record of the open year changed the same way is no finding of a seal.
  CFahrt open(ctx.files.LogbookFile);
  ASSERT_TRUE(open.ReadById(IdAt(3)));
  ChangeStoredByte(open);
  const ToolRun text = Tool({"check", path});
  EXPECT_EQ(text.status, 1);
  std::size_t findings = 0;
  for (std::size_t at = text.out.find("[sealed-record-changed]"); at != std::string::npos;
       at = text.out.find("[sealed-record-changed]", at + 1)) {
    ++findings;
  }
  EXPECT_EQ(findings, 1u) << text.out;
}

// A write failing at any point of a close leaves either the closed year with its seal and its
// journal entry, or an open year: never a seal the journal does not name.
TEST_F(YearCloseTest, AFailedWriteNeverLeavesASealWithoutItsJournalEntry) {
  ctx.files.LogbookFile.Close();
  const std::vector<std::uint8_t> original = FileBytes();
  for (int okBefore = 0;; ++okBefore) {
    SCOPED_TRACE(okBefore);
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(original.data()),
               static_cast<std::streamsize>(original.size()));
    test::FailingFileSystem fs;
    bool closed = false;
    {
      ApplicationContext faulty(Environment(), ui, fs);
      ASSERT_TRUE(faulty.document.Open(path, false));
      fs.FailOneWriteAfter(okBefore);
      closed = CloseYear(faulty, 2025, {}, [](const YearCloseResult&) { return true; }).outcome ==
               YearCloseResult::Outcome::kDone;
    }
    ApplicationContext fresh(Environment(), ui);
    ASSERT_TRUE(fresh.document.Open(path, false));
    EXPECT_EQ(fresh.document.seals.IsClosed(2025), closed);
    const std::vector<JournalRecord> journal = ChangeJournal(fresh.files.LogbookFile).ReadAll();
    const bool journalled =
        !journal.empty() && journal.back().entry.action == kJournalActionCloseYear;
    EXPECT_EQ(journalled, closed);
    if (closed && fs.writes() <= okBefore) break;  // no write failed: every point was tried
    ASSERT_LT(okBefore, 200);
  }
}

TEST_F(YearCloseTest, TheToolsExitCodes) {
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  const Case cases[] = {
      {{"close-year", path, "--year", "2025", "--reason", "Ende"}, 0},
      {{"close-year", path, "--year", "2025"}, 2},  // closed already
      {{"close-year", path, "--year", "2019"}, 2},  // nothing dated in it
      {{"close-year", path, "--year", "zwei"}, 2},
      {{"close-year", path}, 2},
      {{"reopen-year", path, "--year", "2025"}, 2},                   // no reason
      {{"reopen-year", path, "--year", "2026", "--reason", "x"}, 2},  // not closed
      {{"package", path, "--year", "2025"}, 2},                       // no --out
      {{"reopen-year", path, "--year", "2025", "--reason", "Korrektur"}, 0},
      {{"close-year", path, "--year", "2025", "--format", "json"}, 0},
  };
  for (const Case& k : cases) {
    const ToolRun r = Tool(k.args);
    EXPECT_EQ(r.status, k.status) << k.args[0] << " " << r.out << r.err;
    if (k.status == 2) EXPECT_EQ(r.err.rfind("odolux: ", 0), 0u) << r.err;
  }
  // A logbook in the free mode is never closed.
  const std::string free = Create(false, "K-FR 2");
  EXPECT_EQ(Tool({"close-year", free, "--year", "2026"}).status, 2);
}

TEST_F(YearCloseTest, ThePackageVerifiesWithSha256sumAndTheDtd) {
  ASSERT_EQ(Close(2025).outcome, YearCloseResult::Outcome::kDone);
  ctx.files.LogbookFile.Close();
  const std::string folder = dir.File("paket");
  const ToolRun run = Tool({"package", path, "--year", "2025", "--out", folder});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string cd = "cd '" + folder + "' && ";
  auto [sums, sumsOut] = test::RunCommand(cd + "sha256sum -c SHA256SUMS");
  EXPECT_EQ(sums, 0) << sumsOut;
  EXPECT_NE(sumsOut.find("fahrtenbuch-2025.pdf: OK"), std::string::npos) << sumsOut;
  auto [xml, xmlOut] = test::RunCommand(cd + "xmllint --noout --valid index.xml");
  EXPECT_EQ(xml, 0) << xmlOut;
  auto [pdf, pdfOut] = test::RunCommand("pdftotext '" + folder + "/fahrtenbuch-2025.pdf' -");
  EXPECT_EQ(pdf, 0);
  EXPECT_NE(pdfOut.find("Anhang: Änderungen im Jahr 2025"), std::string::npos);
  EXPECT_NE(pdfOut.find("year-close"), std::string::npos) << pdfOut;
  // The journal table: the year's trips and receipts as entered, and the close; index.xml
  // declares it with the trip key. The trips of 2026 are not in it.
  std::ifstream changes(folder + "/aenderungen.csv");
  const std::string table((std::istreambuf_iterator<char>(changes)), {});
  EXPECT_NE(table.find("\"year-close\""), std::string::npos) << table;
  EXPECT_NE(table.find("\"trip-new\";\"trip\";" + std::to_string(IdAt(0)) + ";"),
            std::string::npos);
  EXPECT_EQ(table.find("2026-01-05"), std::string::npos);
  std::ifstream index(folder + "/index.xml");
  const std::string xmlText((std::istreambuf_iterator<char>(index)), {});
  EXPECT_NE(xmlText.find("<URL>aenderungen.csv</URL>"), std::string::npos);
  EXPECT_NE(xmlText.find("<References>fahrten</References>"), std::string::npos);
  auto [zip, zipOut] = test::RunCommand(
      "python3 -c 'import sys,zipfile; z=zipfile.ZipFile(sys.argv[1]); "
      "print(z.testzip(), len(z.namelist()))' '" +
      folder + ".zip'");
  EXPECT_EQ(zip, 0) << zipOut;
  EXPECT_EQ(zipOut, "None 10\n");
  // A file changed afterwards no longer verifies.
  std::ofstream(folder + "/fahrten.csv", std::ios::app) << "1;2;3\r\n";
  EXPECT_NE(test::RunCommand(cd + "sha256sum -c SHA256SUMS").first, 0);
}

}  // namespace
}  // namespace odolux
