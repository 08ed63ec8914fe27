// A record that grows moves to a fresh run and frees its old one. Both writes happen while the
// header is held, so that a reader locking the whole file (the fleet overview) never finds the
// record twice or not at all.
#include <gtest/gtest.h>

#include <vector>

#include "data/CFahrt.h"
#include "support/FailingFileSystem.h"
#include "support/TempDir.h"

namespace odolux {
namespace {

// Notes for every block write whether another copy could take a shared lock on the header.
class HeaderWatch : public test::FailingFileSystem {
 public:
  explicit HeaderWatch(std::string path) : m_path(std::move(path)) {}
  bool WriteAt(Handle h, std::uint64_t offset, const void* b, std::size_t l) override {
    if (watching && offset >= 256) {
      auto& real = platform::SystemRecordFileSystem();
      const Handle other = real.OpenReadOnly(m_path);
      headerHeld.push_back(real.ProbeLock(other, 0, 256) == LockResult::Busy);
      real.Close(other);
    }
    return FailingFileSystem::WriteAt(h, offset, b, l);
  }
  bool watching = false;
  std::vector<bool> headerHeld;

 private:
  std::string m_path;
};

TEST(RecordMove, AGrowingRecordMovesWhileTheHeaderIsHeld) {
  test::TempDir dir;
  const std::string path = dir.File("move.km2");
  HeaderWatch fs(path);
  CVarBase file(fs);
  file.SetFileName(path);
  CFahrt trip(file), after(file);
  trip.note = "kurz";
  ASSERT_TRUE(trip.Append(true));
  ASSERT_TRUE(after.Append(true));  // the record cannot grow in place
  const std::uint32_t oldFirst = trip.FirstBlock();

  fs.watching = true;
  trip.note.assign(1000, 'n');
  ASSERT_TRUE(trip.Update());
  EXPECT_NE(trip.FirstBlock(), oldFirst);
  // The new run, then the old one freed: both under the header.
  EXPECT_EQ(fs.headerHeld, (std::vector<bool>{true, true}));

  CFahrt read(file);
  int found = 0;
  while (read.ReadNext()) found += read.Id() == trip.Id();
  EXPECT_EQ(found, 1);
}

}  // namespace
}  // namespace odolux
