/*
 * Implements the record base: copying, assignment and destruction, and the forwarding of Append,
 * Update, ReadById and ReadNext to the file the record belongs to. Copies take the identity, run
 * position and used flag, but never a running iteration.
 */
#include "data/CVarData.h"

#include "data/CVarBase.h"

namespace odolux {

CVarData::CVarData(int typeCode, CVarBase& file) : m_type(typeCode), m_file(&file) {}

// A copy takes the record's identity and fields, never a running iteration.
CVarData::CVarData(const CVarData& other)
    : m_type(other.m_type),
      m_file(other.m_file),
      m_id(other.m_id),
      m_firstBlock(other.m_firstBlock),
      m_blockCount(other.m_blockCount),
      m_used(other.m_used) {}

CVarData& CVarData::operator=(const CVarData& other) {
  if (this != &other) {
    // A running iteration is ended before the identity is replaced.
    EndIteration();
    m_type = other.m_type;
    m_file = other.m_file;
    m_id = other.m_id;
    m_firstBlock = other.m_firstBlock;
    m_blockCount = other.m_blockCount;
    m_used = other.m_used;
  }
  return *this;
}

CVarData::~CVarData() {
  EndIteration();
}

void CVarData::EndIteration() {
  if (m_iteration) {
    // Close must come before reset, because the iteration holds the only pointer to that file.
    m_iteration->file->Close();
    m_iteration.reset();
  }
}

bool CVarData::Append(bool assignNewId) {
  return GetFile().Append(*this, assignNewId);
}
bool CVarData::Update() {
  return GetFile().Update(*this);
}
bool CVarData::ReadById(std::uint32_t id) {
  return GetFile().ReadById(*this, id);
}
bool CVarData::ReadNext() {
  return GetFile().ReadNext(*this);
}

}  // namespace odolux
