/*
 * Checks a logbook file's raw layout in 256-byte blocks: a header block that carries the next id,
 * free blocks of zeros, and records stored as runs of framed blocks that share a type and an owner
 * id. The block scan collects each run's type and id. Afterwards the file is reopened through the
 * record classes, and every record is read by its id to confirm it loads. Problems are capped at
 * 50 messages, each tagged with a block index.
 */
#include "bench/gen/FileCheck.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "data/CEreignis.h"
#include "data/CFahrer.h"
#include "data/CFahrt.h"
#include "data/CGruppen.h"
#include "data/COptionItem.h"
#include "data/CStandardFahrt.h"
#include "data/LittleEndian.h"

namespace odolux::gen {
namespace {

// Returns an empty record object of the class matching the type code, bound to the file. Unknown
// codes give null, and those records are skipped in the read pass.
std::unique_ptr<CVarData> RecordOfType(int type, CVarBase& file) {
  switch (type) {
    case RecordType::kOption: return std::make_unique<COptionItem>(file);
    case RecordType::kOptionImage: return std::make_unique<COptionImage>(file);
    case RecordType::kDriver: return std::make_unique<CFahrer>(file);
    case RecordType::kCostGroup: return std::make_unique<CGruppen>(file);
    case RecordType::kTrip: return std::make_unique<CFahrt>(file);
    case RecordType::kReceipt: return std::make_unique<CEreignis>(file);
    case RecordType::kStandardTrip: return std::make_unique<CStandardFahrt>(file);
    default: return nullptr;
  }
}

}  // namespace

FileCheckResult CheckLogbookFile(const std::string& path) {
  FileCheckResult r;
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> b(std::istreambuf_iterator<char>(in), {});
  auto problem = [&](std::size_t block, const std::string& what) {
    if (r.problems.size() < 50) r.problems.push_back("block " + std::to_string(block) + ": " + what);
  };
  // A trailing partial block is reported under its own index; the scan below covers only whole
  // blocks.
  if (b.size() % 256 != 0) problem(b.size() / 256, "file length is not a whole number of blocks");
  if (b.size() < 256) {
    problem(0, "no header block");
    return r;
  }
  // Header: byte 0 is 1, bytes 1 to 3 are zero, bytes 4 to 7 hold the next id as little-endian,
  // and the rest is zero.
  if (b[0] != 1 || b[1] != 0 || b[2] != 0 || b[3] != 0) problem(0, "header frame");
  r.nextId = GetLE32(&b[4]);
  for (std::size_t i = 8; i < 256; ++i) {
    if (b[i] != 0) {
      problem(0, "header payload not zero");
      break;
    }
  }
  std::size_t blocks = b.size() / 256;
  std::set<std::uint32_t> ids;
  std::vector<std::pair<int, std::uint32_t>> records;
  for (std::size_t k = 1; k < blocks;) {
    const std::uint8_t* f = &b[k * 256];
    // A zero first byte marks a free block, which must be zero throughout.
    if (f[0] == 0) {
      for (int i = 0; i < 256; ++i) {
        if (f[i] != 0) {
          problem(k, "free block not zero");
          break;
        }
      }
      ++k;
      continue;
    }
    std::uint32_t owner = GetLE32(f + 4);
    int n = f[2], type = f[3];
    // A run start must read 1, 0, n, type with n at least 1 and the whole run inside the file.
    // Otherwise the scan steps one block and looks for a run start again.
    if (f[0] != 1 || f[1] != 0 || n == 0 || k + n > blocks) {
      problem(k, "run start frame");
      ++k;
      continue;
    }
    for (int j = 0; j < n; ++j) {
      const std::uint8_t* g = &b[(k + j) * 256];
      // Block j of the run repeats the frame with byte 1 equal to j. For example, n=3 at block 10
      // covers blocks 10 to 12, whose byte 1 holds 0, 1 and 2.
      if (g[0] != 1 || g[1] != j || g[2] != n || g[3] != type || GetLE32(g + 4) != owner) {
        problem(k + j, "continuation frame");
      }
    }
    // Valid ids lie from 1 to nextId-1.
    if (owner == 0 || owner >= r.nextId) problem(k, "id outside the header's range");
    if (!ids.insert(owner).second) problem(k, "duplicate id " + std::to_string(owner));
    if (type < RecordType::kOption || type > RecordType::kStandardTrip) problem(k, "unknown type");
    // The type is a single byte, so it always indexes within the 256 counters, even when the code
    // is unknown.
    r.records[type]++;
    records.emplace_back(type, owner);
    k += static_cast<std::size_t>(n);
  }
  CVarBase file;
  file.SetFileName(path);
  for (auto [type, id] : records) {
    auto record = RecordOfType(type, file);
    if (record && !record->ReadById(id)) problem(0, "record " + std::to_string(id) + " unreadable");
  }
  return r;
}

}  // namespace odolux::gen
