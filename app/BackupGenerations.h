#pragma once
// Dated backup generations of a logbook, kept in the backup folder beside the exit copy: at most
// one per day, the newest ten. A generation's name holds the logbook's name and a short hash of
// its folder, so logbooks of equal names in different folders never share one.
#include <string>
#include <vector>

#include "common/DateTime.h"
#include "platform/RecordFileSystem.h"

namespace odolux {

struct BackupGeneration {
  std::string path;
  Date date;
};

inline constexpr int kKeptGenerations = 10;

// "Golf 1a2b3c4d": the file name without its extension and the hash of the absolute folder.
std::string GenerationStem(const std::string& logbookPath);
// The generations of a logbook in the backup folder, newest first.
std::vector<BackupGeneration> ListGenerations(const std::string& backupFolder,
                                              const std::string& logbookPath);
// Copies the logbook as today's generation (replacing an earlier one of today), then removes
// all but the newest `keep`. False when the copy failed; every older generation is then kept.
bool WriteGeneration(platform::RecordFileSystem& fs, const std::string& backupFolder,
                     const std::string& logbookPath, const Date& today,
                     int keep = kKeptGenerations);
// Copies a generation to a new name beside the logbook ("Golf Sicherung 2026-12-14.km2", made
// unique), never over an existing file. The new path, or "" when the copy failed.
std::string RestoreGeneration(platform::RecordFileSystem& fs, const BackupGeneration& generation,
                              const std::string& logbookPath);

}  // namespace odolux
