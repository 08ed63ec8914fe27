/*
 * Searches drives for logbook files on a worker thread while the interface polls for progress.
 * Start launches Run, which walks each root depth-first with a Walker; one set of visited folder
 * identities is shared by all roots. The Walker reports every entered folder and every found file
 * through EnterFolder and AddFound, which store, under the mutex, the latest folder line, the
 * files not yet polled and the full result list. Poll empties the first two and reports the end of
 * the search once. RequestStop only sets a flag that the walk checks between entries, and
 * StopAndWait also waits, up to a limit, for the worker to end.
 */
#include "app/FileSearch.h"

#include <dirent.h>
#include <sys/stat.h>

#include <ctime>
#include <set>
#include <utility>

#include "common/DateFormat.h"
#include "common/LiteralMarkup.h"
#include "common/TextCase.h"
#include "common/TextFormat.h"

namespace odolux {

namespace {

// FolderLineText keeps at most this many characters from the end of a path.
constexpr std::size_t kFolderLineChars = 40;

bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         EqualsIgnoreCase(text.substr(text.size() - suffix.size()), suffix);
}

bool IsUtf8Continuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (!folder.empty() && folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

Date LocalDate(std::time_t seconds) {
  std::tm local{};
  // A time that localtime_r cannot convert gives an empty date.
  if (!localtime_r(&seconds, &local)) return {};
  return Date{local.tm_mday, local.tm_mon + 1, local.tm_year + 1900};
}

struct FolderEntry {
  std::string name;
  unsigned char type;  // DT_* as reported by the listing
};

// Lists a folder completely and closes it again, so that a deep tree never holds more than
// one descriptor open. Nothing when the folder cannot be listed.
std::optional<std::vector<FolderEntry>> ListFolder(const std::string& folder) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return std::nullopt;
  std::vector<FolderEntry> entries;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    entries.push_back({std::string(name), entry->d_type});
  }
  ::closedir(dir);
  return entries;
}

}  // namespace

bool IsLogbookFileName(std::string_view name) {
  // Names starting with '$' never count. The extension test ignores case, so "Car.KM2" qualifies.
  if (name.empty() || name.front() == '$') return false;
  return EndsWithIgnoreCase(name, ".km") || EndsWithIgnoreCase(name, ".km2");
}

std::string FolderLineText(std::string_view folder) {
  std::size_t chars = 0;
  std::size_t start = folder.size();
  // Walk back over whole characters until 40 have been counted.
  while (start > 0) {
    std::size_t begin = start - 1;
    while (begin > 0 && IsUtf8Continuation(folder[begin])) --begin;
    // Keeps the last 40 characters behind "...": a 41-character path loses its first character,
    // while one of 40 or fewer is returned whole. Stepping over whole UTF-8 characters means no
    // multibyte character is cut.
    if (chars == kFolderLineChars) return "..." + std::string(folder.substr(start));
    ++chars;
    start = begin;
  }
  return std::string(folder);
}

FoundFileRow MakeFoundFileRow(const FoundFile& file, int dateFormat, const TextSource& texts) {
  FoundFileRow row;
  row.name = LiteralMarkup(file.name);
  row.date = FormatDate(file.modified, dateFormat);
  // The size is filled into the localized size text as whole kilobytes.
  row.size = FormatText(texts.Text(msg::kTextSizeInKb), {static_cast<unsigned long>(file.sizeKb)});
  row.path = LiteralMarkup(file.path);
  row.image = EndsWithIgnoreCase(file.name, ".km2") ? kImageLogbookFile : kImageOlderLogbookFile;
  return row;
}

bool ShowSearchEnd(const MessageContext& messages, const FileSearchUpdate& update) {
  // The completion message, with the number of files found, appears only for a search that ran to
  // its end without a stop.
  if (!update.finished || !update.completed) return false;
  messages.Show(msg::kTextSearchCompleted, MessageStyle::kInformation, {update.count});
  return true;
}

// Depth-first walk of one drive with an explicit stack of listed folders.
class FileSearch::Walker {
 public:
  Walker(FileSearch& search, std::set<std::pair<dev_t, ino_t>>& visited)
      : m_search(search), m_visited(visited) {}

