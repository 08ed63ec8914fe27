#pragma once
// Where the run of each record starts, by (type, id) key: one flat table with linear probing,
// so indexing a file of 100,000 records makes no allocation per record.
#include <cstdint>
#include <vector>

namespace odolux {

class RunStartMap {
 public:
  // Forgets every key.
  void Clear();
  // Room for `count` keys without growing.
  void Reserve(std::size_t count);
  std::size_t Size() const { return m_size; }

  // The start block of the key, nullptr when it has none.
  std::uint32_t* Find(std::uint64_t key);
  // Enters the key with `first` unless it is present; returns its entry and whether it is new.
  std::pair<std::uint32_t*, bool> Emplace(std::uint64_t key, std::uint32_t first);
  void Erase(std::uint64_t key);

 private:
  static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};  // never a (type, id) key
  struct Slot {
    std::uint64_t key = kEmpty;
    std::uint32_t first = 0;
  };
  std::size_t Home(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> m_shift);
  }
  std::size_t Next(std::size_t slot) const { return (slot + 1) & (m_slots.size() - 1); }
  void Rehash(std::size_t slotCount);

  std::vector<Slot> m_slots;  // a power of two, at most half full
  std::size_t m_size = 0;
  int m_shift = 64;
};

}  // namespace odolux
