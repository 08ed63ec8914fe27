/*
 * Writes whole files through platform::FileReplacement, either in one call or piece by piece
 * through a buffer. Both paths end in the replacement's Commit and copy its error text on failure.
 * The overloads without a file system use the system's own.
 */
#include "common/FileReplace.h"

namespace odolux {

bool ReplaceFileContent(const std::string& path, std::string_view content, std::string* errorText) {
  return ReplaceFileContent(platform::SystemRecordFileSystem(), path, content, errorText);
}

bool ReplaceFileContent(platform::RecordFileSystem& fs, const std::string& path,
                        std::string_view content, std::string* errorText) {
  platform::FileReplacement file(fs, path);
  // Short-circuits: when Write fails, Commit is not attempted.
  if (file.Write(content.data(), content.size()) && file.Commit()) return true;
  if (errorText) *errorText = file.ErrorText();
  return false;
}

TextFileReplacement::TextFileReplacement(const std::string& path)
    : TextFileReplacement(platform::SystemRecordFileSystem(), path) {}

TextFileReplacement::TextFileReplacement(platform::RecordFileSystem& fs, const std::string& path)
    : m_file(fs, path) {
  // The 4096 spare bytes leave room for a piece appended just before WriteIfFull flushes.
  m_buffer.reserve(kWriteSize + 4096);
}

void TextFileReplacement::WriteBuffer() {
  m_file.Write(m_buffer.data(), m_buffer.size());
  m_buffer.clear();
}

bool TextFileReplacement::Commit(std::string* errorText) {
  // The buffer is flushed first, so text appended after the last WriteIfFull reaches the file
  // before it is put in place.
  WriteBuffer();
  if (m_file.Commit()) return true;
  if (errorText) *errorText = m_file.ErrorText();
  return false;
}

}  // namespace odolux
