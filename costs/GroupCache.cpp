/*
 * Lookups and edits on the in-memory list of cost groups, each found by record id through IndexOf.
 */
#include "costs/GroupCache.h"

#include "common/TextSource.h"
#include "data/CGruppen.h"
#include "data/DataMessages.h"

namespace odolux {

const CGruppenItem& CGruppenCache::Get(std::uint32_t id) const {
  // A single static empty entry is returned for unknown ids, so callers always receive a usable
  // reference.
  static const CGruppenItem kEmpty;
  int i = IndexOf(id);
  return i < 0 ? kEmpty : m_items[static_cast<std::size_t>(i)];
}

int CGruppenCache::Add(const CGruppen& group) {
  m_items.push_back(ItemOf(group));
  return Count() - 1;
}

bool CGruppenCache::Update(const CGruppen& group) {
  int i = IndexOf(group.Id());
  if (i < 0) return false;
  m_items[static_cast<std::size_t>(i)] = ItemOf(group);
  return true;
}

std::uint32_t CGruppenCache::FuelGroupId(const TextSource& texts) const {
  for (const CGruppenItem& item : m_items) {
    // A group with standard index 0 takes precedence over any group that only matches by name.
    if (item.standardIndex == 0) return item.id;
  }
  const std::string fuelName = texts.Text(msg::kTextGroupFuel);
  // An empty fuel text yields 0 rather than matching a group with an empty name.
  if (fuelName.empty()) return 0;
  for (const CGruppenItem& item : m_items) {
    if (item.name == fuelName) return item.id;
  }
  return 0;
}

}  // namespace odolux
