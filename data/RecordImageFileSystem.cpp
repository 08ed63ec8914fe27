/*
 * Serves reads from the in-memory image: a read starting at or past its end yields zero bytes, a
 * read across the end is cut there, and every read reports success.
 */
#include "data/RecordImageFileSystem.h"

#include <algorithm>
#include <cstring>

namespace odolux {

bool RecordImageFileSystem::ReadAt(Handle, std::uint64_t offset, void* buffer, std::size_t length,
                                   std::size_t* bytesRead) {
  const std::uint64_t size = m_image.size();
  const std::size_t n =
      offset >= size ? 0 : static_cast<std::size_t>(std::min<std::uint64_t>(length, size - offset));
  if (n > 0) std::memcpy(buffer, m_image.data() + offset, n);
  *bytesRead = n;
  return true;
}

}  // namespace odolux
