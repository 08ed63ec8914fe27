/*
 * Tests the logbook file search: which names count as logbook files, how a folder is shortened for
 * its status line, and how mount tables become drives and search roots. They also cover the
 * background search, which Start launches on a worker and the caller drains through repeated Poll
 * calls until an update says finished. That end update states whether the walk completed;
 * ShowSearchEnd turns a completed end into a German summary, and TakeResultsForDisplay hands the
 * found files on. Stopping, restarting, link loops and a worker that does not answer a stop are
 * checked against that same Start, Poll and stop cycle.
 */
#include "app/FileSearch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <future>

#include "app/FileSearchDrives.h"
#include "common/StringTable.h"
#include "support/ScriptedInteraction.h"
#include "support/TempDir.h"

namespace odolux {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Expected behaviour: .km and .km2 count in any letter case, a leading dollar sign rules a name
// out but one inside does not, and the extension must end the name after a dot, so "km2" alone and
// "x.km2.bak" are refused.
TEST(LogbookFileName, TakesKmAndKm2InAnyCaseButNoDollarNames) {
  const std::pair<const char*, bool> cases[] = {
      {"ALT.KM", true},        {"neu.km2", true},     {"Mix.Km2", true},
      {"$Recycle.km2", false}, {"$R0A1B2.KM", false}, {"a$b.km2", true},
      {"notes.txt", false},    {"x.km2.bak", false},  {"km2", false},
      {"x.km3", false},        {"x.kmz", false},      {"Kopie VW F-AB 1234.km2", true},
  };
  for (const auto& [name, taken] : cases) EXPECT_EQ(IsLogbookFileName(name), taken) << name;
}

// Up to 40 characters are kept as they are; a longer folder keeps its last 40 behind "...", so "/"
// plus 40 letters (41 characters) becomes "..." plus the 40 letters.
TEST(FolderLine, KeepsFortyCharactersAndShortensLongerFoldersFromTheEnd) {
  const std::string forty(40, 'a');
  EXPECT_EQ(FolderLineText(forty), forty);
  EXPECT_EQ(FolderLineText("/" + forty), "..." + forty);
  EXPECT_EQ(FolderLineText(""), "");
  // Characters, not bytes: 40 umlauts (80 bytes) stay whole, a 41st cuts before a whole one.
  std::string umlauts;
  for (int i = 0; i < 40; ++i) umlauts += "ä";
  EXPECT_EQ(FolderLineText(umlauts), umlauts);
  EXPECT_EQ(FolderLineText("/Fahrtenbücher" + umlauts), "..." + umlauts);
  // "ö" plus 39 umlauts plus "x" is 41 characters, so only the leading "ö" (two bytes) is dropped
  // and no character is split.
  EXPECT_EQ(FolderLineText("ö" + umlauts.substr(2) + "x"), "..." + umlauts.substr(2) + "x");
}

// Of these lines only six mount points survive. Pseudo file systems, network, FUSE, optical and
// squashfs mounts fall away, as do tmpfs under /dev and /sys, the broken and the empty line. The
// escaped "\040" comes back as a space, and the second /home entry is not repeated.
TEST(SearchDrives, KeepsLocalDisksAndRamDisksInListedOrder) {
  const char* mounts =
      "sysfs /sys sysfs rw,nosuid 0 0\n"
      "proc /proc proc rw 0 0\n"
      "/dev/nvme0n1p2 / ext4 rw,relatime 0 0\n"
      "devtmpfs /dev devtmpfs rw 0 0\n"
      "tmpfs /run tmpfs rw 0 0\n"
      "tmpfs /dev/shm tmpfs rw 0 0\n"
      "tmpfs /sys/fs/cgroup tmpfs rw 0 0\n"
      "tmpfs /devices tmpfs rw 0 0\n"
      "cgroup2 /sys/fs/cgroup cgroup2 rw 0 0\n"
      "/dev/sda1 /media/Meine\\040Daten vfat rw 0 0\n"
      "server:/export /mnt/nas nfs4 rw 0 0\n"
      "//nas/share /mnt/smb cifs rw 0 0\n"
      "sshfs#me@host: /mnt/ssh fuse.sshfs rw 0 0\n"
      "/dev/sr0 /media/cdrom iso9660 ro 0 0\n"
      "/dev/loop3 /snap/core/1 squashfs ro 0 0\n"
      "overlay /var/lib/containers/x overlay rw 0 0\n"
      "/dev/nvme0n1p3 /home btrfs rw 0 0\n"
      "/dev/nvme0n1p4 /home btrfs rw 0 0\n"
      "broken line\n"
      "\n";
  std::vector<std::string> points;
  for (const SearchDrive& d : ParseMounts(mounts)) points.push_back(d.mountPoint);
  // "/devices" is kept although it starts with "/dev", so the exclusion goes by whole path
  // components rather than by text prefix.
  EXPECT_EQ(points, (std::vector<std::string>{"/", "/run", "/devices", "/media/Meine Daten",
                                              "/var/lib/containers/x", "/home"}));
}

// Of the three entries only the folder survives: a mount point that is a regular file or does not
// exist is dropped, and an unreadable mounts file yields no drives at all.
TEST(SearchDrives, ReadsAMountsFileAndDropsMountPointsThatAreNoFolders) {
  test::TempDir dir;
  fs::create_directory(dir.File("disk"));
  std::ofstream(dir.File("hosts")) << "x";
  std::ofstream(dir.File("mounts")) << "/dev/sda1 " << dir.File("disk") << " ext4 rw 0 0\n"
                                    << "/dev/sda1 " << dir.File("hosts") << " ext4 rw 0 0\n"
                                    << "tmpfs " << dir.File("gone") << " tmpfs rw 0 0\n";
  const std::vector<SearchDrive> drives = ListSearchDrives(dir.File("mounts"));
  ASSERT_EQ(drives.size(), 1u);
  EXPECT_EQ(drives[0].mountPoint, dir.File("disk"));
  EXPECT_EQ(drives[0].device, "/dev/sda1");
  EXPECT_TRUE(ListSearchDrives(dir.File("missing")).empty());

  const std::vector<SearchDrive> two = {{"/", "/dev/a", "ext4"}, {"/home", "/dev/b", "xfs"}};
  // Index 0 selects every drive; 1 and upwards pick one drive counting from 1, so 2 is "/home",
  // while 3 and -1 lie outside the list and give nothing.
  EXPECT_EQ(SearchRoots(two, 0), (std::vector<std::string>{"/", "/home"}));
  EXPECT_EQ(SearchRoots(two, 2), (std::vector<std::string>{"/home"}));
  EXPECT_TRUE(SearchRoots(two, 3).empty());
  EXPECT_TRUE(SearchRoots(two, -1).empty());
}

// A folder tree to search, the search object and the messages shown at its end.
class FileSearchTest : public ::testing::Test {
 protected:
  // Creates the file with the given number of 'x' bytes below the temporary folder, making parent
  // folders as needed, and returns its full path.
  std::string Make(const std::string& relative, std::size_t bytes = 0) {
    const fs::path path = fs::path(dir.Path()) / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
    return path.string();
  }

