#pragma once
// The search of the local drives for logbook files behind the "Dateien suchen" dialog. One
// object lives for the whole program run and keeps the results of the last search; the search
// itself runs on a worker thread that exists only while it runs.
//
// How the dialog drives it:
//   open     fill the drive list (FileSearchDrives.h), show TakeResultsForDisplay()
//   Starten  clear the list, Start(SearchRoots(drives, choice)), then Poll() from a timer:
//            set line 1020 to update.folderText, add a row per update.found (MakeFoundFileRow);
//            on update.finished clear line 1020, re-enable the controls and ShowSearchEnd()
//   Stoppen  RequestStop(); the next polls deliver the end without a summary
//   close    StopAndWait() (at most 10 seconds); no further polls
//
// The worker never follows a symbolic link to a folder, searches each folder once (by device
// and inode) and stays on the file system of the drive it searches, so links, bind mounts and
// loops cannot make it run forever or report a file twice.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "app/ShellMessages.h"
#include "common/DateTime.h"
#include "common/Messages.h"

namespace odolux {

inline constexpr int kImageLogbookFile = 2;        // row image of a ".km2" file
inline constexpr int kImageOlderLogbookFile = 49;  // row image of a ".km" file
inline constexpr std::chrono::milliseconds kSearchCloseWait{10000};

struct FoundFile {
  std::string name;          // file name
  std::string path;          // full path
  Date modified;             // local date of the last change
  std::uint64_t sizeKb = 0;  // size in KB, rounded down

  friend bool operator==(const FoundFile&, const FoundFile&) = default;
};

// A name the search takes: ends in ".km" or ".km2" (any letter case) and does not start with
// "$" (recycle bin entries).
bool IsLogbookFileName(std::string_view name);

// Line 1020: a folder longer than 40 characters as "..." and its last 40 characters.
std::string FolderLineText(std::string_view folder);

// The four cells and the image of a result row.
struct FoundFileRow {
  std::string name;
  std::string date;
  std::string size;  // "%lu KB"
  std::string path;
  int image = kImageOlderLogbookFile;
};
FoundFileRow MakeFoundFileRow(const FoundFile& file, int dateFormat, const TextSource& texts);

// What happened since the previous poll.
struct FileSearchUpdate {
  std::optional<std::string> folderText;  // new text of line 1020, when the folder changed
  std::vector<FoundFile> found;           // files found since the previous poll, in order
  bool finished = false;   // the worker has ended; delivered once, after its last file
  bool completed = false;  // with finished: the search ran to its end without a stop
  int count = 0;           // with finished: the number of files found
};

// Shows the search summary with the number found when `update` ends a search that ran to its end;
// returns whether it did. A stopped search ends without a summary.
bool ShowSearchEnd(const MessageContext& messages, const FileSearchUpdate& update);

class FileSearch {
 public:
  FileSearch() = default;
  // Requests a stop and waits for the worker.
  ~FileSearch();
  FileSearch(const FileSearch&) = delete;
  FileSearch& operator=(const FileSearch&) = delete;

  // Clears the results and searches the folders in order on a new worker thread. False (and
  // nothing changes) while a search is still running.
  bool Start(std::vector<std::string> roots);
  // Asks the worker to stop; it checks before each folder entry.
  void RequestStop();
  bool IsRunning() const { return m_running.load(); }
  // Requests a stop and waits until the worker has ended, at most `limit`. False when it is
  // still running then (it ends on its own later; Start refuses until it has).
  bool StopAndWait(std::chrono::milliseconds limit = kSearchCloseWait);

  // Thread-safe; called by the user-interface thread.
  FileSearchUpdate Poll();
  // Every result of the last search, for a list that is filled afresh; later polls deliver
  // only files found after this call.
  std::vector<FoundFile> TakeResultsForDisplay();
  // A copy of every result of the last search.
  std::vector<FoundFile> Results() const;

  // Called on the worker thread as each folder is entered (tests pace the worker with it).
  // Set it before Start.
  void SetFolderListener(std::function<void(const std::string& folder)> listener) {
    m_folderListener = std::move(listener);
  }

 private:
  class Walker;
  void Run(std::vector<std::string> roots);
  void EnterFolder(const std::string& folder);
  void AddFound(FoundFile file);

  std::function<void(const std::string&)> m_folderListener;
  std::thread m_worker;
  std::atomic<bool> m_running{false};
  std::atomic<bool> m_stop{false};

  mutable std::mutex m_mutex;  // guards everything below
  std::condition_variable m_ended;
  std::vector<FoundFile> m_results;
  std::vector<FoundFile> m_pending;
  std::optional<std::string> m_folderText;
  bool m_finishPending = false;
  bool m_completed = false;
};

}  // namespace odolux
