#pragma once
// Writing a whole file so that an existing file is either replaced completely or left as it
// was: the content goes into a temporary file beside the target, which is then renamed over it.
#include <string>
#include <string_view>

namespace odolux {

// Writes `content` to `path`. On failure nothing changes at `path`, the temporary file is
// removed and `errorText` (when given) receives the system's text for the error.
bool ReplaceFileContent(const std::string& path, std::string_view content,
                        std::string* errorText = nullptr);

}  // namespace odolux
