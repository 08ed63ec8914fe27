/*
 * Reads a file into memory after checking its size against the limit, so an oversized file is
 * rejected before any buffer is allocated.
 */
#include "common/TextLines.h"

#include <fstream>

namespace odolux {

bool ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& content) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const std::streamsize size = in.tellg();
  if (size < 0 || static_cast<std::size_t>(size) > maxBytes) return false;
  in.seekg(0);
  content.assign(static_cast<std::size_t>(size), '\0');
  in.read(content.data(), size);
  return static_cast<bool>(in) || in.eof();
}

}  // namespace odolux