  // Polls like the dialog's timer until the end arrives; fails after a generous limit so
  // that a search that never ends shows up as a failure, not a hang.
  std::vector<FileSearchUpdate> PollToEnd() {
    std::vector<FileSearchUpdate> updates;
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < deadline) {
      updates.push_back(search.Poll());
      if (updates.back().finished) return updates;
      std::this_thread::sleep_for(5ms);
    }
    ADD_FAILURE() << "the search did not end";
    // Stops the worker so it does not keep walking the temporary folder after a failed test.
    search.StopAndWait();
    return updates;
  }

  // Sorted so the comparison does not depend on the order in which the worker met the files.
  static std::vector<std::string> FoundPaths(const std::vector<FileSearchUpdate>& updates) {
    std::vector<std::string> paths;
    for (const auto& u : updates)
      for (const auto& f : u.found) paths.push_back(f.path);
    std::sort(paths.begin(), paths.end());
    return paths;
  }

  // Returns whether a message was shown; the tests expect true for a completed search and false
  // for a stopped one.
  bool ShowEnd(const FileSearchUpdate& update) {
    return ShowSearchEnd(MessageContext{interaction, texts}, update);
  }

  test::TempDir dir;
  FileSearch search;
  test::ScriptedInteraction interaction;
  // The German table is what the expected message texts below are written in.
  const TextSource& texts = StringTable::German();
};

