#include "costs/GroupCache.h"

#include "common/TextSource.h"
#include "data/CGruppen.h"
#include "data/DataMessages.h"

namespace odolux {

CGruppenItem CGruppenItem::From(const CGruppen& g) {
  CGruppenItem item;
  item.id = g.Id();
  item.fuelGroup = g.fuelGroup == 1;
  item.symbol = g.symbol;
  item.vatRate = g.vatRate;
  item.name = g.name;
  item.taxDeductible = g.taxDeductible;
  item.fixedCosts = g.fixedCosts;
  item.standardNote = g.standardNote;
  item.standardIndex = g.standardIndex;
  return item;
}

void CGruppenItem::CopyTo(CGruppen& g) const {
  g.fuelGroup = fuelGroup ? 1 : 0;
  g.symbol = symbol;
  g.vatRate = vatRate;
  g.name = name;
  g.taxDeductible = taxDeductible;
  g.fixedCosts = fixedCosts;
  g.standardNote = standardNote;
  g.standardIndex = standardIndex;
}

void CGruppenCache::Load(CVarBase& file) {
  m_file = &file;
  Rebuild();
}

void CGruppenCache::BeginLoad(CVarBase& file) {
  m_file = &file;
  m_items.clear();
}

void CGruppenCache::AddLoaded(const CGruppen& group) { m_items.push_back(CGruppenItem::From(group)); }

void CGruppenCache::Rebuild() {
  m_items.clear();
  if (!m_file) return;
  CGruppen group(*m_file);
  while (group.ReadNext()) m_items.push_back(CGruppenItem::From(group));
}

void CGruppenCache::Clear() {
  m_items.clear();
}

const CGruppenItem& CGruppenCache::Get(std::uint32_t id) const {
  static const CGruppenItem kEmpty;
  int i = IndexOf(id);
  return i < 0 ? kEmpty : m_items[static_cast<std::size_t>(i)];
}

int CGruppenCache::IndexOf(std::uint32_t id) const {
  if (id == 0) return -1;
  for (std::size_t i = 0; i < m_items.size(); ++i) {
    if (m_items[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

int CGruppenCache::Add(const CGruppen& group) {
  m_items.push_back(CGruppenItem::From(group));
  return Count() - 1;
}

bool CGruppenCache::Update(const CGruppen& group) {
  int i = IndexOf(group.Id());
  if (i < 0) return false;
  m_items[static_cast<std::size_t>(i)] = CGruppenItem::From(group);
  return true;
}

std::uint32_t CGruppenCache::FuelGroupId(const TextSource& texts) const {
  for (const CGruppenItem& item : m_items) {
    if (item.standardIndex == 0) return item.id;
  }
  const std::string fuelName = texts.Text(msg::kTextGroupFuel);
  if (fuelName.empty()) return 0;
  for (const CGruppenItem& item : m_items) {
    if (item.name == fuelName) return item.id;
  }
  return 0;
}

}  // namespace odolux
