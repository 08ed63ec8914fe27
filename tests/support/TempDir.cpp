/*
 * Makes a fresh, uniquely named folder under the system temp path with mkdtemp and deletes it with
 * all its contents on destruction; if mkdtemp fails the path stays empty and nothing is removed.
 */
#include "support/TempDir.h"

#include <stdlib.h>

#include <system_error>

namespace odolux::test {

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "odolux-test-XXXXXX").string();
  if (char* made = ::mkdtemp(tmpl.data())) m_path = made;
}

TempDir::~TempDir() {
  std::error_code ec;
  if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
}

}  // namespace odolux::test
