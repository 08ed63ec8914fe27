/*
 * Checks a logbook record file of 256-byte blocks in two passes over the same bytes. CheckBlocks
 * first walks the raw blocks through a reader (the FileReader window for a path, the ImageReader
 * for bytes in memory), checking the header, the free blocks, each run's frames and the ids. It
 * then loads every record through a read-only CVarBase and reports runs that this load did not
 * deliver. Problems are kept in the order found, up to the first 50.
 */
#include "data/RecordFileCheck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "data/CEntwurf.h"
#include "data/CEreignis.h"
#include "data/CFahrer.h"
#include "data/CFahrt.h"
#include "data/CGruppen.h"
#include "data/CHeimladung.h"
#include "data/COptionItem.h"
#include "data/CStandardFahrt.h"
#include "data/CTermin.h"
#include "data/CZielKoordinaten.h"
#include "data/LittleEndian.h"
#include "data/RecordImageFileSystem.h"

namespace odolux {
namespace {

// Unknown types give nullptr; such runs are still marked delivered but never loaded.
std::unique_ptr<CVarData> RecordOfType(int type, CVarBase& file) {
  switch (type) {
    case RecordType::kOption:
      return std::make_unique<COptionItem>(file);
    case RecordType::kOptionImage:
      return std::make_unique<COptionImage>(file);
    case RecordType::kDriver:
      return std::make_unique<CFahrer>(file);
    case RecordType::kCostGroup:
      return std::make_unique<CGruppen>(file);
    case RecordType::kTrip:
      return std::make_unique<CFahrt>(file);
    case RecordType::kReceipt:
      return std::make_unique<CEreignis>(file);
    case RecordType::kStandardTrip:
      return std::make_unique<CStandardFahrt>(file);
    case RecordType::kHomeCharging:
      return std::make_unique<CHeimladung>(file);
    case RecordType::kReminder:
      return std::make_unique<CTermin>(file);
    case RecordType::kDraft:
      return std::make_unique<CEntwurf>(file);
    case RecordType::kDestinationPoint:
      return std::make_unique<CZielKoordinaten>(file);
    default:
      return nullptr;
  }
}

// Reads a regular file block by block through a window, so a file of any size is checked in
// little memory.
class FileReader {
 public:
  explicit FileReader(const std::string& path) {
    // O_NONBLOCK keeps the open from waiting on a pipe with no writer; blocks are read only when
    // fstat shows a regular file.
    m_fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0) {
      m_error = std::strerror(errno);
      return;
    }
    struct stat st {};
    if (::fstat(m_fd, &st) != 0) {
      m_error = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
      m_error = S_ISDIR(st.st_mode) ? "is a folder, not a logbook file"
                                    : "is not a regular file (pipe, device or socket)";
    } else {
      m_size = static_cast<std::uint64_t>(st.st_size);
    }
  }
  ~FileReader() {
    if (m_fd >= 0) ::close(m_fd);
  }
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  bool Ok() const { return m_fd >= 0 && m_error.empty(); }
  const std::string& Error() const { return m_error; }
  std::uint64_t Size() const { return m_size; }

  // Block k, or nullptr when it cannot be read.
  const std::uint8_t* Block(std::uint64_t k) {
    // A block outside the window refills it from that block, 1024 blocks at a time, so a forward
    // walk reads the file in large pieces; a pointer returned earlier is invalid after a refill.
    if (k < m_first || k >= m_first + m_count) {
      m_first = k;
      m_count = 0;
      m_window.resize(kWindow * 256);
      std::size_t done = 0;
      while (done < m_window.size()) {
        ssize_t got = ::pread(m_fd, m_window.data() + done, m_window.size() - done,
                              static_cast<off_t>(k * 256 + done));
        // Interrupted reads are retried; an error or the end of the file ends the fill with what
        // was read so far.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<std::size_t>(got);
      }
      // A trailing partial block is not counted, so asking for it gives nullptr.
      m_count = done / 256;
      if (k >= m_first + m_count) return nullptr;
    }
    return &m_window[static_cast<std::size_t>(k - m_first) * 256];
  }

