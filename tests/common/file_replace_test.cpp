#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "common/FileReplace.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace odolux {
namespace {

int FilesIn(const std::string& folder) {
  int n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
  return n;
}

std::string ReadText(const std::string& path) {
  const auto bytes = test::ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// Text written in pieces, across several large writes, arrives whole and in order, and the
// old content stays until Commit.
TEST(TextFileReplacement, PiecesAcrossSeveralWritesArriveWholeAndReplaceOnlyOnCommit) {
  test::TempDir dir;
  const std::string path = dir.File("out.csv");
  test::WriteFileBytes(path, {'o', 'l', 'd'});
  std::string expected;
  {
    TextFileReplacement file(path);
    for (int line = 0; line < 150000; ++line) {
      const std::string text =
          std::to_string(line) + ";\"Ort " + std::to_string(line * 7) + "\"\r\n";
      expected += text;
      file.Buffer() += text;
      file.WriteIfFull();
    }
    ASSERT_GT(expected.size(), 2 * TextFileReplacement::kWriteSize);
    EXPECT_EQ(ReadText(path), "old");
    ASSERT_TRUE(file.Commit());
  }
  EXPECT_EQ(ReadText(path), expected);
  EXPECT_EQ(FilesIn(dir.Path()), 1);
}

// A file that cannot be written reports the system's reason, leaves an existing target as it
// was and no temporary file behind, whether it was given whole or in pieces.
TEST(TextFileReplacement, AFailedReplacementReportsWhyAndLeavesNothing) {
  test::TempDir dir;
  std::filesystem::create_directory(dir.File("folder"));
  const std::string intoMissing = dir.File("missing/out.csv");
  const std::string ontoFolder = dir.File("folder");
  for (const std::string& path : {intoMissing, ontoFolder}) {
    SCOPED_TRACE(path);
    std::string error;
    EXPECT_FALSE(ReplaceFileContent(path, "abc", &error));
    EXPECT_FALSE(error.empty());
    TextFileReplacement file(path);
    file.Buffer() += "abc";
    error.clear();
    EXPECT_FALSE(file.Commit(&error));
    EXPECT_FALSE(error.empty());
  }
  EXPECT_TRUE(std::filesystem::is_directory(ontoFolder));
  EXPECT_EQ(FilesIn(dir.Path()), 1);
}

// A replaced file gets the permissions the user's umask gives every new file: a user who keeps
// their files private does not find an export or a backup readable by everyone.
TEST(TextFileReplacement, TheReplacedFileFollowsTheUmask) {
  test::TempDir dir;
  for (const mode_t mask : {mode_t{022}, mode_t{077}}) {
    const mode_t before = ::umask(mask);
    const std::string path = dir.File("out" + std::to_string(mask) + ".csv");
    const bool written = ReplaceFileContent(path, "abc");
    ::umask(before);
    ASSERT_TRUE(written);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644 & ~mask) << mask;
  }
}

}  // namespace
}  // namespace odolux
