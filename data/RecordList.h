#pragma once
// The items of one record type of the open logbook: each item is the record's fields plus
// its id, loaded in file order by one scan of the file or by reading the type alone.
// `Derived` may define FinishLoad() (run after every load, e.g. to sort).
#include <cstdint>
#include <vector>

#include "data/CVarBase.h"

namespace odolux {

// A list item: the fields of a record and the record's id.
template <class Fields>
struct RecordItem : Fields {
  std::uint32_t id = 0;

  Fields& FieldsOf() { return *this; }
  const Fields& FieldsOf() const { return *this; }
};

template <class Derived, class Record, class Item>
class RecordList {
 public:
  static Item ItemOf(const Record& record) {
    Item item;
    item.FieldsOf() = record.Fields();
    item.id = record.Id();
    return item;
  }

  // Reads every record of the type; remembers the file for Rebuild.
  void Load(CVarBase& file) {
    m_file = &file;
    Rebuild();
  }
  void Rebuild() {
    m_items.clear();
    if (!m_file) return;
    Record record(*m_file);
    while (record.ReadNext()) m_items.push_back(ItemOf(record));
    static_cast<Derived*>(this)->FinishLoad();
  }
  // Loading during one scan of the whole file: begin, add every record, finish.
  void BeginLoad(CVarBase& file) {
    m_file = &file;
    m_items.clear();
  }
  void AddLoaded(const Record& record) { m_items.push_back(ItemOf(record)); }
  void FinishLoad() {}
  void Clear() { m_items.clear(); }

  // The position of the item with this id, -1 when there is none.
  int IndexOf(std::uint32_t id) const {
    if (id == 0) return -1;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
      if (m_items[i].id == id) return static_cast<int>(i);
    }
    return -1;
  }
  const Item* Find(std::uint32_t id) const {
    int i = IndexOf(id);
    return i < 0 ? nullptr : &m_items[static_cast<std::size_t>(i)];
  }

  const std::vector<Item>& Items() const { return m_items; }
  int Count() const { return static_cast<int>(m_items.size()); }
  CVarBase* File() const { return m_file; }

 protected:
  CVarBase* m_file = nullptr;
  std::vector<Item> m_items;
};

}  // namespace odolux
