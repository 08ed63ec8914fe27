#pragma once
// The drives the logbook file search offers: the mounted local file systems (block-device file
// systems and RAM disks), in the order the system lists its mounts. Pseudo, network and
// removable-media file systems are left out.
#include <string>
#include <string_view>
#include <vector>

namespace odolux {

struct SearchDrive {
  std::string mountPoint;  // "/", "/home", "/run/user/1000"
  std::string device;      // "/dev/nvme0n1p2", "tmpfs"
  std::string type;        // "ext4", "tmpfs"
};

inline constexpr const char* kSystemMountsFile = "/proc/self/mounts";

// True for a fixed disk or RAM disk: tmpfs and ramfs, overlay and zfs, and every file system on
// a "/dev/" device except optical media and read-only images.
bool IsLocalDrive(std::string_view device, std::string_view type);

// The local drives of a mounts table (fstab layout, octal escapes such as "\040" decoded), in
// listed order, without mounts inside /proc, /sys and /dev; a mount point listed again keeps
// its first place.
std::vector<SearchDrive> ParseMounts(std::string_view content);

// ParseMounts of the file, keeping only mount points that are directories (containers bind
// single files such as /etc/hosts). An unreadable file gives no drives.
std::vector<SearchDrive> ListSearchDrives(const std::string& mountsFile = kSystemMountsFile);

// The folders a search starts from for the drop-down entry `choice`: 0 ("Alle Festplatten")
// gives every drive in order, 1..n the one drive; anything else nothing.
std::vector<std::string> SearchRoots(const std::vector<SearchDrive>& drives, int choice);

}  // namespace odolux
