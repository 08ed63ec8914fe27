// A fault sweep over every command that writes: the command runs once per write call it makes,
// with exactly that call failing. Afterwards the user has been told, the logbook is sound (every
// record readable, no damaged run, ids unique and below the header's next id), and once it is
// opened again (which finishes a command its journal entry names as pending) every logbook holds
// exactly the records and the finished journal entries of before or of after the command: a
// failing write never leaves a journal entry for a change that did not happen, nor a change
// without its entry. Logbooks are compared by what they hold (the journal's times and hashes,
// and ids handed out for nothing, differ from run to run); other files byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "app/ApplicationContext.h"
#include "app/BackupGenerations.h"
#include "app/LogbookCreation.h"
#include "app/Startup.h"
#include "costs/GroupCommands.h"
#include "costs/ReceiptCommands.h"
#include "data/CEreignis.h"
#include "data/CFahrer.h"
#include "data/CGruppen.h"
#include "data/ChangeJournal.h"
#include "data/JournalFields.h"
#include "data/LittleEndian.h"
#include "support/FailingFileSystem.h"
#include "support/FileBytes.h"
#include "support/RecordingReporter.h"
#include "support/ScriptedInteraction.h"
#include "support/TempDir.h"

namespace odolux {
namespace {

namespace stdfs = std::filesystem;

class NamingGroupDialog : public CostGroupDialogs {
 public:
  bool EditGroup(CGruppen& group) override {
    group.name = "Maut";
    return true;
  }
};

// One program with a logbook of three trips, a second driver and the standard cost groups, on a
// file system that fails the write it is told to.
struct World {
  explicit World(bool taxMode) {
    env.configFolder = dir.File("cfg");
    env.dataHome = dir.File("home");
    env.computerName = "testpc";
    env.localeName = "de_DE.UTF-8";
    env.today = Date{15, 12, 2026};
    ctx = std::make_unique<ApplicationContext>(env, ui, fs);
    ctx->SetFileErrorReporter(&reporter);
    NewLogbookValues v;
    v.make = "VW";
    v.plate = "K-AB 1";
    v.owner = "Erika Muster";
    v.taxOfficeMode = taxMode;
    path = CreateLogbook(v, ctx->document, ctx->shell, ctx->files, ctx->options);
    EXPECT_FALSE(path.empty());
    ui.location = std::make_pair(Place{"Ring 1", "Köln"}, 10000);
    EnterTrips({"Bonn", "Aachen", "Bonn"});
    ui.editDriver = [](CFahrer& d) {
      d.name = "Max";
      return true;
    };
    ctx->document.drivers.NewDriver(ctx->files.LogbookFile, ui);
    ui.shown.clear();
    reporter.reports.clear();
  }

  void EnterTrips(std::vector<std::string> cities) {
    ui.enterTrip = [cities](TripEntryRequest& r) mutable {
      if (cities.empty()) return false;
      r.trip.destinationPlace = cities.front();
      r.trip.destinationStreet = "Markt 1";
      r.trip.distance = 100;
      r.trip.startDate = Date{2, 1, 2026};
      r.trip.purpose = "Kunde";
      cities.erase(cities.begin());
      return true;
    };
    ctx->Trips().NewTrips();
  }
  std::uint32_t TripId(int i) const { return ctx->document.ledger.At(i).id; }
  std::vector<std::uint32_t> TripRows() const {
    std::vector<std::uint32_t> rows;
    for (int i = 0; i < ctx->document.ledger.Count(); ++i) rows.push_back(TripId(i));
    return rows;
  }
  CostGroupCommands Groups() {
    return CostGroupCommands(ctx->files.LogbookFile, ctx->document.groups, ctx->Messages(),
                             groupDialog);
  }
  ReceiptCommands Receipts() {
    return ReceiptCommands(ctx->files.LogbookFile, ctx->document.receipts, ctx->document.groups,
                           ctx->Messages(), ctx->document.seals);
  }
  void NewReceipt(int amount, int repeatMonths) {
    Receipts().New(ctx->document.groups.Items().front().id, Date{3, 1, 2026}, false,
                   [&](CEreignis& r, bool, bool, HomeChargingChoice&) {
                     r.amountGross = amount;
                     r.repeatMonths = repeatMonths;
                     r.occurrences = repeatMonths > 0 ? 4 : 1;
                     return true;
                   });
  }
  // Opens the logbook again, as the next start would.
  void Reopen() {
    if (ctx->document.IsOpen()) ctx->document.Open(ctx->document.Path(), false);
  }