TEST_F(FileSearchTest, FindsLogbookFilesKeepsThemAndReportsTheCount) {
  const std::string alt = Make("ALT.KM", 2047);
  const std::string neu = Make("Fahrten/2023/neu.Km2", 4096);
  Make("$Recycle.km2", 10);
  Make("Fahrten/notes.txt", 10);
  Make("Fahrten/x.km2.bak", 10);
  // Fields are second, minute, hour, day, month from 0 (4 is May), years since 1900 (123 is 2023);
  // isdst -1 lets mktime decide daylight saving, and noon keeps the date from shifting.
  const std::tm noon{0, 0, 12, 17, 4, 123, 0, 0, -1};  // 17 May 2023, local time
  // mktime may normalise its argument, so it works on a copy of the constant.
  std::tm local = noon;
  const timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
  // Sets both access and modification time, which the row below shows as 17.05.2023.
  ASSERT_EQ(::utimensat(AT_FDCWD, neu.c_str(), times, 0), 0);

  ASSERT_TRUE(search.Start({dir.Path()}));
  const auto updates = PollToEnd();
  // The dollar name, the text file and the ".km2.bak" file are skipped.
  EXPECT_EQ(FoundPaths(updates), (std::vector<std::string>{alt, neu}));

  const FileSearchUpdate& end = updates.back();
  EXPECT_TRUE(end.completed);
  EXPECT_EQ(end.count, 2);
  EXPECT_FALSE(search.IsRunning());
  // At least one update carried a folder line for the dialog.
  EXPECT_TRUE(std::any_of(updates.begin(), updates.end(),
                          [](const FileSearchUpdate& u) { return u.folderText.has_value(); }));

  ASSERT_TRUE(ShowEnd(end));
  ASSERT_EQ(interaction.shown.size(), 1u);
  EXPECT_NE(interaction.shown[0].text.find("Es wurden 2 Datei(en) gefunden."), std::string::npos);
  EXPECT_EQ(interaction.shown[0].style, MessageStyle::kInformation);

  // Kept for the next opening of the dialog; the end is delivered only once.
  std::vector<FoundFile> kept = search.TakeResultsForDisplay();
  ASSERT_EQ(kept.size(), 2u);
  // After the results were taken, Poll brings no files and no second end.
  const FileSearchUpdate later = search.Poll();
  EXPECT_TRUE(later.found.empty());
  EXPECT_FALSE(later.finished);

  std::sort(kept.begin(), kept.end(), [](auto& a, auto& b) { return a.path < b.path; });
  EXPECT_EQ(kept[0].name, "ALT.KM");
  EXPECT_EQ(kept[0].sizeKb, 1u);  // 2047 bytes, rounded down
  const FoundFileRow row = MakeFoundFileRow(kept[1], 0, texts);
  EXPECT_EQ(row.name, "neu.Km2");
  EXPECT_EQ(row.date, "17.05.2023");
  // 4096 bytes are 4 KB.
  EXPECT_EQ(row.size, "4 KB");
  EXPECT_EQ(row.path, neu);
  EXPECT_EQ(row.image, kImageLogbookFile);
  // The .KM file gets the older logbook image, the .Km2 file the current one.
  EXPECT_EQ(MakeFoundFileRow(kept[0], 0, texts).image, kImageOlderLogbookFile);
}

TEST_F(FileSearchTest, ACompletedSearchWithoutFindingsReportsZero) {
  Make("leer/readme.txt");
  ASSERT_TRUE(search.Start({dir.Path()}));
  const FileSearchUpdate end = PollToEnd().back();
  EXPECT_TRUE(end.completed);
  ASSERT_TRUE(ShowEnd(end));
  ASSERT_EQ(interaction.shown.size(), 1u);
  EXPECT_NE(interaction.shown[0].text.find("Es wurden 0 Datei(en) gefunden."), std::string::npos);
}

