// Two program copies (processes) enter and edit trips and add reminders in one logbook of a
// shared folder while a third looks at the folder's overview again and again: no overview ever
// sees a record twice or a damaged file, none loses a trip once seen, and in the end every trip
// and reminder of both copies is in the file exactly once. While the copies have the logbook
// open, the overview says so.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <set>

#include "app/FleetOverview.h"
#include "app/FleetTable.h"
#include "costs/Reminders.h"
#include "data/CFahrt.h"
#include "data/RecordFileCheck.h"
#include "support/LogbookFixture.h"

namespace odolux {
namespace {

constexpr int kCopies = 2;
constexpr int kTripsEach = 60;

class FleetMultiProcessTest : public test::LogbookFixture {};

// One program copy: opens the logbook, tells the parent, enters trips (every fifth time it makes
// the trip before longer, so that its record moves, and adds a reminder), tells the parent, and
// keeps the logbook open until the parent lets it go.
[[noreturn]] void RunCopy(int copy, const std::string& path, const test::TempDir& dir, int ready,
                          int finished, int release) {
  ShellEnvironment env;
  env.configFolder = dir.File("cfg-" + std::to_string(copy));
  env.dataHome = dir.File("home-" + std::to_string(copy));
  env.computerName = "pc" + std::to_string(copy);
  env.localeName = "de_DE.UTF-8";
  env.today = Date{15, 12, 2026};
  test::ScriptedInteraction ui;  // "the logbook was changed elsewhere": OK, reload
  ApplicationContext ctx(env, ui);
  int failures = ctx.document.Open(path, false) ? 0 : 100;
  char byte = 1;
  if (write(ready, &byte, 1) != 1) _exit(3);
  for (int i = 0; i < kTripsEach && failures < 100; ++i) {
    bool stored = false;
    for (int attempt = 0; attempt < 20 && !stored; ++attempt) {
      bool asked = false;
      ui.enterTrip = [&](TripEntryRequest& r) {
        if (asked) return false;
        asked = true;
        r.trip.destinationPlace = "Ort " + std::to_string(copy) + "-" + std::to_string(i);
        r.trip.distance = 10 + i;
        r.trip.startDate = Date{14, 12, 2026};
        r.trip.purpose = "Kopie " + std::to_string(copy);
        return true;
      };
      stored = !ctx.Trips().NewTrips().added.empty();
    }
    if (!stored) ++failures;
    if (i % 5 == 4) {
      const std::uint32_t last = ctx.document.ledger.LastActiveId();
      ui.enterTrip = [&](TripEntryRequest& r) {
        r.trip.note.assign(200 + static_cast<std::size_t>(i) * 20, 'n');
        return true;
      };
      ctx.Trips().EditTrip(last);
      ReminderFields service;
      service.kind = static_cast<int>(ReminderKind::kService);
      service.text = "Kopie " + std::to_string(copy);
      service.dueOdometer = 500000 + i;
      if (AddReminder(ctx.files.LogbookFile, service) == 0) ++failures;
    }
  }
  if (write(finished, &byte, 1) != 1) _exit(3);
  if (read(release, &byte, 1) != 1) _exit(3);
  _exit(failures == 0 ? 0 : 1);
}

TEST_F(FleetMultiProcessTest, OverviewTripsAndRemindersNeverLoseOrDoubleAnEntry) {
  const std::string shared = Create(false, "K-SH 1");
  Enter({{"Bonn", 100, Date{1, 12, 2026}}});
  Create(true, "K-TX 2");
  Enter({{"Köln", 100, Date{1, 12, 2026}}});
  ASSERT_TRUE(ctx.document.Open(ctx.document.Path(), false));  // the other one stays open here

  int ready[2], finished[2], release[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(finished), 0);
  ASSERT_EQ(pipe(release), 0);
  std::vector<pid_t> copies;
  for (int c = 0; c < kCopies; ++c) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) RunCopy(c, shared, dir, ready[1], finished[1], release[0]);
    copies.push_back(pid);
  }
  char byte = 0;
  for (int c = 0; c < kCopies; ++c) ASSERT_EQ(read(ready[0], &byte, 1), 1);