  // Every file of the program folder but the settings, by name relative to it; the folder hash
  // in generation names is replaced so that two worlds compare.
  std::map<std::string, std::vector<std::uint8_t>> Files() const {
    std::map<std::string, std::vector<std::uint8_t>> files;
    const std::string stem = GenerationStem(path);
    for (const auto& e : stdfs::recursive_directory_iterator(dir.File("home"))) {
      if (!e.is_regular_file() || e.path().extension() == ".ini") continue;
      std::string name = stdfs::relative(e.path(), dir.File("home")).string();
      if (auto at = name.find(stem); at != std::string::npos) name.replace(at, stem.size(), "GEN");
      files[name] = test::ReadFileBytes(e.path().string());
    }
    return files;
  }

  test::TempDir dir;
  ShellEnvironment env;
  test::ScriptedInteraction ui;
  test::FailingFileSystem fs;
  test::RecordingReporter reporter;
  NamingGroupDialog groupDialog;
  std::unique_ptr<ApplicationContext> ctx;
  std::string path;
};

// Sound: every run intact and readable, ids unique and below the header's next id.
::testing::AssertionResult Sound(const std::string& path) {
  CVarBase file;
  file.SetReadOnly(true);
  file.SetFileName(path);
  std::set<std::uint32_t> ids;
  std::uint32_t largest = 0;
  bool unique = true;
  ScanReport report;
  file.ForEachRecord(
      [&](const RecordRun& run) {
        unique = ids.insert(run.id).second && unique;
        largest = std::max(largest, run.id);
      },
      &report);
  if (!report.Complete()) return ::testing::AssertionFailure() << "damaged or unreadable blocks";
  if (!unique) return ::testing::AssertionFailure() << "an id is stored twice";
  auto bytes = test::ReadFileBytes(path);
  if (bytes.size() % 256 != 0) return ::testing::AssertionFailure() << "partial block";
  if (bytes.size() >= 256 && GetLE32(&bytes[4]) <= largest) {
    return ::testing::AssertionFailure() << "next id not above every id";
  }
  return ::testing::AssertionSuccess();
}

// What a logbook holds, for comparing two runs: every record but the learned destinations (a
// convenience the journal does not follow) by type and id, and the finished journal entries in
// order with their action, reason and changes.
std::vector<std::string> Holding(const std::string& path) {
  CVarBase file;
  file.SetReadOnly(true);
  file.SetFileName(path);
  std::map<std::pair<int, std::uint32_t>, std::string> records;
  std::map<std::uint32_t, std::string> entries;
  file.ForEachRecord(
      [&](const RecordRun& run) {
        if (run.type == RecordType::kJournalEntry) {
          CJournalEntry entry(file);
          run.LoadInto(entry);
          if (entry.state != JournalState::kDone) return;
          std::string text = entry.action + "|" + entry.reason;
          for (const JournalChange& c : entry.changes) {
            text += "|" + std::to_string(c.kind) + "," + std::to_string(c.id) + "," +
                    std::to_string(c.field) + "," + c.oldValue + ">" + c.newValue;
          }
          entries[run.id] = text;
          return;
        }
        std::unique_ptr<CVarData> record = MakeJournalledRecord(run.type, file);
        if (!record) {
          if (run.type != RecordType::kStandardTrip) records[{run.type, run.id}] = "?";
          return;
        }
        run.LoadInto(*record);
        std::string text;
        for (const std::string& f : FieldTexts(*record)) text += f + "|";
        records[{run.type, run.id}] = text;
      },
      nullptr, CVarBase::ScanIndex::kSkip);
  std::vector<std::string> holding;
  for (const auto& [key, text] : records) {
    holding.push_back(std::to_string(key.first) + "#" + std::to_string(key.second) + ":" + text);
  }
  for (const auto& [id, text] : entries) holding.push_back("journal:" + text);
  return holding;
}

// What a command guarantees when one of its writes fails.
enum class Guarantee {
  // The logbooks and other files hold exactly what they held before or after.
  Exact,
  // It makes independent copies: each file is exactly as before or as after.
  EachFileExact,
};

struct SweepCommand {
  const char* name;
  bool taxMode;
  std::function<void(World&)> run;
  Guarantee guarantee;
  // What the command needs beyond the common logbook, done before the files are taken.
  std::function<void(World&)> prepare = [](World&) {};
};

const std::vector<SweepCommand>& Commands() {
  auto editPurpose = [](World& w) {
    w.ui.enterTrip = [](TripEntryRequest& r) {
      r.trip.purpose = "Messe";
      return true;
    };
    w.ctx->Trips().EditTrip(w.TripId(1));
  };
  auto deleteSecondTrip = [](World& w) { w.ctx->Trips().DeleteTrips(w.TripRows(), {w.TripId(1)}); };
  static const std::vector<SweepCommand> commands = {
      {"NewTrip", false, [](World& w) { w.EnterTrips({"Köln"}); }, Guarantee::Exact},
      {"EditTripFree", false, editPurpose, Guarantee::Exact},
      {"EditTripTaxOffice", true, editPurpose, Guarantee::Exact},
      {"OdometerChainRepair", false,
       [](World& w) {
         w.ui.enterTrip = [](TripEntryRequest& r) {
           r.trip.distance = 250;
           return true;
         };
         w.ctx->Trips().EditTrip(w.TripId(0));
       },
       Guarantee::Exact},
      {"SymbolPropagation", false,
       [](World& w) {
         w.ui.enterTrip = [](TripEntryRequest& r) {
           r.trip.destinationSymbol = 7;
           return true;
         };
         w.ctx->Trips().EditTrip(w.TripId(0));  // to Bonn, as the third trip
       },
       Guarantee::Exact},
      {"StrikeTrips", true, deleteSecondTrip, Guarantee::Exact},
      {"InsertTrip", false,
       [](World& w) {
         w.ui.enterTrip = [](TripEntryRequest& r) {
           r.trip.destinationPlace = "Brühl";
           r.trip.distance = 120;
           return true;
         };
         w.ctx->Trips().InsertTrip(w.TripId(1));
       },
       Guarantee::Exact},
      {"DeleteTrip", false, deleteSecondTrip, Guarantee::Exact},
      {"NewReceipt", false, [](World& w) { w.NewReceipt(4500, 0); }, Guarantee::Exact},
      {"ReceiptRepetition", false,
       [](World& w) {
         w.Receipts().Edit(w.ctx->document.receipts.Items().front().id, false,
                           [](CEreignis& r, bool, bool, HomeChargingChoice&) {
                             r.repeatMonths = 3;
                             r.occurrences = 8;
                             return true;
                           });
       },
       Guarantee::Exact, [](World& w) { w.NewReceipt(12000, 1); }},
      {"DeleteReceipts", false,
       [](World& w) {
         std::vector<std::uint32_t> ids;
         for (const auto& r : w.ctx->document.receipts.Items()) ids.push_back(r.id);
         w.Receipts().Delete(ids);
       },
       Guarantee::Exact,
       [](World& w) {
         w.NewReceipt(4500, 0);
         w.NewReceipt(12000, 1);
       }},
      {"NewDriver", false,
       [](World& w) {
         w.ui.editDriver = [](CFahrer& d) {
           d.name = "Moritz";
           return true;
         };
         w.ctx->document.drivers.NewDriver(w.ctx->files.LogbookFile, w.ui);
       },
       Guarantee::Exact},
      {"EditDriver", false,
       [](World& w) {
         w.ui.editDriver = [](CFahrer& d) {
           d.name = "Maximilian";
           return true;
         };
         w.ctx->document.drivers.EditDriver(w.ctx->files.LogbookFile, w.ui,
                                            w.ctx->document.drivers.IdAt(1));
       },
       Guarantee::Exact},
      {"DeleteDriver", false,
       [](World& w) {
         w.ctx->document.drivers.DeleteDrivers(w.ctx->files.LogbookFile, w.ctx->options,
                                               w.ctx->Messages(),
                                               {w.ctx->document.drivers.IdAt(1)});
       },
       Guarantee::Exact},
      {"NewGroup", false, [](World& w) { w.Groups().New(); }, Guarantee::Exact},
      {"EditGroup", false,
       [](World& w) { w.Groups().Edit(w.ctx->document.groups.Items().back().id); },
       Guarantee::Exact},
      {"DeleteGroup", false,
       [](World& w) { w.Groups().Delete({w.ctx->document.groups.Items().back().id}); },
       Guarantee::Exact, [](World& w) { w.Groups().New(); }},
      {"SaveAs", false, [](World& w) { w.ctx->document.SaveAs(w.dir.File("home/daten/neu.km2")); },
       Guarantee::Exact},
      {"SaveCopy", false,
       [](World& w) { w.ctx->document.SaveCopy(w.dir.File("home/daten/kopie.km2")); },
       Guarantee::Exact},
      {"ExitBackup", false, [](World& w) { MakeExitBackup(w.ctx->shell, w.fs, &w.reporter); },
       Guarantee::EachFileExact},
      {"CreateFromSource", false,
       [](World& w) {
         NewLogbookValues v;
         v.make = "Opel";
         v.plate = "B 2";
         v.owner = "Max";
         v.sourceLogbook = w.path;
         CreateLogbook(v, w.ctx->document, w.ctx->shell, w.ctx->files, w.ctx->options);
       },
       Guarantee::Exact},
  };
  return commands;
}

struct Outcome {
  std::map<std::string, std::vector<std::uint8_t>> files;
  std::map<std::string, std::vector<std::string>> logbooks;  // what each .km2 file holds
  int writes = 0;
};

std::map<std::string, std::vector<std::string>> Logbooks(const World& w) {
  std::map<std::string, std::vector<std::string>> logbooks;
  for (const auto& [name, bytes] : w.Files()) {
    if (stdfs::path(name).extension() == ".km2")
      logbooks[name] = Holding(w.dir.File("home/" + name));
  }
  return logbooks;
}

// The command without any failure: its writes and the files it leaves.
const Outcome& Unfailed(const SweepCommand& command) {
  static std::map<std::string, Outcome> cache;
  auto it = cache.find(command.name);
  if (it != cache.end()) return it->second;
  World w(command.taxMode);
  command.prepare(w);
  int before = w.fs.writes();
  command.run(w);
  const int writes = w.fs.writes() - before;
  w.Reopen();
  Outcome o{w.Files(), Logbooks(w), writes};
  return cache.emplace(command.name, std::move(o)).first->second;
}

struct SweepCase {
  int command;
  int failingWrite;
  bool kill;  // every write from the failing one on fails, as if the program had died there
};

// The commands that write several records, all or nothing through their journal entry.
bool SeveralRecords(const SweepCommand& command) {
  static const std::set<std::string> names = {
      "NewTrip",           "EditTripFree", "EditTripTaxOffice", "OdometerChainRepair",
      "SymbolPropagation", "StrikeTrips",  "InsertTrip",        "DeleteTrip",
      "DeleteReceipts"};
  return names.count(command.name) > 0;
}

std::vector<SweepCase> AllCases() {
  std::vector<SweepCase> cases;
  for (int c = 0; c < static_cast<int>(Commands().size()); ++c) {
    int writes = Unfailed(Commands()[static_cast<std::size_t>(c)]).writes;
    for (int k = 0; k < writes; ++k) {
      cases.push_back({c, k, false});
      // Commands that write several records: a kill at each write, then the next start.
      if (SeveralRecords(Commands()[static_cast<std::size_t>(c)])) cases.push_back({c, k, true});
    }
  }
  return cases;
}

class FaultSweep : public ::testing::TestWithParam<SweepCase> {};

TEST_P(FaultSweep, EveryFailingWriteLeavesBeforeOrAfterAndTellsTheUser) {
  const SweepCommand& command = Commands()[static_cast<std::size_t>(GetParam().command)];
  const Outcome& after = Unfailed(command);
  World w(command.taxMode);
  command.prepare(w);
  w.ui.shown.clear();
  w.reporter.reports.clear();
  const auto before = w.Files();
  const auto logbooksBefore = Logbooks(w);
  ASSERT_NE(logbooksBefore, after.logbooks);
  if (GetParam().kill) {
    w.fs.KillAfter(GetParam().failingWrite);
  } else {
    w.fs.FailOneWriteAfter(GetParam().failingWrite);
  }
  command.run(w);
  w.fs.Revive();

  EXPECT_FALSE(w.reporter.reports.empty()) << "the user was not told";
  for (const auto& [name, bytes] : w.Files()) {
    if (stdfs::path(name).extension() == ".km2") {
      EXPECT_TRUE(Sound(w.dir.File("home/" + name))) << name;
    } else {
      ADD_FAILURE() << "left behind: " << name;
    }
  }
  w.Reopen();
  const auto now = w.Files();
  const auto logbooks = Logbooks(w);
  auto nonLogbooks = [](std::map<std::string, std::vector<std::uint8_t>> files) {
    std::erase_if(files, [](const auto& f) { return stdfs::path(f.first).extension() == ".km2"; });
    return files;
  };
  switch (command.guarantee) {
    case Guarantee::Exact:
      EXPECT_TRUE((logbooks == logbooksBefore && nonLogbooks(now) == nonLogbooks(before)) ||
                  (logbooks == after.logbooks && nonLogbooks(now) == nonLogbooks(after.files)))
          << "neither before nor after";
      break;
    case Guarantee::EachFileExact:
      for (const auto& [name, holding] : logbooks) {
        auto was = logbooksBefore.find(name), will = after.logbooks.find(name);
        EXPECT_TRUE((was != logbooksBefore.end() && was->second == holding) ||
                    (will != after.logbooks.end() && will->second == holding))
            << name << " is neither as before nor as after";
      }
      for (const auto& [name, bytes] : nonLogbooks(now)) {
        auto was = before.find(name), will = after.files.find(name);
        EXPECT_TRUE((was != before.end() && was->second == bytes) ||
                    (will != after.files.end() && will->second == bytes))
            << name << " is neither as before nor as after";
      }
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    CommandsTimesFailingWrite, FaultSweep, ::testing::ValuesIn(AllCases()),
    [](const ::testing::TestParamInfo<SweepCase>& info) {
      return std::string(Commands()[static_cast<std::size_t>(info.param.command)].name) +
             (info.param.kill ? "_killAtWrite" : "_write") +
             std::to_string(info.param.failingWrite);
    });

}  // namespace
}  // namespace odolux
