#include "data/RunStartMap.h"

#include <utility>

namespace odolux {

void RunStartMap::Clear() {
  // The table keeps its size: the next index of the same file fills it again.
  if (m_size > 0) m_slots.assign(m_slots.size(), Slot{});
  m_size = 0;
}

void RunStartMap::Reserve(std::size_t count) {
  std::size_t slots = 16;
  while (slots < 2 * count) slots *= 2;
  if (slots > m_slots.size()) Rehash(slots);
}

void RunStartMap::Rehash(std::size_t slotCount) {
  std::vector<Slot> old = std::move(m_slots);
  m_slots.assign(slotCount, Slot{});
  m_shift = 64;
  for (std::size_t n = slotCount; n > 1; n /= 2) --m_shift;
  m_size = 0;
  for (const Slot& s : old) {
    if (s.key != kEmpty) Emplace(s.key, s.first);
  }
}

std::uint32_t* RunStartMap::Find(std::uint64_t key) {
  if (m_slots.empty()) return nullptr;
  for (std::size_t i = Home(key);; i = Next(i)) {
    if (m_slots[i].key == key) return &m_slots[i].first;
    if (m_slots[i].key == kEmpty) return nullptr;
  }
}

std::pair<std::uint32_t*, bool> RunStartMap::Emplace(std::uint64_t key, std::uint32_t first) {
  if (2 * (m_size + 1) > m_slots.size()) Rehash(m_slots.empty() ? 16 : 2 * m_slots.size());
  std::size_t i = Home(key);
  for (; m_slots[i].key != kEmpty; i = Next(i)) {
    if (m_slots[i].key == key) return {&m_slots[i].first, false};
  }
  m_slots[i] = Slot{key, first};
  ++m_size;
  return {&m_slots[i].first, true};
}

void RunStartMap::Erase(std::uint64_t key) {
  if (m_slots.empty()) return;
  std::size_t hole = Home(key);
  while (m_slots[hole].key != key) {
    if (m_slots[hole].key == kEmpty) return;
    hole = Next(hole);
  }
  // Moves back every later key of the cluster that may not stand behind the hole, so that no
  // search stops early at the freed slot.
  for (std::size_t i = Next(hole); m_slots[i].key != kEmpty; i = Next(i)) {
    const std::size_t home = Home(m_slots[i].key);
    const std::size_t mask = m_slots.size() - 1;
    // The key at i may fill the hole when its home does not lie cyclically in (hole, i].
    if (((i - home) & mask) >= ((i - hole) & mask)) {
      m_slots[hole] = m_slots[i];
      hole = i;
    }
  }
  m_slots[hole] = Slot{};
  --m_size;
}

}  // namespace odolux
