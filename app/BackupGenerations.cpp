/*
 * Names, lists, writes and restores dated copies of a logbook. Every generation name starts with
 * GenerationStem, so ListGenerations finds exactly the copies WriteGeneration made for the same
 * logbook path and extension. WriteGeneration lists them right after copying to prune the oldest,
 * and RestoreGeneration copies one back beside the logbook and records the restore in the copy's
 * journal.
 */
#include "app/BackupGenerations.h"

#include "data/ChangeJournal.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/UniqueFileName.h"
#include "common/PathText.h"
#include "platform/FileCopy.h"

namespace odolux {
namespace {

namespace stdfs = std::filesystem;

std::string WithoutExtension(const std::string& name) {
  std::string::size_type dot = name.find_last_of('.');
  // A name whose only dot is its first character, such as ".km2", keeps its whole text.
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string Extension(const std::string& name) {
  std::string::size_type dot = name.find_last_of('.');
  // Names without an extension get ".km2", so generation names still end in an extension.
  return dot == std::string::npos || dot == 0 ? std::string(".km2") : name.substr(dot);
}

// The folder as one absolute spelling: ".", "..", links and a relative start all resolve.
std::string AbsoluteFolder(const std::string& logbookPath) {
  std::error_code ec;
  stdfs::path folder = stdfs::absolute(stdfs::path(logbookPath), ec).parent_path();
  // When canonicalising fails, the absolute path is used as it is, so the hash still depends on
  // the folder.
  stdfs::path canonical = stdfs::weakly_canonical(folder, ec);
  return (ec ? folder : canonical).lexically_normal().string();
}

std::uint32_t Fnv1a(const std::string& text) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : text) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

std::string IsoDate(const Date& d) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buffer;
}

// "YYYY-MM-DD" at the end of a generation's stem; false for any other name.
bool ParseIsoDate(const std::string& text, Date* date) {
  int y = 0, m = 0, d = 0;
  char tail = 0;
  // The %c only matches when something follows the day, which makes the count 4; together with the
  // size check, this rejects "2026-1-140" and any trailing text.
  if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3) {
    return false;
  }
  // Only ranges are checked, so "2026-02-31" still parses.
  if (m < 1 || m > 12 || d < 1 || d > 31) return false;
  *date = Date{d, m, y};
  return true;
}

// A sortable number: 14 December 2026 gives 20261214.
int DateKey(const Date& d) {
  return d.year * 10000 + d.month * 100 + d.day;
}

}  // namespace

std::string GenerationStem(const std::string& logbookPath) {
  char hash[12];
  std::snprintf(hash, sizeof hash, "%08x", Fnv1a(AbsoluteFolder(logbookPath)));
  return WithoutExtension(FileNamePart(logbookPath)) + " " + hash;
}

std::vector<BackupGeneration> ListGenerations(const std::string& backupFolder,
                                              const std::string& logbookPath) {
  std::vector<BackupGeneration> found;
  const std::string prefix = GenerationStem(logbookPath) + " ";
  const std::string extension = Extension(FileNamePart(logbookPath));
  std::error_code ec;
  for (const auto& entry : stdfs::directory_iterator(backupFolder, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    std::string name = entry.path().filename().string();
    // The length check pins the date part to exactly ten characters between prefix and extension.
    if (name.size() != prefix.size() + 10 + extension.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - extension.size(), extension.size(), extension) != 0) {
      continue;
    }
    Date date;
    if (ParseIsoDate(name.substr(prefix.size(), 10), &date)) {
      found.push_back({entry.path().string(), date});
    }
  }
  std::sort(found.begin(), found.end(), [](const BackupGeneration& a, const BackupGeneration& b) {
    return DateKey(a.date) > DateKey(b.date);
  });
  return found;
}

bool WriteGeneration(platform::RecordFileSystem& fs, const std::string& backupFolder,
                     const std::string& logbookPath, const Date& today, int keep) {
  const std::string name =
      GenerationStem(logbookPath) + " " + IsoDate(today) + Extension(FileNamePart(logbookPath));
  // Nothing is pruned when the copy fails.
  if (platform::CopyFileSafely(fs, logbookPath, WithTrailingSlash(backupFolder) + name) !=
      platform::CopyResult::Copied) {
    return false;
  }
  std::vector<BackupGeneration> all = ListGenerations(backupFolder, logbookPath);
  // Entries past the newest keep are removed, with keep at least 1; a failed removal is not
  // reported.
  for (std::size_t i = static_cast<std::size_t>(std::max(keep, 1)); i < all.size(); ++i) {
    fs.Remove(all[i].path);
  }
  return true;
}

std::string RestoreGeneration(platform::RecordFileSystem& fs, const BackupGeneration& generation,
                              const std::string& logbookPath) {
  const std::string folder = FolderPart(logbookPath);
  const std::string fileName = FileNamePart(logbookPath);
  const std::string wanted =
      WithoutExtension(fileName) + " Sicherung " + IsoDate(generation.date) + Extension(fileName);
  // Another program may take the name meanwhile: the copy never replaces a file, so try again.
  for (int attempt = 0; attempt < 3; ++attempt) {
    std::string name = UniqueFileName(folder.empty() ? "." : folder, wanted);
    if (name.empty()) return "";
    std::string target = folder + name;
    switch (
        platform::CopyFileSafely(fs, generation.path, target, platform::CopyTarget::KeepExisting)) {
      case platform::CopyResult::Copied: {
        // The restored logbook's journal says where it came from.
        CVarBase restored(fs);
        restored.SetFileName(target);
        ChangeJournal(restored).Append("restore", {}, "Sicherung vom " + IsoDate(generation.date));
        restored.Sync();
        return target;
      }
      // Another file took the name after UniqueFileName chose it; the next attempt picks a fresh
      // name, with at most three attempts in all.
      case platform::CopyResult::TargetExists:
        continue;
      default:
        return "";
    }
  }
  return "";
}

}  // namespace odolux