  FleetRequest request;
  request.folder = ctx.shell.paths.DataFolder();
  request.today = Date{15, 12, 2026};
  request.thisProgramLogbook = ctx.document.Path();
  auto sharedRow = [&](const FleetOverview& o) -> const FleetRow* {
    for (const FleetRow& row : o.rows)
      if (row.path == shared) return &row;
    return nullptr;
  };
  const FleetOverview first = BuildFleetOverview(request, ctx.shell);
  ASSERT_NE(sharedRow(first), nullptr);
  EXPECT_EQ(sharedRow(first)->presence, FleetPresence::kOtherProgram);

  int done = 0, looks = 0, seen = sharedRow(first)->summary.activeTrips;
  std::vector<std::string> faults;
  while (done < kCopies) {
    const FleetOverview o = BuildFleetOverview(request, ctx.shell);
    ++looks;
    const FleetRow* row = sharedRow(o);
    if (!row || row->summary.state != FleetState::kOk) {
      faults.push_back("look " + std::to_string(looks) + ": " +
                       (row ? FleetStateName(row->summary.state) + " " + row->summary.error
                            : std::string("missing")));
    } else {
      if (row->summary.activeTrips < seen || row->summary.activeTrips > 1 + kCopies * kTripsEach)
        faults.push_back("look " + std::to_string(looks) + ": " +
                         std::to_string(row->summary.activeTrips) + " trips after " +
                         std::to_string(seen));
      // The trips may draw remarks of the check (two copies entering at the same moment can
      // start at the same reading); the file's structure never does.
      for (const std::string& kind : row->summary.findingKinds)
        if (kind == "structure") faults.push_back("look " + std::to_string(looks) + ": " + kind);
      seen = row->summary.activeTrips;
    }
    // A copy that has finished says so; the others are still writing.
    fd_set set;
    FD_ZERO(&set);
    FD_SET(finished[0], &set);
    timeval now{0, 0};
    if (select(finished[0] + 1, &set, nullptr, nullptr, &now) > 0 &&
        read(finished[0], &byte, 1) == 1)
      ++done;
  }
  EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
  EXPECT_GT(looks, 1);
  const FleetOverview last = BuildFleetOverview(request, ctx.shell);
  EXPECT_EQ(sharedRow(last)->summary.activeTrips, 1 + kCopies * kTripsEach);
  EXPECT_EQ(sharedRow(last)->presence, FleetPresence::kOtherProgram);

  for (int c = 0; c < kCopies; ++c) ASSERT_EQ(write(release[1], &byte, 1), 1);
  for (pid_t pid : copies) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(sharedRow(BuildFleetOverview(request, ctx.shell))->presence, FleetPresence::kNone);

  // Every trip of each copy is in the file once, and the file is sound.
  EXPECT_TRUE(CheckRecordFile(shared).problems.empty());
  CVarBase file;
  file.SetReadOnly(true);
  file.SetFileName(shared);
  std::map<std::string, int> perCopy;
  std::set<std::string> places;
  CFahrt trip(file);
  while (trip.ReadNext()) {
    ++perCopy[trip.purpose];
    places.insert(trip.destinationPlace);
  }
  for (int c = 0; c < kCopies; ++c) EXPECT_EQ(perCopy["Kopie " + std::to_string(c)], kTripsEach);
  EXPECT_EQ(places.size(), 1u + kCopies * kTripsEach);
  std::map<std::string, int> reminders;
  for (const ReminderItem& r : LoadReminders(file)) ++reminders[r.text];
  for (int c = 0; c < kCopies; ++c)
    EXPECT_EQ(reminders["Kopie " + std::to_string(c)], kTripsEach / 5);
}

}  // namespace
}  // namespace odolux
