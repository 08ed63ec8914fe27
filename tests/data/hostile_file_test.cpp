// Damaged and hostile files: whatever the bytes say, loading ends, stays inside the file and
// the image, and never crashes.
#include <gtest/gtest.h>

#include <random>

#include "data/CEreignis.h"
#include "data/CFahrer.h"
#include "data/CFahrt.h"
#include "data/CGruppen.h"
#include "data/COptionItem.h"
#include "data/CStandardFahrt.h"
#include "data/OptionTable.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace odolux {
namespace {

std::vector<std::uint8_t> Block(std::uint8_t used, std::uint8_t index, std::uint8_t run,
                                std::uint8_t type, std::uint32_t owner, std::uint8_t fill) {
  std::vector<std::uint8_t> b(256, fill);
  b[0] = used;
  b[1] = index;
  b[2] = run;
  b[3] = type;
  b[4] = owner & 0xFF;
  b[5] = (owner >> 8) & 0xFF;
  b[6] = (owner >> 16) & 0xFF;
  b[7] = owner >> 24;
  return b;
}

template <class Record>
int IterateAndLookUp(CVarBase& file) {
  int seen = 0;
  Record r(file);
  while (r.ReadNext() && seen < 100000) ++seen;
  for (std::uint32_t id = 0; id < 40; ++id) {
    Record byId(file);
    byId.ReadById(id);
  }
  return seen;
}

int VisitEverything(CVarBase& file) {
  int n = IterateAndLookUp<CFahrt>(file) + IterateAndLookUp<CFahrer>(file) +
          IterateAndLookUp<CGruppen>(file) + IterateAndLookUp<CEreignis>(file) +
          IterateAndLookUp<CStandardFahrt>(file) + IterateAndLookUp<COptionItem>(file) +
          IterateAndLookUp<COptionImage>(file);
  COptionTable options(file);
  options.Load();
  options.GetMargins();
  return n;
}

TEST(HostileFiles, ImpossibleFramesEndTheIterationInsteadOfHanging) {
  test::TempDir dir;
  std::vector<std::uint8_t> bytes = Block(1, 0, 0, 0, 5, 0);  // header
  auto append = [&](const std::vector<std::uint8_t>& b) {
    bytes.insert(bytes.end(), b.begin(), b.end());
  };
  append(Block(1, 0, 0, 16, 1, 0xAB));     // a trip whose run length is 0: damaged, passed over
  append(Block(1, 0, 1, 16, 2, 0xFF));     // a trip made of 0xFF: texts without terminator
  append(Block(1, 0, 255, 16, 3, 0x7F));   // a run that passes the end of the file
  bytes.resize(bytes.size() + 100, 0x41);  // and a partial last block
  test::WriteFileBytes(dir.File("bad.km2"), bytes);

  CVarBase file;
  file.SetFileName(dir.File("bad.km2"));
  CFahrt trip(file);
  int n = 0;
  while (trip.ReadNext()) ++n;
  EXPECT_EQ(n, 1);
  trip.ReadById(3);  // a run past the end: may fail, must stay inside the file
  CFahrt second(file);
  ASSERT_TRUE(second.ReadById(2));
  EXPECT_EQ(second.entryDate, Date{});  // 0xFFFFFFFF is no date
  EXPECT_EQ(second.note.size(), 240u);  // the unterminated text ends where the image ends
  EXPECT_EQ(second.startTime, (Time{0, 0}));
  VisitEverything(file);
  EXPECT_FALSE(file.IsOpen());
}

TEST(HostileFiles, ARunWithOversizedBlobOrTextStaysWithinTheImage) {
  test::TempDir dir;
  std::vector<std::uint8_t> bytes = Block(1, 0, 0, 0, 9, 0);
  for (int k = 0; k < 250; ++k) {  // the longest run a frame can claim, all 0x7F payload
    auto b = Block(1, static_cast<std::uint8_t>(k), 250, 13, 1, 0x7F);
    bytes.insert(bytes.end(), b.begin(), b.end());
  }
  test::WriteFileBytes(dir.File("blob.km2"), bytes);
  CVarBase file;
  file.SetFileName(dir.File("blob.km2"));
  COptionImage photo(file);
  ASSERT_TRUE(photo.ReadNext());
  EXPECT_TRUE(photo.bytes.empty());  // a blob length of 0x7F7F7F7F yields an empty blob
  photo.EndIteration();
  COptionTable options(file);
  options.Load();
  EXPECT_TRUE(options.Photo().empty());
}

TEST(HostileFiles, RandomBytesNeverCrashOrHang) {
  std::mt19937 rng(20261215);
  test::TempDir dir;
  for (int round = 0; round < 150; ++round) {
    std::size_t blocks = 1 + rng() % 40;
    std::vector<std::uint8_t> bytes(blocks * 256 + rng() % 256);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
    // Make many frames plausible so the loaders really run.
    for (std::size_t k = 0; k < blocks; ++k) {
      if (rng() % 3 == 0) continue;
      bytes[k * 256] = static_cast<std::uint8_t>(rng() % 3);
      bytes[k * 256 + 1] = static_cast<std::uint8_t>(rng() % 4);
      bytes[k * 256 + 2] = static_cast<std::uint8_t>(rng() % 5);
      bytes[k * 256 + 3] = static_cast<std::uint8_t>(12 + rng() % 7);
      bytes[k * 256 + 4] = static_cast<std::uint8_t>(rng() % 40);
      bytes[k * 256 + 5] = bytes[k * 256 + 6] = bytes[k * 256 + 7] = 0;
    }
    std::string path = dir.File("r" + std::to_string(round) + ".km2");
    test::WriteFileBytes(path, bytes);
    CVarBase file;
    file.SetFileName(path);
    VisitEverything(file);
    EXPECT_FALSE(file.IsOpen());
    // Writing into a damaged file still works and reads back.
    COptionItem item(file);
    item.key = 3;
    item.value = "EUR";
    if (item.Append(true)) {
      COptionItem back(file);
      ASSERT_TRUE(back.ReadById(item.Id())) << round;
      EXPECT_EQ(back.value, "EUR");
    }
  }
}

}  // namespace
}  // namespace odolux