 private:
  static constexpr std::uint64_t kWindow = 1024;
  int m_fd = -1;
  std::string m_error;
  std::uint64_t m_size = 0;
  std::vector<std::uint8_t> m_window;
  std::uint64_t m_first = 0, m_count = 0;
};

// A file already read whole into memory.
class ImageReader {
 public:
  explicit ImageReader(const std::vector<std::uint8_t>& image) : m_image(image) {}
  std::uint64_t Size() const { return m_image.size(); }
  const std::uint8_t* Block(std::uint64_t k) const {
    // nullptr for a block not wholly inside the image: block 3 of a 900-byte image would end at
    // byte 1024.
    return (k + 1) * 256 <= m_image.size() ? m_image.data() + k * 256 : nullptr;
  }

 private:
  const std::vector<std::uint8_t>& m_image;
};

// The check over the blocks `in` delivers; `file` reads the same blocks as records.
template <class Reader>
RecordFileCheckResult CheckBlocks(Reader& in, CVarBase& file) {
  using Kind = RecordFileProblem::Kind;
  RecordFileCheckResult r;
  auto problem = [&](std::uint64_t block, Kind kind, std::uint32_t id = 0) {
    // Only the first 50 problems are kept; the check itself runs on.
    if (r.problems.size() < 50) r.problems.push_back({kind, block, id, {}});
  };
  const std::uint64_t size = in.Size();
  // The partial block is reported by its index, so a 600-byte file gives block 2; only whole
  // blocks are checked.
  if (size % 256 != 0) problem(size / 256, Kind::kPartialBlock);
  if (size < 256) {
    problem(0, Kind::kNoHeader);
    return r;
  }
  const std::uint64_t blocks = size / 256;
  const std::uint8_t* h = in.Block(0);
  if (!h) {
    problem(0, Kind::kUnreadable);
    return r;
  }
  // The header frame must read 1, 0, 0, 0; bytes 4 to 7 hold the next id, and every byte after
  // must be zero.
  if (h[0] != 1 || h[1] != 0 || h[2] != 0 || h[3] != 0) problem(0, Kind::kHeaderFrame);
  r.nextId = GetLE32(h + 4);
  for (std::size_t i = 8; i < 256; ++i) {
    if (h[i] != 0) {
      problem(0, Kind::kHeaderPayload);
      break;
    }
  }
  struct Run {
    int type;
    std::uint32_t id;
    std::uint64_t block;
  };
  std::vector<Run> records;
  for (std::uint64_t k = 1; k < blocks;) {
    const std::uint8_t* f = in.Block(k);
    if (!f) {
      problem(k, Kind::kUnreadable);
      break;
    }
    // A block whose first byte is 0 is free and must be zero throughout.
    if (f[0] == 0) {
      for (int i = 0; i < 256; ++i) {
        if (f[i] != 0) {
          problem(k, Kind::kFreeBlockNotZero);
          break;
        }
      }
      ++k;
      continue;
    }
    // The fields are copied out of f before the continuation loop, whose reads may refill the
    // window and invalidate f.
    std::uint32_t owner = GetLE32(f + 4);
    int n = f[2], type = f[3];
    // A bad start frame, or a run reaching past the last whole block, is reported, and the walk
    // resumes at the next block.
    if (f[0] != 1 || f[1] != 0 || n == 0 || k + n > blocks) {
      problem(k, Kind::kRunStart);
      ++k;
      continue;
    }
    // Every block of the run, the first included, must carry 1, its index in the run, the run
    // length, the type and the owner id; a bad block is reported, but the run still counts and is
    // skipped whole.
    for (int j = 0; j < n; ++j) {
      const std::uint8_t* g = in.Block(k + j);
      if (!g || g[0] != 1 || g[1] != j || g[2] != n || g[3] != type || GetLE32(g + 4) != owner) {
        problem(k + j, Kind::kContinuation);
      }
    }
    // Valid ids run from 1 up to one below the header's next id.
    if (owner == 0 || owner >= r.nextId) problem(k, Kind::kIdOutOfRange);
    if (!RecordType::IsKnown(type)) problem(k, Kind::kUnknownType);
    r.records[type]++;
    records.push_back({type, owner, k});
    k += static_cast<std::uint64_t>(n);
  }
  std::vector<std::uint32_t> ids;
  ids.reserve(records.size());
  for (const auto& record : records) ids.push_back(record.id);
  std::sort(ids.begin(), ids.end());
  for (std::size_t i = 1; i < ids.size(); ++i) {
    // Each duplicated id is reported once, on its first repeat: sorted ids 5, 5, 5 are reported at
    // i = 1 and not at i = 2, where ids[0] equals ids[2].
    if (ids[i] == ids[i - 1] && (i == 1 || ids[i - 2] != ids[i])) {
      // Block 0 stands for the whole file, as the copies may lie in several runs.
      problem(0, Kind::kDuplicateId, ids[i]);
    }
  }
  // Every record is read back the way the program loads a logbook, in one pass: a record
  // that pass does not deliver intact is unreadable.
  std::vector<bool> delivered(static_cast<std::size_t>(blocks), false);
  // This is the program's own record scan, skipping the index; only the first block of each
  // delivered run is marked.
  file.ForEachRecord(
      [&](const RecordRun& run) {
        // Keeps the index into delivered within the blocks counted here.
        if (run.firstBlock >= blocks) return;
        if (auto record = RecordOfType(run.type, file)) run.LoadInto(*record);
        delivered[run.firstBlock] = true;
      },
      nullptr, CVarBase::ScanIndex::kSkip);
  for (const Run& run : records) {
    if (!delivered[static_cast<std::size_t>(run.block)])
      problem(run.block, Kind::kRecordUnreadable, run.id);
  }
  return r;
}

}  // namespace

