// Two program copies in two real processes working on one logbook at the same time: trips
// entered in turn never overlap, and a reader never sees a record half written.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

#include "data/CFahrt.h"
#include "ledger/TripMessages.h"
#include "support/LogbookFixture.h"

namespace odolux {
namespace {

// Starts `body` in `count` child processes that begin together once all are forked; the exit
// codes of the children, in order.
std::vector<int> RunTogether(int count, const std::function<int(int)>& body) {
  int go[2];
  if (pipe(go) != 0) return {};
  std::vector<pid_t> children;
  for (int c = 0; c < count; ++c) {
    const pid_t pid = fork();
    if (pid == 0) {
      close(go[1]);
      char byte = 0;
      const bool started = read(go[0], &byte, 1) == 1;
      _exit(started ? body(c) : 99);
    }
    children.push_back(pid);
  }
  close(go[0]);
  const char bytes[8] = {};
  const bool released = write(go[1], bytes, static_cast<std::size_t>(count)) == count;
  close(go[1]);
  std::vector<int> codes;
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    codes.push_back(released && WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  }
  return codes;
}

class TwoCopies : public test::LogbookFixture {};

TEST_F(TwoCopies, TripsEnteredInTurnByTwoProcessesFormOneChainWithoutOverlap) {
  constexpr int kEach = 20;
  ASSERT_FALSE(Create(false).empty());
  Enter({{"Bonn", 300}});
  const std::string path = ctx.document.Path();
  const std::vector<int> codes = RunTogether(2, [&](int copy) {
    test::ScriptedInteraction copyUi;
    ApplicationContext copyCtx(Environment(), copyUi);
    if (!copyCtx.document.Open(path, false)) return 10;
    const std::string city = copy == 0 ? "Köln" : "Düsseldorf";
    for (int i = 0; i < kEach; ++i) {
      // The trip is typed once; when the other copy stored first, it comes back from the new
      // end and is entered again.
      bool typed = false;
      std::size_t seen = copyUi.shown.size();
      copyUi.enterTrip = [&](TripEntryRequest& r) {
        if (!typed) {
          typed = true;
          r.trip.destinationPlace = city;
          r.trip.distance = 10 * (copy + 1);
          return true;
        }
        bool overtaken = false;
        for (; seen < copyUi.shown.size(); ++seen)
          overtaken |= copyUi.shown[seen].id == msg::kChangedWhileEntering;
        return overtaken;
      };
      copyCtx.Trips().NewTrips();
    }
    // Being overtaken, or finding the other copy's trips before typing, is all a user hears.
    for (const auto& message : copyUi.shown)
      if (message.id != msg::kChangedWhileEntering && message.id != msg::kChangedElsewhere)
        return 100 + message.id % 100;
    return 0;
  });
  ASSERT_EQ(codes, (std::vector<int>{0, 0}));

  ASSERT_TRUE(ctx.document.Reload());
  const TripLedger& ledger = ctx.document.ledger;
  std::map<std::string, int> perCity;
  for (int i = 0; i < ledger.Count(); ++i) {
    ++perCity[ledger.At(i).destination.city];
    if (i > 0) EXPECT_EQ(ledger.At(i).startOdometer, ledger.At(i - 1).EndOdometer()) << i;
  }
  EXPECT_EQ(perCity["Köln"], kEach);
  EXPECT_EQ(perCity["Düsseldorf"], kEach);
  EXPECT_EQ(ledger.Count(), 1 + 2 * kEach);
}

// The writer appends and rewrites records of many blocks; the reader scans the file over and
// over. A scan that takes a record must find it whole: its note is the one its distance says.
TEST(TwoProcesses, AReaderNeverSeesARecordHalfWritten) {
  test::TempDir dir;
  const std::string path = dir.File("shared.km2");
  {
    CVarBase file;
    file.SetFileName(path);
    CFahrt first(file);
    ASSERT_TRUE(first.Append(true));
  }
  auto noteFor = [](int distance) {
    return std::string(static_cast<std::size_t>(200 + (distance * 131) % 3000),
                       static_cast<char>('a' + distance % 26));
  };
  const std::vector<int> codes = RunTogether(2, [&](int role) {
    CVarBase file;
    file.SetFileName(path);
    if (role == 0) {
      int failures = 0;
      for (int i = 1; i <= 400; ++i) {
        CFahrt trip(file);
        trip.distance = i;
        trip.note = noteFor(i);
        if (!trip.Append(true)) ++failures;
        if (i % 3 == 0) {  // grown and moved, or shrunk in place
          trip.distance = i + 1000;
          trip.note = noteFor(i + 1000);
          if (!trip.Update()) ++failures;
        }
      }
      return failures == 0 ? 0 : 1;
    }
    // The exit code names what was seen: 2 a torn record read on its own, 3 a torn record in a
    // whole-file scan, 4 a scan that reported damage.
    int code = 0;
    for (int scan = 0; scan < 200 && code == 0; ++scan) {
      CFahrt trip(file);
      while (trip.ReadNext()) {
        if (trip.Id() != 1 && trip.note != noteFor(trip.distance)) code = 2;
      }
      // The whole-file scan of opening a logbook: every record whole, and a record that moves
      // because it grew is not taken for damage.
      ScanReport report;
      file.ForEachRecord(
          [&](const RecordRun& run) {
            if (run.type != RecordType::kTrip) return;
            CFahrt seen(file);
            run.LoadInto(seen);
            if (seen.Id() != 1 && seen.note != noteFor(seen.distance)) code = 3;
          },
          &report);
      if (code == 0 && report.damagedBlocks > 0) code = 4;
    }
    return code;
  });
  EXPECT_EQ(codes, (std::vector<int>{0, 0}));

  CVarBase file;
  file.SetFileName(path);
  ScanReport report;
  int trips = 0;
  EXPECT_TRUE(file.ForEachRecord([&](const RecordRun&) { ++trips; }, &report));
  EXPECT_EQ(trips, 401);
}

}  // namespace
}  // namespace odolux
