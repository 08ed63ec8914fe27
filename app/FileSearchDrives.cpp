/*
 * Reads the system's mounts table and turns it into the drive list of the file search. Each line's
 * device, mount point and type are filtered by type and device, then decoded. Mounts under the
 * kernel trees and repeated mount points are dropped, and ListSearchDrives then removes mount
 * points that are not directories. SearchRoots maps a drop-down choice onto those drives by
 * position, so it must get the same list, in the same order, that filled the drop-down.
 */
#include "app/FileSearchDrives.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "common/TextLines.h"

namespace odolux {

namespace {

// Kernel, network and media file systems that never count as a fixed disk.
constexpr std::string_view kNotLocal[] = {
    "proc",           "sysfs",      "cgroup",    "cgroup2", "devtmpfs",    "devpts",
    "securityfs",     "debugfs",    "tracefs",   "pstore",  "bpf",         "mqueue",
    "hugetlbfs",      "configfs",   "fusectl",   "autofs",  "binfmt_misc", "efivarfs",
    "rpc_pipefs",     "nsfs",       "selinuxfs", "nfs",     "nfs4",        "cifs",
    "smb3",           "smbfs",      "ncpfs",     "afs",     "9p",          "ceph",
    "glusterfs",      "fuse.sshfs", "davfs",     "iso9660", "udf",         "squashfs",
    "fuse.gvfsd-fuse"};

bool IsNotLocalType(std::string_view type) {
  // Exact, case-sensitive match against the table; a type not listed falls through to the device
  // rule in IsLocalDrive.
  return std::find(std::begin(kNotLocal), std::end(kNotLocal), type) != std::end(kNotLocal);
}

// Undoes the octal escapes of the mounts table ("\040" blank, "\011" tab, "\012" line feed,
// "\134" backslash).
std::string Unescape(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    const auto octal = [](char c) { return c >= '0' && c <= '7'; };
    // Only a backslash followed by three octal digits is decoded; a backslash with fewer
    // characters left, or with a digit such as 8 or 9, stays as written. Example: "\040" gives
    // 0*64 + 4*8 + 0 = 32, a blank.
    if (field[i] == '\\' && i + 3 < field.size() && octal(field[i + 1]) && octal(field[i + 2]) &&
        octal(field[i + 3])) {
      out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                               (field[i + 3] - '0'));
      // Skips the three digits just consumed; the loop's ++i then moves past the last one.
      i += 3;
      continue;
    }
    out += field[i];
  }
  return out;
}

// The kernel's own trees: a RAM disk mounted there (/dev/shm, a cgroup tmpfs) is plumbing.
bool IsInSystemTree(std::string_view mountPoint) {
  for (std::string_view tree : {"/proc", "/sys", "/dev"}) {
    // The character after the prefix must be "/" or the end, so "/dev/shm" and "/dev" match but
    // "/devices" does not.
    if (mountPoint.substr(0, tree.size()) == tree &&
        (mountPoint.size() == tree.size() || mountPoint[tree.size()] == '/'))
      return true;
  }
  return false;
}

}  // namespace

bool IsLocalDrive(std::string_view device, std::string_view type) {
  if (type.empty() || IsNotLocalType(type)) return false;
  // These four count whatever their device field says, since their source is not a "/dev/" path;
  // every other type needs a device under "/dev/". Example: "/dev/sda1" with "ext4" is local,
  // "nfs" is out by the table whatever its device.
  if (type == "tmpfs" || type == "ramfs" || type == "overlay" || type == "zfs") return true;
  return device.substr(0, 5) == "/dev/";
}

std::vector<SearchDrive> ParseMounts(std::string_view content) {
  std::vector<SearchDrive> drives;
  ForEachLine(content, [&](std::string_view line) {
    std::istringstream fields{std::string(line)};
    std::string device, mountPoint, type;
    // A line with fewer than three fields is skipped; the remaining columns are not read.
    if (!(fields >> device >> mountPoint >> type)) return;
    // Device and type are tested as written; only the mount point and device stored in the drive
    // are decoded.
    if (!IsLocalDrive(device, type)) return;
    SearchDrive drive{Unescape(mountPoint), Unescape(device), type};
    // Tested on the decoded mount point.
    if (IsInSystemTree(drive.mountPoint)) return;
    const bool listed = std::any_of(drives.begin(), drives.end(), [&](const SearchDrive& d) {
      return d.mountPoint == drive.mountPoint;
    });
    // Example: "/" listed first from the root device and again from an overlay keeps the first
    // entry's device and type.
    if (!listed) drives.push_back(std::move(drive));
  });
  return drives;
}

std::vector<SearchDrive> ListSearchDrives(const std::string& mountsFile) {
  std::ifstream in(mountsFile, std::ios::binary);
  // An unreadable file gives an empty list, not an error.
  if (!in) return {};
  std::ostringstream content;
  content << in.rdbuf();
  std::vector<SearchDrive> drives = ParseMounts(content.str());
  std::erase_if(drives, [](const SearchDrive& d) {
    struct stat st {};
    // stat follows symbolic links, so a mount point that is a link to a folder stays; one that no
    // longer exists or cannot be examined is dropped too.
    return ::stat(d.mountPoint.c_str(), &st) != 0 || !S_ISDIR(st.st_mode);
  });
  return drives;
}

std::vector<std::string> SearchRoots(const std::vector<SearchDrive>& drives, int choice) {
  std::vector<std::string> roots;
  // Example with drives "/" and "/home": choice 0 gives both, 2 gives "/home", 3 or -1 gives an
  // empty list.
  if (choice == 0) {
    for (const SearchDrive& d : drives) roots.push_back(d.mountPoint);
  } else if (choice > 0 && static_cast<std::size_t>(choice) <= drives.size()) {
    roots.push_back(drives[static_cast<std::size_t>(choice) - 1].mountPoint);
  }
  return roots;
}

}  // namespace odolux
