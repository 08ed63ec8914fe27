#include "platform/FileSetReplacement.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/FileReplacement.h"

namespace odolux::platform {

FileSetReplacement::FileSetReplacement(RecordFileSystem& fs, const std::string& folder)
    : m_fs(fs), m_folder(folder) {
  // A hidden folder of its own: only this process writes into it (mode 700).
  std::string name = (folder.empty() ? std::string("./") : folder) + ".set-XXXXXX";
  if (::mkdtemp(name.data()) == nullptr) {
    m_error = std::strerror(errno);
    return;
  }
  m_stage = name + "/";
}

FileSetReplacement::~FileSetReplacement() {
  if (m_stage.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(m_stage, ignored);
}

bool FileSetReplacement::Commit(const std::vector<std::string>& names) {
  if (m_stage.empty()) return false;
  struct Move {
    std::string from, to;
  };
  std::vector<Move> done;
  const auto fail = [&] {
    m_error = m_fs.LastErrorText();
    // Back in the opposite order: the new files out again, then the previous ones in.
    for (auto it = done.rbegin(); it != done.rend(); ++it) m_fs.Rename(it->to, it->from, true);
    return false;
  };
  std::vector<std::string> targets;
  for (const std::string& name : names) {
    std::string target;
    if (!FollowLinks(TargetPath(name), &target)) {
      m_error = std::strerror(ELOOP);
      return false;
    }
    targets.push_back(std::move(target));
  }
  // The previous files aside, into the temporary folder.
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!m_fs.Exists(targets[i])) continue;
    CopyPermissions(targets[i], StagedPath(names[i]));
    const std::string aside = StagedPath(names[i]) + ".previous";
    if (!m_fs.Rename(targets[i], aside, true)) return fail();
    done.push_back({targets[i], aside});
  }
  // The new files in.
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!m_fs.Rename(StagedPath(names[i]), targets[i], true)) return fail();
    done.push_back({StagedPath(names[i]), targets[i]});
  }
  return true;
}

}  // namespace odolux::platform
