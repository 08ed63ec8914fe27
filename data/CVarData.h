#pragma once
// Base of every stored record: id, type code, run position, used flag, and the state of
// a running ReadNext iteration.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/CVarBase.h"

namespace odolux {

class RecordStream;

class CVarData {
 public:
  CVarData(int typeCode, CVarBase& file);
  CVarData(const CVarData& other);
  CVarData& operator=(const CVarData& other);
  virtual ~CVarData();

  virtual void Reset() = 0;
  virtual void Serialize(RecordStream& stream) = 0;
  virtual CVarBase& GetFile() const { return *m_file; }

  bool Append(bool assignNewId = true);
  bool Update();
  bool ReadById(std::uint32_t id);
  bool ReadNext();
  // Ends a running iteration early and releases what it holds.
  void EndIteration();

  int TypeCode() const { return m_type; }
  std::uint32_t Id() const { return m_id; }
  void SetId(std::uint32_t id) { m_id = id; }
  bool IsUsed() const { return m_used; }
  void SetUsed(bool used) { m_used = used; }
  std::uint32_t FirstBlock() const { return m_firstBlock; }
  std::uint32_t BlockCount() const { return m_blockCount; }
  bool IsIterating() const { return m_iteration != nullptr; }

 private:
  friend class CVarBase;
  friend struct RecordRun;

  struct Iteration {
    CVarBase* file = nullptr;
    std::vector<std::uint8_t> window;
    std::uint32_t blockCount = 0;
    std::uint32_t windowStart = 0;
    std::uint32_t windowLength = 0;
    std::uint32_t cursor = 0;
    RunStartMap seenIds;  // ids met so far: a second run with one of them is damaged
  };

  int m_type;
  CVarBase* m_file;
  std::uint32_t m_id = 0;
  std::uint32_t m_firstBlock = 0;
  std::uint32_t m_blockCount = 0;
  bool m_used = false;
  std::unique_ptr<Iteration> m_iteration;
};

}  // namespace odolux
