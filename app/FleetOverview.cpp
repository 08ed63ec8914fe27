/*
 * Builds the fleet overview of a folder. FleetFiles lists the ".km2" files in path order.
 * BuildFleetOverview hands them to a small pool of threads that each take the next file from a
 * shared counter. Summarise either reuses the cached summary whose key still matches or reads and
 * summarises the file. Afterwards the cache is rebuilt from the rows and stored when anything
 * changed; each thread writes only its own Job, and the loaded cache is only read while the
 * threads run.
 */
#include "app/FleetOverview.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>

#include "app/FleetCache.h"
#include "app/FleetLogbookSummary.h"
#include "app/FleetMessages.h"
#include "app/ShellContext.h"
#include "common/DateRules.h"
#include "common/TextCase.h"
#include "data/LogbookPresence.h"

namespace odolux {
namespace fs = std::filesystem;
namespace {

bool IsLogbookName(const fs::path& p) {
  const std::string name = p.filename().string();
  // More than four characters, so a file named just ".km2" is left out; the ending is compared
  // without letter case, so "Auto.KM2" counts.
  return name.size() > 4 &&
         EqualsIgnoreCase(std::string_view(name).substr(name.size() - 4), ".km2");
}

// The file's size and modification time, asked before it is read: a change while it is read
// then gives a key that the next overview no longer finds.
bool KeyOf(const std::string& path, const Date& today, FleetCacheKey* key) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec) return false;
  const auto time = fs::last_write_time(path, ec);
  // A failure of either call leaves the job unkeyed; its summary is then neither looked up in nor
  // kept in the cache.
  if (ec) return false;
  key->size = size;
  key->modified =
      std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
  key->day = today;
  return true;
}

FleetPresence PresenceOf(platform::RecordFileSystem& files, platform::RecordFileSystem::Handle h,
                         const std::string& path, const std::string& thisProgramLogbook) {
  switch (ProbePresence(files, h)) {
    case PresenceProbe::kNotOpen:
      return FleetPresence::kNone;
    case PresenceProbe::kUnknown:
      return FleetPresence::kUnknown;
    case PresenceProbe::kOpen:
      break;
  }
  // The program's own open logbook carries its own mark.
  platform::RecordFileSystem::Identity a, b;
  // When either identity cannot be read, the mark is reported as another program's.
  if (!thisProgramLogbook.empty() && files.FileIdentity(path, &a) &&
      files.FileIdentity(thisProgramLogbook, &b) && a == b) {
    return FleetPresence::kThisProgram;
  }
  return FleetPresence::kOtherProgram;
}

struct Job {
  FleetRow row;
  FleetCacheKey key;
  bool keyed = false;
  bool fresh = false;  // summarised from the file now
};

void Summarise(Job& job, const FleetRequest& request, const FleetCache& cache,
               ShellContext& shell) {
  platform::RecordFileSystem& files = platform::SystemRecordFileSystem();
  // The key is taken before the file is opened and read (see KeyOf).
  job.keyed = KeyOf(job.row.path, request.today, &job.key);
  const platform::RecordFileSystem::Handle h = files.OpenReadOnly(job.row.path);
  // A file that cannot be opened keeps its default presence and gets no days since the last trip.
  if (h == platform::RecordFileSystem::kInvalid) {
    job.row.summary.state = FleetState::kUnreadable;
    job.row.summary.error = files.LastErrorText();
    job.row.summary.year = request.today.year;
    return;
  }
  job.row.presence = PresenceOf(files, h, job.row.path, request.thisProgramLogbook);
  const auto hit = cache.find(job.row.path);
  // The key holds the day, so a summary made yesterday is not reused today even for an unchanged
  // file.
  if (job.keyed && hit != cache.end() && hit->second.key == job.key) {
    job.row.summary = hit->second.summary;
    job.row.fromCache = true;
  } else {
    FleetSnapshot snapshot = ReadFleetSnapshot(files, h, request.lockWaitMs);
    if (snapshot.state == FleetState::kOk) {
      job.row.summary = SummarizeLogbookImage(snapshot.bytes, request.today, shell);
      job.fresh = true;
    } else {
      job.row.summary.state = snapshot.state;
      // A file over the size limit shows the localized reason instead of a system error text.
      job.row.summary.error =
          snapshot.tooLarge ? shell.localization.Text(msg::kTextFleetTooLarge) : snapshot.error;
      job.row.summary.year = request.today.year;
    }
  }
  files.Close(h);
  const FleetSummary& s = job.row.summary;
  if (!s.lastTrip.IsEmpty()) {
    job.row.daysSinceLastTrip =
        static_cast<int>(std::max<long long>(0, DaySerial(request.today) - DaySerial(s.lastTrip)));
    job.row.notKept = job.row.daysSinceLastTrip > kFleetNotKeptDays;
  }
}

}  // namespace

