/*
 * Rounds the span of an array inward to 2 MB boundaries and advises huge pages only for that
 * aligned interior.
 */
#include "platform/HugePages.h"

#include <sys/mman.h>

#include <cstdint>

namespace odolux::platform {

void AdviseHugePages(const void* data, std::size_t bytes) {
  constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
  // Example: begin 0x1F0000 with 5 MB gives first 0x200000 and end 0x600000, so 4 MB is advised.
  const std::uintptr_t end = (begin + bytes) & ~(kHugePage - 1);
  if (bytes < kHugePage || first >= end) return;
#ifdef MADV_HUGEPAGE
  ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#endif
}

}  // namespace odolux::platform
