// Several processes appending to one logbook at the same time.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include "data/CFahrt.h"
#include "support/TempDir.h"

namespace odolux {
namespace {

// Three forked processes each append 300 trips to the same file at once, and each process deletes
// its own every fiftieth trip. Afterwards, every surviving trip must have a distinct id and an
// intact note.
TEST(MultiProcess, ConcurrentAppendsGetDistinctIdsAndNothingIsLost) {
  test::TempDir dir;
  const std::string path = dir.File("shared.km2");
  constexpr int kProcesses = 3;
  constexpr int kEach = 300;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // The child reports through its exit status, because a gtest failure in a forked process is
    // not seen by the parent.
    if (pid == 0) {
      // Each child opens its own instance after fork, so the processes share only the file.
      CVarBase file;
      file.SetFileName(path);
      int failures = 0;
      for (int i = 0; i < kEach; ++i) {
        CFahrt trip(file);
        trip.driverId = p + 1;
        trip.distance = i;
        // Mix sizes so that runs of different lengths compete for the end of the file.
        trip.note.assign(static_cast<std::size_t>((i * 37) % 400), 'n');
        if (!trip.Append(true)) ++failures;
        if (i % 50 == 49) {  // deletions free runs the others may reuse
          trip.SetUsed(false);
          if (!trip.Update()) ++failures;
        }
      }
      // _exit ends the child without running exit handlers or static destructors copied from the
      // parent.
      _exit(failures == 0 ? 0 : 1);
    }
    children.push_back(pid);
  }
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }

  CVarBase file;
  file.SetFileName(path);
  std::set<std::uint32_t> ids;
  std::vector<int> perProcess(kProcesses, 0);
  CFahrt trip(file);
  while (trip.ReadNext()) {
    EXPECT_TRUE(ids.insert(trip.Id()).second) << "duplicate id " << trip.Id();
    ASSERT_GE(trip.driverId, 1);
    ++perProcess[static_cast<std::size_t>(trip.driverId - 1)];
    // distance was set to i, so the note length recomputed from it shows the payload survived.
    EXPECT_EQ(trip.note.size(), static_cast<std::size_t>((trip.distance * 37) % 400));
  }
  // 300 appended minus 6 deleted (i = 49, 99, ..., 299) leaves 294 per process.
  for (int p = 0; p < kProcesses; ++p) EXPECT_EQ(perProcess[p], kEach - kEach / 50);
  // Every id found by the scan must also be found by a lookup through the index.
  for (std::uint32_t id : ids) {
    CFahrt byId(file);
    ASSERT_TRUE(byId.ReadById(id));
  }
}

}  // namespace
}  // namespace odolux
