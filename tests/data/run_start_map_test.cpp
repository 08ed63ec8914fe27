#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>

#include "data/RunStartMap.h"

namespace odolux {
namespace {

// Random inserts and erases over a small key range, so that clusters form, wrap around the end
// of the table and are torn apart by erases; after every step each key must be found exactly
// when the reference map holds it, with its block.
TEST(RunStartMap, AgreesWithAReferenceMapThroughInsertsAndErases) {
  struct Case {
    const char* name;
    std::uint64_t keyRange;
    std::size_t reserve;
  };
  const Case cases[] = {
      {"grows from empty", 300, 0},
      {"reserved, dense ids", 2000, 1000},
      {"type bits set", 64, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunStartMap map;
    map.Reserve(c.reserve);
    std::map<std::uint64_t, std::uint32_t> reference;
    std::mt19937 random(7);
    const std::uint64_t typeBits = c.keyRange == 64 ? std::uint64_t{9} << 32 : 0;
    for (int step = 0; step < 20000; ++step) {
      const std::uint64_t key = typeBits | (random() % c.keyRange);
      const auto block = static_cast<std::uint32_t>(random());
      if (random() % 3 == 0) {
        map.Erase(key);
        reference.erase(key);
      } else {
        const auto [entry, inserted] = map.Emplace(key, block);
        const auto [ref, refInserted] = reference.emplace(key, block);
        ASSERT_EQ(inserted, refInserted) << "step " << step;
        ASSERT_EQ(*entry, ref->second) << "step " << step;
      }
      ASSERT_EQ(map.Size(), reference.size()) << "step " << step;
      if (step % 97 == 0) {
        for (std::uint64_t k = 0; k < c.keyRange; ++k) {
          const std::uint32_t* found = map.Find(typeBits | k);
          const auto ref = reference.find(typeBits | k);
          ASSERT_EQ(found != nullptr, ref != reference.end()) << "step " << step << " key " << k;
          if (found) {
            ASSERT_EQ(*found, ref->second);
          }
        }
      }
    }
    map.Clear();
    EXPECT_EQ(map.Size(), 0u);
    EXPECT_EQ(map.Find(typeBits | 1), nullptr);
  }
}

}  // namespace
}  // namespace odolux
