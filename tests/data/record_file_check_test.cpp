// The structural check refuses what is not a regular file at once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/RecordFileCheck.h"
#include "support/TempDir.h"

namespace odolux {
namespace {

// A directory, a FIFO, a character device and a missing path each give exactly one kNotAFile
// problem.
TEST(RecordFileCheck, RefusesFoldersPipesAndDevicesAtOnce) {
  test::TempDir dir;
  ASSERT_EQ(::mkfifo(dir.File("pipe").c_str(), 0600), 0);
  std::filesystem::create_directory(dir.File("folder"));
  for (const std::string& path :
       {dir.File("folder"), dir.File("pipe"), std::string("/dev/zero"), dir.File("missing.km2")}) {
    SCOPED_TRACE(path);
    auto result = CheckRecordFile(path);
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(result.problems[0].kind, RecordFileProblem::Kind::kNotAFile);
    // Using rfind with position 0 is a prefix test: the text must begin with the path and ": ".
    EXPECT_EQ(result.problems[0].Text().rfind(path + ": ", 0), 0u);
  }
}

}  // namespace
}  // namespace odolux
