// The generator's check reads large files piece by piece.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace odolux {
namespace {

// A sparse 512 MB file is checked under a 300 MB address-space limit: the check streams it.
TEST(FileCheck, ChecksAFileLargerThanItsMemoryLimit) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the memory limit allows";
#endif
  test::TempDir dir;
  const std::string path = dir.File("big.km2");
  {
    std::ofstream out(path, std::ios::binary);
    const char header[8] = {1, 0, 0, 0, 1, 0, 0, 0};
    out.write(header, sizeof header);
  }
  std::filesystem::resize_file(path, 512ull << 20);
  const std::string gen = std::string(ODOLUX_BIN_DIR) + "/odolux-gen";
  const std::string command =
      "ulimit -v 300000; '" + gen + "' --check '" + path + "' > '" + dir.File("out") + "'";
  EXPECT_EQ(std::system(command.c_str()), 0);  // all free blocks: sound
  std::ifstream out(dir.File("out"));
  std::string report((std::istreambuf_iterator<char>(out)), {});
  EXPECT_NE(report.find("sound"), std::string::npos) << report;
}

}  // namespace
}  // namespace odolux
