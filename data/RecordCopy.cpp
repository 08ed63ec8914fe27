/*
 * Copies records through an in-memory image made by Serialize: the source is stored into a stream,
 * which is then switched to loading so the target can be serialized from it.
 */
#include "data/RecordCopy.h"

#include "data/CVarData.h"
#include "data/RecordStream.h"

namespace odolux {

bool CopyRecord(CVarData& source, CVarData& target) {
  RecordStream stream;
  source.Serialize(stream);
  // Checked before loading, so a target is never loaded from a truncated image.
  if (stream.overflowed()) return false;
  stream.StartLoading();
  target.Serialize(stream);
  return true;
}

int RecordSnapshotList::Add(CVarData& record) {
  RecordStream stream;
  record.Serialize(stream);
  if (stream.overflowed()) return -1;
  Entry entry;
  entry.id = record.Id();
  entry.size = static_cast<std::uint32_t>(stream.used());
  entry.type = record.TypeCode();
  entry.image.assign(stream.data(), stream.data() + stream.used());
  m_entries.push_back(std::move(entry));
  return Count() - 1;
}

bool RecordSnapshotList::Restore(int index, CVarData& record) const {
  if (index < 0 || index >= Count()) return false;
  const Entry& entry = At(index);
  if (entry.type != record.TypeCode()) return false;
  RecordStream stream;
  stream.LoadFrom(entry.image.data(), entry.image.size());
  record.Serialize(stream);
  // The id is set after loading, so the record ends with the id the entry saved.
  record.SetId(entry.id);
  return true;
}

}  // namespace odolux