  void Walk(const std::string& root) {
    struct stat st {};
    // A root that is missing or is not a folder is skipped. Its device limits the whole walk of
    // that root.
    if (::stat(root.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
    m_device = st.st_dev;
    // A root already reached through an earlier root is not walked again.
    if (!m_visited.insert({st.st_dev, st.st_ino}).second) return;
    Enter(root);
    while (!m_stack.empty()) {
      if (m_search.m_stop.load()) return;
      Frame& top = m_stack.back();
      if (top.next == top.entries.size()) {
        m_stack.pop_back();
        continue;
      }
      const FolderEntry entry = top.entries[top.next++];
      Visit(JoinPath(top.folder, entry.name), entry);  // may push, invalidating `top`
    }
  }

 private:
  struct Frame {
    std::string folder;
    std::vector<FolderEntry> entries;
    std::size_t next = 0;
  };

  void Enter(const std::string& folder) {
    m_search.EnterFolder(folder);
    // A folder that cannot be listed is still reported as entered, but it adds no frame.
    if (auto entries = ListFolder(folder)) m_stack.push_back({folder, std::move(*entries), 0});
  }

  void Visit(const std::string& path, const FolderEntry& entry) {
    // A regular file whose name does not qualify needs no status call.
    if (entry.type == DT_REG && !IsLogbookFileName(entry.name)) return;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return;
    if (S_ISDIR(st.st_mode)) {
      // Another file system is another drive; a folder seen before (bind mount) is skipped.
      if (st.st_dev != m_device) return;
      if (!m_visited.insert({st.st_dev, st.st_ino}).second) return;
      Enter(path);
      return;
    }
    if (!IsLogbookFileName(entry.name)) return;
    // A link to a logbook file is listed; a link to a folder is never followed.
    if (S_ISLNK(st.st_mode) && ::stat(path.c_str(), &st) != 0) return;
    if (!S_ISREG(st.st_mode)) return;
    // The size is in whole kilobytes, rounded down: 2047 bytes give 1.
    m_search.AddFound(
        {entry.name, path, LocalDate(st.st_mtime), static_cast<std::uint64_t>(st.st_size) / 1024});
  }

  FileSearch& m_search;
  std::set<std::pair<dev_t, ino_t>>& m_visited;
  dev_t m_device = 0;
  std::vector<Frame> m_stack;
};

FileSearch::~FileSearch() {
  // The destructor stops and joins the worker with no time limit, so the worker never outlives the
  // object.
  RequestStop();
  if (m_worker.joinable()) m_worker.join();
}

bool FileSearch::Start(std::vector<std::string> roots) {
  // A search that is still running is not restarted, and the caller gets false.
  if (m_running.load()) return false;
  if (m_worker.joinable()) m_worker.join();  // a worker that ended after a timed-out wait
  {
    std::lock_guard lock(m_mutex);
    m_results.clear();
    m_pending.clear();
    m_folderText.reset();
    m_finishPending = false;
    m_completed = false;
  }
  m_stop = false;
  // Set before the thread starts, so a Start or StopAndWait right after this sees the search as
  // running.
  m_running = true;
  m_worker = std::thread(&FileSearch::Run, this, std::move(roots));
  return true;
}

void FileSearch::RequestStop() {
  m_stop = true;
}

bool FileSearch::StopAndWait(std::chrono::milliseconds limit) {
  RequestStop();
  {
    std::unique_lock lock(m_mutex);
    // Run clears m_running under this mutex before notifying, so the wait cannot miss the end. On
    // timeout the worker stays joinable and is joined by the next Start or by the destructor.
    if (!m_ended.wait_for(lock, limit, [this] { return !m_running.load(); })) return false;
  }
  if (m_worker.joinable()) m_worker.join();
  return true;
}

void FileSearch::Run(std::vector<std::string> roots) {
  std::set<std::pair<dev_t, ino_t>> visited;  // shared by all drives of this search
  for (const std::string& root : roots) {
    // A stop requested between drives skips the remaining roots.
    if (m_stop.load()) break;
    Walker(*this, visited).Walk(root);
  }
  {
    std::lock_guard lock(m_mutex);
    m_finishPending = true;
    // A search ended by a stop counts as not completed.
    m_completed = !m_stop.load();
    m_running = false;
  }
  m_ended.notify_all();
}

void FileSearch::EnterFolder(const std::string& folder) {
  // The listener runs on the worker thread and outside the lock.
  if (m_folderListener) m_folderListener(folder);
  std::lock_guard lock(m_mutex);
  m_folderText = FolderLineText(folder);
}

void FileSearch::AddFound(FoundFile file) {
  std::lock_guard lock(m_mutex);
  // Each file goes into the batch for the next Poll and into the full list.
  m_pending.push_back(file);
  m_results.push_back(std::move(file));
}

FileSearchUpdate FileSearch::Poll() {
  std::lock_guard lock(m_mutex);
  FileSearchUpdate update;
  // Only the last folder entered since the previous poll is reported.
  update.folderText = std::exchange(m_folderText, std::nullopt);
  update.found = std::exchange(m_pending, {});
  if (m_finishPending) {
    m_finishPending = false;
    update.finished = true;
    update.completed = m_completed;
    update.count = static_cast<int>(m_results.size());
  }
  return update;
}

std::vector<FoundFile> FileSearch::TakeResultsForDisplay() {
  std::lock_guard lock(m_mutex);
  // The caller gets the full list, so the pending batch is dropped and the next Poll does not hand
  // out those files again.
  m_pending.clear();
  return m_results;
}

std::vector<FoundFile> FileSearch::Results() const {
  std::lock_guard lock(m_mutex);
  return m_results;
}

}  // namespace odolux
