#pragma once
// Writing a whole file so that an existing file is either replaced completely or left as it
// was (platform/FileReplacement: a temporary file beside the target, renamed over it).
#include <string>
#include <string_view>

#include "platform/FileReplacement.h"

namespace odolux {

// Writes `content` to `path`. On failure nothing changes at `path`, the temporary file is
// removed and `errorText` (when given) receives the system's text for the error.
bool ReplaceFileContent(const std::string& path, std::string_view content,
                        std::string* errorText = nullptr);
// The same through a given file system (tests make its calls fail).
bool ReplaceFileContent(platform::RecordFileSystem& fs, const std::string& path,
                        std::string_view content, std::string* errorText = nullptr);

// A text file written piece by piece, for content too large to build whole first: the pieces
// gather in a buffer that goes to the temporary file in large writes, and Commit puts the
// file in place as ReplaceFileContent does.
class TextFileReplacement {
 public:
  static constexpr std::size_t kWriteSize = std::size_t{1} << 20;

  explicit TextFileReplacement(const std::string& path);
  TextFileReplacement(platform::RecordFileSystem& fs, const std::string& path);
  // Text appended here is written out by WriteIfFull or Commit.
  std::string& Buffer() { return m_buffer; }
  void WriteIfFull() {
    if (m_buffer.size() >= kWriteSize) WriteBuffer();
  }
  // Writes what is left and replaces the file; false with the system's text on failure.
  bool Commit(std::string* errorText = nullptr);

 private:
  void WriteBuffer();

  platform::FileReplacement m_file;
  std::string m_buffer;
};

}  // namespace odolux
