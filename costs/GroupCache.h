#pragma once
// The cost groups of the open logbook in file order, and the lookups every receipt view uses.
#include <cstdint>
#include <string>
#include <vector>

#include "data/CGruppen.h"
#include "data/RecordList.h"

namespace odolux {

class TextSource;

struct CGruppenItem : RecordItem<CostGroupFields> {};

// The groups in file order.
class CGruppenCache : public RecordList<CGruppenCache, CGruppen, CGruppenItem> {
 public:
  // The entry with this id, or an empty entry (id 0, no name, symbol -1, index -1).
  const CGruppenItem& Get(std::uint32_t id) const;
  // Appends an entry for a stored group; returns its position.
  int Add(const CGruppen& group);
  // Replaces the entry with the group's id; false when there is none.
  bool Update(const CGruppen& group);

  // The group with standard index 0; else the first group named like the fuel group's text
  // ("Tanken", exact comparison); else 0.
  std::uint32_t FuelGroupId(const TextSource& texts) const;
};

}  // namespace odolux
