#pragma once
// A file name that no file of a folder has yet (compared ignoring letter case): the name itself,
// else base2.ext, base3.ext, … up to base99998.ext.
#include <string>

namespace odolux {

// Returns the free name (without the folder), or "" when none is free.
std::string UniqueFileName(const std::string& folder, const std::string& name);

// Renames the file `path` to the first free name of "PATH.old", "PATH.1.old", "PATH.2.old", …
// without ever replacing an existing file (the check and the rename are one step). Returns the
// new path, or "" when the rename failed.
std::string RenameToFreeOldName(const std::string& path);

}  // namespace odolux
