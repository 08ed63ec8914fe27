#pragma once
// A file name that no file of a folder has yet (compared ignoring letter case): the name itself,
// else base2.ext, base3.ext, … up to base99998.ext.
#include <string>

namespace odolux {

// Returns the free name (without the folder), or "" when none is free.
std::string UniqueFileName(const std::string& folder, const std::string& name);

}  // namespace odolux