RecordFileCheckResult CheckRecordFile(const std::string& path) {
  // Opened without blocking and examined before anything is read: a pipe would wait for a
  // writer, a device would never end.
  FileReader in(path);
  if (!in.Ok()) {
    RecordFileCheckResult r;
    // The only problem reported: the path and the reason it could not be used.
    r.problems.push_back({RecordFileProblem::Kind::kNotAFile, 0, 0, path + ": " + in.Error()});
    return r;
  }
  CVarBase file;
  file.SetReadOnly(true);  // checking never changes the file
  file.SetFileName(path);
  return CheckBlocks(in, file);
}

RecordFileCheckResult CheckRecordImage(const std::vector<std::uint8_t>& image) {
  ImageReader in(image);
  // Both readers work on the same vector, which must outlive the check.
  RecordImageFileSystem fs(image);
  CVarBase file(fs);
  file.SetReadOnly(true);
  file.SetFileName("image");
  return CheckBlocks(in, file);
}

// The three kinds that carry an id or a detail have their own text; every other kind reads as
// "block N: " and its description, for example "block 7: free block not zero".
std::string RecordFileProblem::Text() const {
  switch (kind) {
    case Kind::kNotAFile:
      return detail;
    case Kind::kDuplicateId:
      return "block " + std::to_string(block) + ": duplicate id " + std::to_string(id);
    case Kind::kRecordUnreadable:
      return "block " + std::to_string(block) + ": record " + std::to_string(id) + " unreadable";
    default:
      break;
  }
  const char* what = "";
  switch (kind) {
    case Kind::kPartialBlock:
      what = "file length is not a whole number of blocks";
      break;
    case Kind::kNoHeader:
      what = "no header block";
      break;
    case Kind::kUnreadable:
      what = "unreadable";
      break;
    case Kind::kHeaderFrame:
      what = "header frame";
      break;
    case Kind::kHeaderPayload:
      what = "header payload not zero";
      break;
    case Kind::kFreeBlockNotZero:
      what = "free block not zero";
      break;
    case Kind::kRunStart:
      what = "run start frame";
      break;
    case Kind::kContinuation:
      what = "continuation frame";
      break;
    case Kind::kIdOutOfRange:
      what = "id outside the header's range";
      break;
    case Kind::kUnknownType:
      what = "unknown type";
      break;
    default:
      break;
  }
  return "block " + std::to_string(block) + ": " + what;
}

}  // namespace odolux
