#pragma once
// Path texts: file-name and folder parts, names safe for files and INI sections.
#include <string>
#include <string_view>

namespace odolux {

// The text after the last "/" or "\", or after a ":" when there is neither; the whole text when
// the separator is its last character.
std::string FileNamePart(std::string_view path);
// The text up to and including the last "/" or "\" ("" when there is none), so that
// FolderPart(p) + FileNamePart(p) == p for a path that does not end in a separator.
std::string FolderPart(std::string_view path);
// A text reduced for file names and INI sections: ä→a, ö→o, ü→u, ß→s, Ä→A, Ö→O, Ü→U, é→e,
// è→e, then every character other than 0-9, a-z, A-Z, "_", "-" and the blank is dropped.
std::string SafeName(std::string_view text);
// `folder` with a trailing "/" (unless empty or already ending in "/" or "\").
std::string WithTrailingSlash(std::string folder);

}  // namespace odolux
