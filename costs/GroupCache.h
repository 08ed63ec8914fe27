#pragma once
// The cost groups of the open logbook in file order, and the lookups every receipt view uses.
#include <cstdint>
#include <string>
#include <vector>

namespace odolux {

class CGruppen;
class CVarBase;
class TextSource;

struct CGruppenItem {
  std::uint32_t id = 0;
  bool fuelGroup = false;
  int symbol = -1;
  int vatRate = 0;
  std::string name;
  bool taxDeductible = false;
  bool fixedCosts = false;
  std::string standardNote;
  int standardIndex = -1;

  static CGruppenItem From(const CGruppen& group);
  // Copies the editable fields into a record (the record keeps its id).
  void CopyTo(CGruppen& group) const;
};

class CGruppenCache {
 public:
  // Reads every group record of the file, in file order; remembers the file for Rebuild.
  void Load(CVarBase& file);
  // Loading during one scan of the whole file.
  void BeginLoad(CVarBase& file);
  void AddLoaded(const CGruppen& group);
  void Rebuild();
  void Clear();

  // The entry with this id, or an empty entry (id 0, no name, symbol -1, index -1).
  const CGruppenItem& Get(std::uint32_t id) const;
  int IndexOf(std::uint32_t id) const;
  // Appends an entry for a stored group; returns its position.
  int Add(const CGruppen& group);
  // Replaces the entry with the group's id; false when there is none.
  bool Update(const CGruppen& group);

  // The group with standard index 0; else the first group named like the fuel group's text
  // ("Tanken", exact comparison); else 0.
  std::uint32_t FuelGroupId(const TextSource& texts) const;

  const std::vector<CGruppenItem>& Items() const { return m_items; }
  int Count() const { return static_cast<int>(m_items.size()); }

 private:
  CVarBase* m_file = nullptr;
  std::vector<CGruppenItem> m_items;
};

}  // namespace odolux