std::vector<std::string> FleetFiles(const std::string& folder, bool recursive, std::string* error) {
  std::vector<std::string> out;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    // A missing folder without a system error still gets text, because BuildFleetOverview tests
    // for non-empty error text.
    if (error) *error = ec ? ec.message() : std::string("no folder");
    return out;
  }
  // Folders that deny access are skipped instead of ending the listing.
  const auto options = fs::directory_options::skip_permission_denied;
  auto take = [&](const fs::directory_entry& e) {
    std::error_code fileError;
    // is_regular_file follows links, so a link to a logbook is listed; an entry whose type cannot
    // be read is skipped.
    if (IsLogbookName(e.path()) && e.is_regular_file(fileError)) out.push_back(e.path().string());
  };
  if (recursive) {
    for (auto it = fs::recursive_directory_iterator(folder, options, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      take(*it);
    }
  } else {
    for (auto it = fs::directory_iterator(folder, options, ec);
         !ec && it != fs::directory_iterator(); it.increment(ec)) {
      take(*it);
    }
  }
  // An iteration error ends the listing; the partial list comes back with the message, and
  // BuildFleetOverview then treats the whole folder as unreadable.
  if (ec && error) *error = ec.message();
  // Sorted paths give a fixed row order whatever the order of the directory or of the threads.
  std::sort(out.begin(), out.end());
  return out;
}

FleetOverview BuildFleetOverview(const FleetRequest& request, ShellContext& shell) {
  FleetOverview overview;
  std::string error;
  const std::vector<std::string> paths = FleetFiles(request.folder, request.recursive, &error);
  if (!error.empty()) {
    overview.folderReadable = false;
    overview.folderError = error;
    return overview;
  }
  const FleetCache cache = LoadFleetCache(request.cacheFile);
  std::vector<Job> jobs(paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i) jobs[i].row.path = paths[i];

  // Without a set count, the hardware count bounded to 1..8 is used; hardware_concurrency may
  // return 0, hence the lower bound.
  unsigned threads = request.threads > 0
                         ? static_cast<unsigned>(request.threads)
                         : std::min(8u, std::max(1u, std::thread::hardware_concurrency()));
  // Never more threads than files and at least one: 3 files on 8 cores give 3 threads (the calling
  // one and two more); no files give 1, and work() then finds nothing to do.
  threads = std::max(1u, std::min<unsigned>(threads, static_cast<unsigned>(jobs.size())));
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // fetch_add hands each index to exactly one thread.
    for (std::size_t i; (i = next.fetch_add(1)) < jobs.size();)
      Summarise(jobs[i], request, cache, shell);
  };
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  // All threads are joined before the jobs are read.
  for (std::thread& t : pool) t.join();

  // The cache keeps what a later overview can use: nothing locked or unreadable (that may pass),
  // and only the files of this folder.
  FleetCache updated;
  bool changed = false;
  for (Job& job : jobs) {
    const FleetState state = job.row.summary.state;
    // Damaged, protected and non-logbook summaries are kept; files no longer in the folder drop
    // out, because only this run's jobs go into the new map.
    const bool keep = job.keyed && state != FleetState::kLocked && state != FleetState::kUnreadable;
    if (keep) updated[job.row.path] = FleetCacheEntry{job.key, job.row.summary};
    if (job.fresh) ++overview.readFromFiles;
    changed = changed || job.fresh;
    overview.rows.push_back(std::move(job.row));
  }
  // A size difference catches removed files and entries no longer kept, even when nothing was read
  // afresh.
  changed = changed || updated.size() != cache.size();
  if (changed && !request.cacheFile.empty()) StoreFleetCache(request.cacheFile, updated);
  return overview;
}

std::string FleetCacheFile(const ShellContext& shell, const std::string& folder, bool recursive) {
  // One cache per folder, named by a hash of its absolute path.
  std::error_code ec;
  // The normalised absolute path, so "a/../b" and "b" share a cache.
  std::string key = fs::absolute(folder, ec).lexically_normal().string();
  // The recursive overview of a folder gets its own key and so its own file.
  if (recursive) key += "\n+";
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : key) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char name[40];
  // "fuhrpark-", 16 hex digits and ".json" make 30 characters, within the 40-byte buffer.
  std::snprintf(name, sizeof name, "fuhrpark-%016llx.json", static_cast<unsigned long long>(h));
  return shell.paths.ProgramPath("cache/") + name;
}

}  // namespace odolux