TEST_F(FileSearchTest, StoppingEndsWithoutSummary) {
  Make("a.km2");
  Make("sub/b.km2");
  // The listener is called for each folder the worker enters, so the stop arrives at the very
  // first one.
  search.SetFolderListener([this](const std::string&) { search.RequestStop(); });
  ASSERT_TRUE(search.Start({dir.Path(), dir.Path() + "/sub"}));
  const FileSearchUpdate end = PollToEnd().back();
  EXPECT_TRUE(end.finished);
  EXPECT_FALSE(end.completed);
  // A stopped search keeps no results and gets no summary.
  EXPECT_TRUE(search.Results().empty());
  EXPECT_FALSE(ShowEnd(end));
  EXPECT_TRUE(interaction.shown.empty());
}

TEST_F(FileSearchTest, StartingAgainClearsThePreviousResults) {
  Make("a.km2");
  ASSERT_TRUE(search.Start({dir.Path()}));
  PollToEnd();
  ASSERT_EQ(search.Results().size(), 1u);
  fs::remove(dir.File("a.km2"));
  ASSERT_TRUE(search.Start({dir.Path()}));
  // A fresh start drops the file found by the first run, so the count is 0.
  EXPECT_EQ(PollToEnd().back().count, 0);
  EXPECT_TRUE(search.Results().empty());
}

TEST_F(FileSearchTest, SymbolicLinksNeverLeadIntoALoop) {
  const std::string real = Make("a/x.km2");
  fs::create_directory_symlink(dir.Path(), dir.File("a/up"));  // back to the root
  fs::create_directory_symlink(".", dir.File("a/self"));
  fs::create_directory_symlink(dir.File("a"), dir.File("b"));
  fs::create_symlink(real, dir.File("link.km2"));  // a link to a file is a file
  fs::create_symlink(dir.File("nowhere.km2"), dir.File("dangling.km2"));
  fs::create_directory_symlink(dir.File("a"), dir.File("folder.km2"));

  // Root and "b" both lead into "a", yet x.km2 appears once under its real path; the dangling link
  // and the directory named folder.km2 are not files, while link.km2 points to a file and is
  // found.
  ASSERT_TRUE(search.Start({dir.Path(), dir.File("b")}));
  const auto updates = PollToEnd();
  EXPECT_EQ(FoundPaths(updates), (std::vector<std::string>{real, dir.File("link.km2")}));
  EXPECT_TRUE(updates.back().completed);
}

TEST_F(FileSearchTest, ClosingWaitsALimitedTimeForABusyWorker) {
  Make("a.km2");
  std::promise<void> entered, release;
  // A shared future is copyable, which std::function needs; a plain future is move-only.
  std::shared_future<void> released = release.get_future().share();
  search.SetFolderListener([&entered, released](const std::string&) {
    entered.set_value();
    released.wait();
  });
  ASSERT_TRUE(search.Start({dir.Path()}));
  entered.get_future().wait();  // the worker is busy in the first folder

  const auto before = std::chrono::steady_clock::now();
  // The wait gives up after 200 ms and reports false while the blocked worker still runs.
  EXPECT_FALSE(search.StopAndWait(200ms));
  EXPECT_GE(std::chrono::steady_clock::now() - before, 200ms);
  EXPECT_TRUE(search.IsRunning());
  EXPECT_FALSE(search.Start({dir.Path()}));  // refused while the old worker runs

  release.set_value();
  EXPECT_TRUE(search.StopAndWait());
  EXPECT_FALSE(search.IsRunning());
  // The search was stopped, so its end does not count as completed.
  EXPECT_FALSE(search.Poll().completed);

  // The listener is cleared because the next search would call set_value on the satisfied promise
  // again, which throws std::future_error.
  search.SetFolderListener({});
  ASSERT_TRUE(search.Start({dir.Path()}));
  EXPECT_EQ(PollToEnd().back().count, 1);
}

}  // namespace
}  // namespace odolux
