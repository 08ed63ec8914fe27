/*
 * Tests CopyFileSafely, which copies through a record file system and reports SameFile, Copied,
 * TargetExists or Failed. The cases cover every way of naming the source again as the target, a
 * full copy across several buffers, the KeepExisting mode, and a file system made to fail at a
 * chosen write, at the sync or at the rename. In each failure the old target keeps its bytes and
 * no temporary file remains.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/FileCopy.h"
#include "support/FailingFileSystem.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace odolux::platform {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;
using test::WriteFileBytes;

std::vector<std::uint8_t> Bytes(std::size_t n, std::uint8_t seed) {
  std::vector<std::uint8_t> b(n);
  // The value seed + i × 7 wraps modulo 256, so neighbouring bytes differ and a truncated or
  // shifted copy never compares equal.
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(seed + i * 7);
  return b;
}

// Counts the entries of a folder, so the tests can show that no temporary file was left behind.
int FilesIn(const std::string& folder) {
  int n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++n;
  return n;
}

// Every way of naming the source again is refused, and the source keeps every byte.
TEST(FileCopy, TheSourceUnderAnotherNameIsRefusedAndKeptIntact) {
  struct Case {
    const char* name;
    std::string (*target)(const test::TempDir&);
  };
  const Case cases[] = {
      {"same path", [](const test::TempDir& d) { return d.File("a.km2"); }},
      {"relative path",
       [](const test::TempDir& d) {
         // A bare name only resolves to the source from inside the folder; the loop restores the
         // working directory after each case.
         fs::current_path(d.Path());
         return std::string("a.km2");
       }},
      {"dotted path", [](const test::TempDir& d) { return d.Path() + "/./sub/../a.km2"; }},
      {"symlink",
       [](const test::TempDir& d) {
         fs::create_symlink(d.File("a.km2"), d.File("link.km2"));
         return d.File("link.km2");
       }},
      {"hard link",
       [](const test::TempDir& d) {
         fs::create_hard_link(d.File("a.km2"), d.File("hard.km2"));
         return d.File("hard.km2");
       }},
  };
  const fs::path cwd = fs::current_path();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    fs::create_directory(dir.File("sub"));
    const auto content = Bytes(70000, 3);
    WriteFileBytes(dir.File("a.km2"), content);
    // The target is made after the source is written, because the link cases need an existing file
    // to link to.
    std::string target = c.target(dir);
    EXPECT_EQ(CopyFileSafely(SystemRecordFileSystem(), dir.File("a.km2"), target),
              CopyResult::SameFile);
    EXPECT_EQ(ReadFileBytes(dir.File("a.km2")), content);
    fs::current_path(cwd);
  }
}

TEST(FileCopy, CopiesCompletelyAndKeepExistingLeavesATargetAlone) {
  test::TempDir dir;
  const auto content = Bytes(200000, 1);  // several buffers
  WriteFileBytes(dir.File("src"), content);
  WriteFileBytes(dir.File("old"), Bytes(10, 9));
  auto& sys = SystemRecordFileSystem();
  EXPECT_EQ(CopyFileSafely(sys, dir.File("src"), dir.File("old")), CopyResult::Copied);
  EXPECT_EQ(ReadFileBytes(dir.File("old")), content);
  WriteFileBytes(dir.File("kept"), Bytes(10, 9));
  EXPECT_EQ(CopyFileSafely(sys, dir.File("src"), dir.File("kept"), CopyTarget::KeepExisting),
            CopyResult::TargetExists);
  EXPECT_EQ(ReadFileBytes(dir.File("kept")), Bytes(10, 9));
  EXPECT_EQ(CopyFileSafely(sys, dir.File("src"), dir.File("new"), CopyTarget::KeepExisting),
            CopyResult::Copied);
  EXPECT_EQ(ReadFileBytes(dir.File("new")), content);
  EXPECT_EQ(CopyFileSafely(sys, dir.File("nope"), dir.File("x")), CopyResult::Failed);
  EXPECT_FALSE(sys.Exists(dir.File("x")));
  // The four files are src, old, kept and new; the failed copy created neither x nor a temporary
  // file.
  EXPECT_EQ(FilesIn(dir.Path()), 4);  // no temporary file is left behind
}

// A copy that fails at any write, at the sync or at the rename leaves the old target as it was
// and no temporary file.
TEST(FileCopy, AFailedCopyLeavesTheOldTargetUntouched) {
  using Call = test::FailingFileSystem::Call;
  // Cases 0 to 3 make one write fail at a different point through FailOneWriteAfter, case 4 fails
  // the sync and case 5 the rename.
  for (int failing = 0; failing < 6; ++failing) {
    SCOPED_TRACE(failing);
    test::TempDir dir;
    WriteFileBytes(dir.File("src"), Bytes(200000, 1));
    const auto old = Bytes(5000, 42);
    WriteFileBytes(dir.File("dst"), old);
    test::FailingFileSystem failing_fs;
    if (failing < 4) failing_fs.FailOneWriteAfter(failing);
    if (failing == 4) failing_fs.Fail(Call::Sync);
    if (failing == 5) failing_fs.Fail(Call::Rename);
    EXPECT_EQ(CopyFileSafely(failing_fs, dir.File("src"), dir.File("dst")), CopyResult::Failed);
    EXPECT_EQ(ReadFileBytes(dir.File("dst")), old);
    // Only src and dst remain.
    EXPECT_EQ(FilesIn(dir.Path()), 2);
  }
}

}  // namespace
}  // namespace odolux::platform
