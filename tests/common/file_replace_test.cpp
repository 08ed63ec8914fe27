#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <ios>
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

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 0777;
}

// A file written over an existing one keeps that file's permissions, whatever the umask says:
// a private export stays private, a shared one stays shared. Whole and in pieces alike.
TEST(TextFileReplacement, AReplacedFileKeepsItsPermissions) {
  test::TempDir dir;
  const mode_t before = ::umask(022);
  for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0664}, mode_t{0400}}) {
    for (const bool inPieces : {false, true}) {
      const std::string path = dir.File("kept" + std::to_string(mode) + (inPieces ? "p" : "w"));
      test::WriteFileBytes(path, {'o', 'l', 'd'});
      ASSERT_EQ(::chmod(path.c_str(), mode), 0);
      if (inPieces) {
        TextFileReplacement file(path);
        file.Buffer() += "new";
        ASSERT_TRUE(file.Commit());
      } else {
        ASSERT_TRUE(ReplaceFileContent(path, "new"));
      }
      EXPECT_EQ(ReadText(path), "new");
      EXPECT_EQ(ModeOf(path), mode) << std::oct << mode;
    }
  }
  ::umask(before);
}

// A symbolic link is followed: the file it names gets the new content (and keeps its
// permissions), the link stays a link. Absolute, relative, chained and dangling links.
TEST(TextFileReplacement, ALinkIsFollowedAndStaysALink) {
  test::TempDir dir;
  namespace fs = std::filesystem;
  fs::create_directory(dir.File("real"));
  const std::string target = dir.File("real/bericht.pdf");
  struct Case {
    const char* name;
    std::string link;
    std::string pointsTo;  // as written into the link
  } cases[] = {
      {"absolute", dir.File("absolut.pdf"), target},
      {"relative", dir.File("relativ.pdf"), "real/bericht.pdf"},
      {"chained", dir.File("kette.pdf"), "absolut.pdf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteFileBytes(target, {'o', 'l', 'd'});
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    if (!fs::is_symlink(c.link)) fs::create_symlink(c.pointsTo, c.link);
    ASSERT_TRUE(ReplaceFileContent(c.link, std::string("new ") + c.name));
    EXPECT_TRUE(fs::is_symlink(c.link));
    EXPECT_EQ(fs::read_symlink(c.link).string(), c.pointsTo);
    EXPECT_EQ(ReadText(target), std::string("new ") + c.name);
    EXPECT_EQ(ModeOf(target), 0600u);
    EXPECT_EQ(FilesIn(dir.File("real")), 1) << "no temporary file left beside the target";
  }
  // A link to a file that does not exist yet creates that file.
  fs::create_symlink("real/neu.csv", dir.File("neu.csv"));
  ASSERT_TRUE(ReplaceFileContent(dir.File("neu.csv"), "first"));
  EXPECT_TRUE(fs::is_symlink(dir.File("neu.csv")));
  EXPECT_EQ(ReadText(dir.File("real/neu.csv")), "first");
  // A loop of links cannot be followed: the write fails and nothing changes.
  fs::create_symlink("schleife2", dir.File("schleife1"));
  fs::create_symlink("schleife1", dir.File("schleife2"));
  std::string error;
  EXPECT_FALSE(ReplaceFileContent(dir.File("schleife1"), "x", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(fs::is_symlink(dir.File("schleife1")));
}

}  // namespace
}  // namespace odolux
