#pragma once
// Large arrays filled right after they are made (the trips of a big logbook): backed by huge
// pages, touching them costs one page fault per 2 MB instead of one per 4 KB, which on a
// virtual machine is most of the time spent filling them.
#include <cstddef>

namespace odolux::platform {

// Asks the system to back the whole 2 MB pages within [data, data + bytes) by huge pages. A
// hint only: nothing changes for the caller when the system declines, and arrays smaller than
// a huge page are left alone.
void AdviseHugePages(const void* data, std::size_t bytes);

}  // namespace odolux::platform
