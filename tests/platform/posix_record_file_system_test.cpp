/*
 * Tests the POSIX record file system from SystemRecordFileSystem on files in a temporary folder.
 * Open creates a file without truncating it. ReadAt returns short counts at the end of a file, and
 * FileSize gives -1 for a missing file. Byte-range locks conflict between separate opens of one
 * file even inside one process. Read-only opens never create a file, take shared locks and refuse
 * writes, and a failed call leaves the system's error text.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/RecordFileSystem.h"
#include "support/TempDir.h"

namespace odolux::platform {
namespace {

TEST(PosixRecordFileSystem, OpenCreatesWithoutTruncating) {
  test::TempDir dir;
  auto& fs = SystemRecordFileSystem();
  std::string path = dir.File("a.km2");
  auto h = fs.Open(path);
  ASSERT_NE(h, RecordFileSystem::kInvalid);
  ASSERT_TRUE(fs.WriteAt(h, 0, "abcdef", 6));
  ASSERT_TRUE(fs.Close(h));
  h = fs.Open(path);
  std::uint64_t size = 0;
  ASSERT_TRUE(fs.Size(h, &size));
  EXPECT_EQ(size, 6u);
  char buf[16] = {};
  std::size_t got = 0;
  // Asking for 16 bytes at offset 2 of a 6-byte file succeeds with got = 4, a short read and not a
  // failure.
  ASSERT_TRUE(fs.ReadAt(h, 2, buf, sizeof buf, &got));
  EXPECT_EQ(got, 4u);
  EXPECT_EQ(std::string(buf, got), "cdef");
  fs.Close(h);
  EXPECT_EQ(fs.FileSize(path), 6);
  EXPECT_EQ(fs.FileSize(dir.File("missing")), -1);
}

// Plain POSIX fcntl record locks belong to the process, and closing any descriptor of the file
// drops all of them. These checks need locks tied to each open.
TEST(PosixRecordFileSystem, LocksBelongToTheOpenFileNotTheProcess) {
  test::TempDir dir;
  auto& fs = SystemRecordFileSystem();
  std::string path = dir.File("a.km2");
  auto a = fs.Open(path);
  auto b = fs.Open(path);
  ASSERT_EQ(fs.TryLock(a, 0, 256), RecordFileSystem::LockResult::Locked);
  EXPECT_EQ(fs.TryLock(b, 0, 256), RecordFileSystem::LockResult::Busy);
  // The ranges 0 to 255 and 256 to 511 do not overlap, so b gets the second range while a holds
  // the first.
  EXPECT_EQ(fs.TryLock(b, 256, 256), RecordFileSystem::LockResult::Locked);
  // Closing an unrelated descriptor of the same file must not drop a's lock.
  auto c = fs.Open(path);
  fs.Close(c);
  EXPECT_EQ(fs.TryLock(b, 0, 256), RecordFileSystem::LockResult::Busy);
  ASSERT_TRUE(fs.Unlock(a, 0, 256));
  EXPECT_EQ(fs.TryLock(b, 0, 256), RecordFileSystem::LockResult::Locked);
  fs.Close(a);
  fs.Close(b);
}

TEST(PosixRecordFileSystem, ReadOnlyOpenNeverCreatesAndTakesSharedLocks) {
  test::TempDir dir;
  auto& fs = SystemRecordFileSystem();
  EXPECT_EQ(fs.OpenReadOnly(dir.File("missing")), RecordFileSystem::kInvalid);
  EXPECT_FALSE(fs.Exists(dir.File("missing")));
  auto w = fs.Open(dir.File("a"));
  auto r1 = fs.OpenReadOnly(dir.File("a"));
  auto r2 = fs.OpenReadOnly(dir.File("a"));
  EXPECT_EQ(fs.TryLockShared(r1, 0, 256), RecordFileSystem::LockResult::Locked);
  EXPECT_EQ(fs.TryLockShared(r2, 0, 256), RecordFileSystem::LockResult::Locked);
  // Two shared locks are held on the range, so an exclusive lock on it is refused.
  EXPECT_EQ(fs.TryLock(w, 0, 256), RecordFileSystem::LockResult::Busy);
  EXPECT_FALSE(fs.WriteAt(r1, 0, "x", 1));
  fs.Close(r1);
  fs.Close(r2);
  fs.Close(w);
  EXPECT_EQ(fs.Open(dir.File("no/such/folder/f")), RecordFileSystem::kInvalid);
  // A missing parent folder makes Open fail, and the text of the system's error is kept for
  // LastErrorText.
  EXPECT_NE(fs.LastErrorText().find("No such file"), std::string::npos);
}

}  // namespace
}  // namespace odolux::platform
