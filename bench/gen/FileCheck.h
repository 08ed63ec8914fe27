#pragma once
// Checks every block frame of a logbook file: the header, free blocks all zero, runs framed
// consistently, record ids unique, and every record readable by its id.
#include <cstdint>
#include <string>
#include <vector>

namespace odolux::gen {

struct FileCheckResult {
  std::vector<std::string> problems;  // empty when the file is sound
  std::uint32_t nextId = 0;
  int records[256] = {};  // count per type code
};

FileCheckResult CheckLogbookFile(const std::string& path);

}  // namespace odolux::gen
