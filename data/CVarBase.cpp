#include "data/CVarBase.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "data/CVarData.h"
#include "data/LittleEndian.h"
#include "data/RecordFileMessages.h"
#include "data/RecordStream.h"
#include "data/RecordTypes.h"

namespace odolux {
namespace {

SilentFileErrorReporter g_silentReporter;

// Frame bytes of a block.
struct Frame {
  std::uint8_t used, index, runLength, type;
  std::uint32_t owner;
};

Frame ReadFrame(const std::uint8_t* block) {
  return Frame{block[0], block[1], block[2], block[3], GetLE32(block + 4)};
}

void WriteFrame(std::uint8_t* block, const Frame& f) {
  block[0] = f.used;
  block[1] = f.index;
  block[2] = f.runLength;
  block[3] = f.type;
  PutLE32(block + 4, f.owner);
}

// Payloads of a run are joined until this many bytes are filled.
constexpr std::size_t kJoinLimit = 59751;

void JoinRun(const std::uint8_t* blocks, std::uint32_t n, RecordStream& stream) {
  // A one-block record is loaded where it lies; the payloads of a longer run are joined once.
  if (n == 1) {
    stream.LoadView(blocks + CVarBase::kFrameSize, CVarBase::kPayload);
    return;
  }
  std::uint32_t joined = 0;
  while (joined < n && static_cast<std::size_t>(joined) * CVarBase::kPayload < kJoinLimit) ++joined;
  std::uint8_t* image = stream.ImageToFill(static_cast<std::size_t>(joined) * CVarBase::kPayload);
  for (std::uint32_t k = 0; k < joined; ++k) {
    const std::uint8_t* payload =
        blocks + static_cast<std::size_t>(k) * CVarBase::kBlockSize + CVarBase::kFrameSize;
    std::memcpy(image + static_cast<std::size_t>(k) * CVarBase::kPayload, payload,
                CVarBase::kPayload);
  }
  stream.StartLoading();
}

// True when the n blocks from `blocks` form one intact run: every block is used (flag 1) and
// carries its own index and the run's length, type and owner, and the block after the run (when
// the file has one) does not continue it. A damaged run length would otherwise make a reader
// jump over the records behind it, or cut a record short.
bool RunIntact(const std::uint8_t* blocks, std::uint32_t n, bool lastInFile) {
  Frame head = ReadFrame(blocks);
  if (!lastInFile) {
    Frame after = ReadFrame(blocks + static_cast<std::size_t>(n) * CVarBase::kBlockSize);
    if (after.used != 0 && after.index == n && after.owner == head.owner &&
        after.type == head.type) {
      return false;
    }
  }
  for (std::uint32_t k = 0; k < n; ++k) {
    Frame f = ReadFrame(blocks + static_cast<std::size_t>(k) * CVarBase::kBlockSize);
    if (f.used != 1 || f.index != k || f.runLength != head.runLength || f.type != head.type ||
        f.owner != head.owner) {
      return false;
    }
  }
  return true;
}

// A free block has a frame of zeros; a used flag of 0 before any other frame byte means the flag
// was lost.
bool FreeFrame(const std::uint8_t* block) {
  for (std::uint32_t i = 0; i < CVarBase::kFrameSize; ++i) {
    if (block[i] != 0) return false;
  }
  return true;
}

// A type code a record can have: the seven of the logbook (12-18), or one of the codes from 32
// on that later record kinds take (a reader that does not know them passes them over). Any
// other code is a damaged frame.
bool RecordTypeCode(std::uint8_t type) {
  return (type >= RecordType::kOption && type <= RecordType::kStandardTrip) || type >= 32;
}

// The frame a run begins with: used, index 0, a length and a record type.
bool StartFrame(const Frame& f) {
  return f.used == 1 && f.index == 0 && f.runLength >= 1 && RecordTypeCode(f.type);
}

// The impossible frame an interrupted write leaves behind.
bool DebrisLike(const Frame& f) {
  return f.used > 1 && f.owner > 100000000u && f.runLength > 1 && f.index > 1;
}

// Debris of an interrupted write: an impossible frame that the block after it (`next`, nullptr
// when there is none or it cannot be read) does not continue.
bool DebrisFrame(const Frame& f, const Frame* next) {
  if (!DebrisLike(f) || !next) return false;
  return next->owner != f.owner || next->runLength != f.runLength || next->index != f.index + 1;
}

// The record ids a scan has met. Ids below the header's next id (the usual ones) are kept in a
// bitmap, others in a table, so that a scan of a large file costs little per record.
class SeenIds {
 public:
  SeenIds(std::uint32_t nextId, std::uint32_t blocks) {
    // A damaged header may name a huge next id: the bitmap then stays small and the table
    // takes the rest.
    const std::uint64_t bits = std::min<std::uint64_t>(
        nextId, static_cast<std::uint64_t>(blocks) * 64 + (std::uint64_t{1} << 20));
    m_bits.assign(static_cast<std::size_t>((bits + 63) / 64), 0);
  }
  // False when the id was met before.
  bool Insert(std::uint32_t id) {
    const std::size_t word = id / 64;
    if (word < m_bits.size()) {
      const std::uint64_t mask = std::uint64_t{1} << (id % 64);
      if (m_bits[word] & mask) return false;
      m_bits[word] |= mask;
      return true;
    }
    return m_others.Emplace(id, 0).second;
  }

 private:
  std::vector<std::uint64_t> m_bits;
  RunStartMap m_others;
};

// Counts the places a scan passes over as damaged: the blocks of one damaged run, met one after
// the other, count once. A block continues the run before it when it carries the same owner and
// type, or the next index of the same run length (its own owner or type byte is the damage).
class DamageCounter {
 public:
  void Note(std::uint32_t block, const Frame& f, std::uint32_t& count) {
    const bool sameRecord = f.owner == m_owner && f.type == m_type;
    const bool nextIndex = f.index == m_index + 1 && f.runLength == m_runLength;
    const bool sameRun = m_any && block == m_last + 1 && (sameRecord || nextIndex);
    if (!sameRun) ++count;
    m_any = true;
    m_last = block;
    m_owner = f.owner;
    m_type = f.type;
    m_index = f.index;
    m_runLength = f.runLength;
  }

 private:
  bool m_any = false;
  std::uint32_t m_last = 0, m_owner = 0;
  std::uint8_t m_type = 0, m_index = 0, m_runLength = 0;
};

std::uint32_t BlocksOf(std::uint64_t bytes) {
  return static_cast<std::uint32_t>((bytes + CVarBase::kBlockSize - 1) / CVarBase::kBlockSize);
}

}  // namespace

// Keeps the file open for a scope.
class CVarBase::OpenScope {
 public:
  explicit OpenScope(CVarBase& file) : m_file(file), m_open(file.Open()) {}
  ~OpenScope() {
    if (m_open) m_file.Close();
  }
  OpenScope(const OpenScope&) = delete;
  OpenScope& operator=(const OpenScope&) = delete;
  explicit operator bool() const { return m_open; }
  // The file stays open beyond the scope (a header hold keeps it).
  void Keep() { m_open = false; }

 private:
  CVarBase& m_file;
  bool m_open;
};

// Holds a byte-range lock for a scope; Release ends it early and tells whether unlocking worked.
class CVarBase::RegionLock {
 public:
  RegionLock(CVarBase& file, std::uint64_t offset, std::uint64_t length, bool force)
      : m_file(file),
        m_offset(offset),
        m_length(length),
        m_force(force),
        m_locked(file.LockRegion(offset, length, force)) {}
  ~RegionLock() {
    if (m_locked) m_file.UnlockRegion(m_offset, m_length, m_force);
  }
  RegionLock(const RegionLock&) = delete;
  RegionLock& operator=(const RegionLock&) = delete;
  explicit operator bool() const { return m_locked; }
  bool Release() {
    m_locked = false;
    return m_file.UnlockRegion(m_offset, m_length, m_force);
  }
  void Keep() { m_locked = false; }

 private:
  CVarBase& m_file;
  std::uint64_t m_offset, m_length;
  bool m_force;
  bool m_locked;
};

// Holds the header block (and with it the right to hand out ids and blocks) for a scope.
class CVarBase::HeaderHold {
 public:
  explicit HeaderHold(CVarBase& file) : m_file(file), m_held(file.AcquireHeader(header)) {}
  ~HeaderHold() {
    if (m_held) m_file.ReleaseHeader(header, false);
  }
  HeaderHold(const HeaderHold&) = delete;
  HeaderHold& operator=(const HeaderHold&) = delete;
  explicit operator bool() const { return m_held; }
  // Writes `changed` as the header block; the hold goes on either way.
  bool Write(const std::uint8_t* changed) {
    if (!m_file.WriteHeaderBlock(changed)) return false;
    std::memcpy(m_file.m_header, changed, kBlockSize);
    std::memcpy(header, changed, kBlockSize);
    return true;
  }

  std::uint8_t header[kBlockSize];

 private:
  CVarBase& m_file;
  bool m_held;
};

CVarBase::CVarBase(platform::RecordFileSystem& fs) : m_fs(fs), m_reporter(&g_silentReporter) {}

CVarBase::~CVarBase() {
  if (m_handle != platform::RecordFileSystem::kInvalid) m_fs.Close(m_handle);
}

void CVarBase::SetErrorReporter(FileErrorReporter* reporter) {
  m_reporter = reporter ? reporter : &g_silentReporter;
}

void CVarBase::ReportError() {
  ReportFileError(m_fileName);
}

void CVarBase::ReportFileError(const std::string& fileName) {
  m_reporter->ReportFileError(m_fs.LastErrorText(), fileName);
}

bool CVarBase::Open() {
  if (m_openCount > 0) {
    ++m_openCount;
    return true;
  }
  m_sizeKnown = false;
  m_handle = m_readOnly ? m_fs.OpenReadOnly(m_fileName) : m_fs.Open(m_fileName);
  if (m_handle == platform::RecordFileSystem::kInvalid) {
    ReportError();
    return false;
  }
  m_openCount = 1;
  return true;
}

bool CVarBase::Close() {
  if (m_openCount <= 0) return false;
  if (--m_openCount > 0) return true;
  bool ok = m_fs.Close(m_handle);
  m_handle = platform::RecordFileSystem::kInvalid;
  return ok;
}

std::uint32_t CVarBase::GetBlockCount() {
  if (IsOpen()) {
    if (m_headerHold >= 1 && m_sizeKnown) return BlocksOf(m_size);
    std::uint64_t size = 0;
    if (!m_fs.Size(m_handle, &size)) return 0;
    if (m_headerHold >= 1) {
      m_size = size;
      m_sizeKnown = true;
    }
    return BlocksOf(size);
  }
  std::int64_t size = m_fs.FileSize(m_fileName);
  return size < 0 ? 0 : BlocksOf(static_cast<std::uint64_t>(size));
}

void CVarBase::ResetFile() {
  if (IsOpen()) {
    m_openCount = 1;
    Close();
  }
  m_headerHold = 0;
  m_sizeKnown = false;
  m_indexValid = false;
  m_owners.clear();
  m_freeBlocks = 0;
  m_types.clear();
  m_firstBlock.Clear();
  m_startIds.Clear();
  m_freeHint = 1;
  m_runHint = 1;
  m_maxId = 0;
}

void CVarBase::SetFileName(const std::string& path) {
  ResetFile();
  m_fileName = path;
}

// ---- locking ---------------------------------------------------------------------------

bool CVarBase::LockRegion(std::uint64_t offset, std::uint64_t length, bool force) {
  // The holder of the header is already serialised against other instances.
  if (m_headerHold >= 1 && !force) return true;
  auto start = std::chrono::steady_clock::now();
  for (;;) {
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now() - start)
                       .count();
    if (elapsed > kLockTimeoutMs - 1) return false;
    auto result = m_readOnly ? m_fs.TryLockShared(m_handle, offset, length)
                             : m_fs.TryLock(m_handle, offset, length);
    if (result == platform::RecordFileSystem::LockResult::Locked) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(kLockRetryMs));
  }
}

bool CVarBase::UnlockRegion(std::uint64_t offset, std::uint64_t length, bool force) {
  if (m_headerHold >= 1 && !force) return true;
  if (m_fs.Unlock(m_handle, offset, length)) return true;
  ReportError();
  return false;
}

// ---- header transaction ----------------------------------------------------------------

void CVarBase::NoteWriteEnd(std::uint64_t end) {
  ++m_writesStarted;
  // A write that failed half way may still have grown the file, so the size is asked again.
  if (end > m_size) m_sizeKnown = false;
}

bool CVarBase::WriteHeaderBlock(const std::uint8_t* header) {
  NoteWriteEnd(kBlockSize);
  if (m_fs.WriteAt(m_handle, 0, header, kBlockSize)) return true;
  ++m_failedWrites;
  ReportError();
  return false;
}

bool CVarBase::AcquireHeader(std::uint8_t* header) {
  std::memset(header, 0, kBlockSize);
  if (m_headerHold >= 1) {
    ++m_headerHold;
    std::memcpy(header, m_header, kBlockSize);
    return true;
  }
  if (m_readOnly) return false;
  OpenScope open(*this);
  if (!open) return false;
  RegionLock lock(*this, 0, kBlockSize, true);
  if (!lock) return false;
  if (GetBlockCount() >= 1) {
    std::size_t got = 0;
    if (!m_fs.ReadAt(m_handle, 0, header, kBlockSize, &got)) {
      ReportError();
      return false;
    }
  } else {
    header[0] = 1;
    PutLE32(header + 4, 1);
    if (!WriteHeaderBlock(header)) return false;
  }
  std::memcpy(m_header, header, kBlockSize);
  m_headerHold = 1;
  // The file stays open and the header locked until the last ReleaseHeader.
  lock.Keep();
  open.Keep();
  return true;
}

bool CVarBase::PeekNextId(std::uint32_t* next) {
  if (m_headerHold >= 1) {
    *next = GetLE32(m_header + 4);
    return true;
  }
  // One try without waiting: an appender holding the header is busy with it only briefly, and
  // a scan must not wait for it.
  const auto locked = m_readOnly ? m_fs.TryLockShared(m_handle, 0, kBlockSize)
                                 : m_fs.TryLock(m_handle, 0, kBlockSize);
  if (locked != platform::RecordFileSystem::LockResult::Locked) return false;
  std::uint8_t head[kFrameSize];
  std::size_t got = 0;
  const bool read = m_fs.ReadAt(m_handle, 0, head, kFrameSize, &got) && got == kFrameSize;
  m_fs.Unlock(m_handle, 0, kBlockSize);
  if (read) *next = GetLE32(head + 4);
  return read;
}

bool CVarBase::ReleaseHeader(const std::uint8_t* header, bool write) {
  if (m_headerHold <= 0) return false;
  bool written = !write || WriteHeaderBlock(header);
  if (!written) m_headerHold = 1;  // a failed write ends every hold
  if (written && write) std::memcpy(m_header, header, kBlockSize);
  if (--m_headerHold == 0) {
    m_sizeKnown = false;
    UnlockRegion(0, kBlockSize, true);
    Close();
  }
  return written;
}

// ---- block I/O -------------------------------------------------------------------------

bool CVarBase::ReadBlocks(std::uint32_t first, std::uint32_t count, std::uint8_t* buffer) {
  std::memset(buffer, 0, static_cast<std::size_t>(count) * kBlockSize);
  m_lastReadFailure = ReadFailure::Error;
  OpenScope open(*this);
  if (!open) return false;
  std::uint32_t total = GetBlockCount();
  if (first >= total) return false;
  count = std::min(count, total - first);
  std::uint64_t offset = static_cast<std::uint64_t>(first) * kBlockSize;
  std::uint64_t length = static_cast<std::uint64_t>(count) * kBlockSize;
  RegionLock lock(*this, offset, length, false);
  if (!lock) {
    m_lastReadFailure = ReadFailure::Locked;
    return false;
  }
  std::size_t got = 0;
  if (!m_fs.ReadAt(m_handle, offset, buffer, length, &got)) {
    ReportError();
    return false;
  }
  if (!lock.Release()) return false;
  m_lastReadFailure = ReadFailure::None;
  return true;
}

bool CVarBase::WriteBlocksUnCounted(std::uint32_t first, std::uint32_t count,
                                    const std::uint8_t* buffer, std::uint32_t expectedOwner) {
  if (m_readOnly) return false;
  OpenScope open(*this);
  if (!open) return false;
  std::uint64_t offset = static_cast<std::uint64_t>(first) * kBlockSize;
  std::uint64_t length = static_cast<std::uint64_t>(count) * kBlockSize;
  RegionLock lock(*this, offset, length, false);
  if (!lock) return false;
  if (expectedOwner != 0 && static_cast<std::uint64_t>(first) + count <= GetBlockCount()) {
    std::vector<std::uint8_t> current(length);
    std::size_t got = 0;
    if (!m_fs.ReadAt(m_handle, offset, current.data(), length, &got)) {
      ReportError();
      return false;
    }
    for (std::uint32_t k = 0; k < count; ++k) {
      Frame f = ReadFrame(&current[static_cast<std::size_t>(k) * kBlockSize]);
      // The blocks meanwhile belong to another record: refuse without a message.
      if (f.used != 0 && f.owner != 0 && f.owner != expectedOwner) return false;
    }
  }
  NoteWriteEnd(offset + length);
  if (!m_fs.WriteAt(m_handle, offset, buffer, length)) {
    ReportError();
    return false;
  }
  return lock.Release();
}

bool CVarBase::WriteBlocks(std::uint32_t first, std::uint32_t count, const std::uint8_t* buffer,
                           std::uint32_t expectedOwner) {
  if (WriteBlocksUnCounted(first, count, buffer, expectedOwner)) return true;
  ++m_failedWrites;
  return false;
}

std::uint32_t CVarBase::RepairDebris(const std::vector<std::uint32_t>& blocks) {
  if (m_readOnly || blocks.empty()) return 0;
  OpenScope open(*this);
  if (!open) return 0;
  std::uint32_t cleared = 0;
  for (std::uint32_t b : blocks) {
    // The block and the one after it are looked at again under one lock: only what is still
    // debris on disk is cleared.
    const std::uint32_t total = GetBlockCount();
    if (b == 0 || b + 1 >= total) continue;
    RegionLock lock(*this, static_cast<std::uint64_t>(b) * kBlockSize, 2 * kBlockSize, false);
    if (!lock) continue;
    std::uint8_t pair[2 * kBlockSize];
    std::size_t got = 0;
    if (!m_fs.ReadAt(m_handle, static_cast<std::uint64_t>(b) * kBlockSize, pair, sizeof pair,
                     &got) ||
        got != sizeof pair) {
      continue;
    }
    Frame next = ReadFrame(pair + kBlockSize);
    if (!DebrisFrame(ReadFrame(pair), &next)) continue;
    std::uint8_t zeros[kBlockSize] = {};
    NoteWriteEnd(static_cast<std::uint64_t>(b + 1) * kBlockSize);
    if (!m_fs.WriteAt(m_handle, static_cast<std::uint64_t>(b) * kBlockSize, zeros, kBlockSize)) {
      ++m_failedWrites;
      ReportError();
      continue;
    }
    ClearIndexRun(b, 1);
    ++cleared;
  }
  return cleared;
}

bool CVarBase::Sync() {
  if (m_readOnly) return true;
  OpenScope open(*this);
  if (!open) return false;
  if (m_fs.Sync(m_handle)) return true;
  ++m_failedWrites;
  ReportError();
  return false;
}

// ---- index -----------------------------------------------------------------------------

void CVarBase::StartIndex(std::uint32_t total) {
  m_owners.assign(total, 0);
  m_freeBlocks = total > 1 ? total - 1 : 0;
  m_types.assign(total, 0);
  m_firstBlock.Clear();
  m_firstBlock.Reserve(total);
  m_startIds.Clear();
  m_startIds.Reserve(total);
  m_freeHint = 1;
  m_runHint = 1;
  m_maxId = 0;
  std::fill(std::begin(m_largestOfType), std::end(m_largestOfType), 0u);
  m_indexValid = false;
}

void CVarBase::IndexBlocks(std::uint32_t first, std::uint32_t count, const std::uint8_t* blocks) {
  for (std::uint32_t k = 0; k < count; ++k) {
    const std::uint8_t* block = blocks + static_cast<std::size_t>(k) * kBlockSize;
    Frame f = ReadFrame(block);
    std::uint32_t i = first + k;
    if (f.used == 0 || i >= m_owners.size()) continue;
    // Every used block is kept out of new runs, but only a run start names a record: debris
    // and run middles never decide where a record is or which ids are taken. A run that lies
    // wholly in these blocks must be intact as well.
    if (i >= 1 && m_owners[i] == 0 && f.owner != 0) --m_freeBlocks;
    if (i >= 1 && m_owners[i] != 0 && f.owner == 0) ++m_freeBlocks;
    m_owners[i] = f.owner;
    m_types[i] = f.type;
    if (i == 0 || !StartFrame(f)) continue;
    if (k + f.runLength <= count) {
      const bool last = k + f.runLength == count;
      if (!RunIntact(block, f.runLength, last)) continue;
    }
    NoteRunStart(i, f.owner, f.type);
  }
}

void CVarBase::NoteRunStart(std::uint32_t first, std::uint32_t id, int type) {
  m_firstBlock.Emplace(IdKey(id, type), first);
  m_startIds.Emplace(id, first);
  if (id < kIdLimit) m_maxId = std::max(m_maxId, id);
  std::uint32_t& largest = m_largestOfType[static_cast<std::uint8_t>(type)];
  largest = std::max(largest, id);
}

std::uint32_t CVarBase::LargestIdOfType(int type) {
  OpenScope open(*this);
  if (!open) return 0;
  std::uint32_t next = 0;
  const bool peeked = PeekNextId(&next);
  if (!m_indexValid || m_othersAppended || !peeked || next != m_knownNext) {
    // Records another instance appended are not in the index: read it afresh.
    BuildIndex();
    m_othersAppended = false;
  }
  const std::uint8_t code = static_cast<std::uint8_t>(type);
  std::uint32_t& largest = m_largestOfType[code];
  if (largest != 0 && m_firstBlock.Find(IdKey(largest, type))) return largest;
  largest = 0;
  for (std::size_t b = 0; b < m_types.size(); ++b) {
    if (m_types[b] == code && m_owners[b] > largest) largest = m_owners[b];
  }
  return largest;
}

bool CVarBase::BuildIndex() {
  StartIndex(0);
  OpenScope open(*this);
  if (!open) return false;
  // Read before the blocks: an id another instance hands out meanwhile shows as unknown.
  std::uint32_t next = 0;
  m_knownNext = PeekNextId(&next) ? next : 0;
  std::uint32_t total = GetBlockCount();
  StartIndex(total);
  std::vector<std::uint8_t> window(static_cast<std::size_t>(std::min(kWindowBlocks, total)) *
                                   kBlockSize);
  for (std::uint32_t start = 0; start < total; start += kWindowBlocks) {
    std::uint32_t count = std::min(kWindowBlocks, total - start);
    if (!ReadBlocks(start, count, window.data())) return false;
    IndexBlocks(start, count, window.data());
  }
  m_indexValid = true;
  return true;
}

void CVarBase::SetIndexRun(std::uint32_t first, std::uint32_t n, std::uint32_t id, int type) {
  if (m_owners.size() < static_cast<std::size_t>(first) + n) {
    const std::size_t before = std::max<std::size_t>(m_owners.size(), 1);
    m_owners.resize(static_cast<std::size_t>(first) + n, 0);
    m_types.resize(static_cast<std::size_t>(first) + n, 0);
    if (m_owners.size() > before) m_freeBlocks += m_owners.size() - before;
  }
  for (std::uint32_t k = 0; k < n; ++k) {
    const std::uint32_t at = first + k;
    if (at >= 1 && m_owners[at] == 0 && id != 0) --m_freeBlocks;
    if (at >= 1 && m_owners[at] != 0 && id == 0) ++m_freeBlocks;
    m_owners[first + k] = id;
    m_types[first + k] = static_cast<std::uint8_t>(type);
  }
  // The hints pass the blocks just taken: the next search does not walk the file from a block
  // that is no longer free.
  if (m_freeHint >= first && m_freeHint < first + n) m_freeHint = first + n;
  if (m_runHint >= first && m_runHint < first + n) m_runHint = first + n;
  if (id < kIdLimit) m_maxId = std::max(m_maxId, id);
  auto stillThere = [&](std::uint32_t old) {
    return old < m_owners.size() && m_owners[old] == id &&
           m_types[old] == static_cast<std::uint8_t>(type);
  };
  auto [start, inserted] = m_firstBlock.Emplace(IdKey(id, type), first);
  if (!inserted && (!stillThere(*start) || first < *start)) *start = first;
  auto [idStart, idInserted] = m_startIds.Emplace(id, first);
  if (!idInserted && (!stillThere(*idStart) || first < *idStart)) *idStart = first;
  std::uint32_t& largest = m_largestOfType[static_cast<std::uint8_t>(type)];
  largest = std::max(largest, id);
}

void CVarBase::ClearIndexRun(std::uint32_t first, std::uint32_t n) {
  for (std::uint32_t k = 0; k < n && first + k < m_owners.size(); ++k) {
    std::uint32_t i = first + k;
    if (m_owners[i] != 0) {
      const std::uint64_t key = IdKey(m_owners[i], m_types[i]);
      const std::uint32_t* start = m_firstBlock.Find(key);
      if (start && *start == i) m_firstBlock.Erase(key);
      const std::uint32_t* idStart = m_startIds.Find(m_owners[i]);
      if (idStart && *idStart == i) m_startIds.Erase(m_owners[i]);
    }
    if (i >= 1 && m_owners[i] != 0) ++m_freeBlocks;
    m_owners[i] = 0;
    m_types[i] = 0;
  }
  m_freeHint = std::min(m_freeHint, std::max<std::uint32_t>(first, 1));
  // The freed blocks may join a free block just before them.
  m_runHint = std::min(m_runHint, std::max<std::uint32_t>(first > 1 ? first - 1 : 1, 1));
}

std::uint32_t CVarBase::FindFreeRun(std::uint32_t n) {
  if (!m_indexValid) BuildIndex();
  std::uint32_t fallback = GetBlockCount();
  if (n == 0 || m_freeBlocks < n) return fallback;
  std::uint64_t limit = std::min<std::uint64_t>(fallback, m_owners.size());
  std::uint32_t runStart = 0, runLength = 0;
  std::uint32_t firstFreeSeen = 0, firstRunSeen = 0;
  const std::uint32_t from = std::max<std::uint32_t>(m_freeHint, 1);
  std::uint32_t i = n >= 2 ? std::max(from, m_runHint) : from;
  const bool fromFirstFree = i == from;
  for (; static_cast<std::uint64_t>(i) + n < limit; ++i) {
    if (m_owners[i] != 0) {
      runLength = 0;
      continue;
    }
    if (firstFreeSeen == 0) firstFreeSeen = i;
    if (runLength == 0) runStart = i;
    if (++runLength == 2 && firstRunSeen == 0) firstRunSeen = runStart;
    if (runLength == n) break;
  }
  if (fromFirstFree)
    m_freeHint = firstFreeSeen != 0 ? firstFreeSeen : std::max<std::uint32_t>(i, 1);
  if (n >= 2) {
    // Where the scan stopped, a free run may go on past the blocks it looked at.
    m_runHint = firstRunSeen != 0 ? firstRunSeen : (runLength > 0 ? runStart : std::max(i, 1u));
  }
  if (runLength != n) return fallback;

  // The index may be stale: the run must really be free on disk.
  std::vector<std::uint8_t> blocks(static_cast<std::size_t>(n) * kBlockSize);
  if (!ReadBlocks(runStart, n, blocks.data())) return fallback;
  for (std::uint32_t k = 0; k < n; ++k) {
    if (blocks[static_cast<std::size_t>(k) * kBlockSize] != 0) {
      m_indexValid = false;
      return fallback;
    }
  }
  return runStart;
}

// ---- records ---------------------------------------------------------------------------

bool CVarBase::BuildImage(CVarData& record, std::vector<std::uint8_t>& blocks,
                          std::uint32_t* runLength) {
  RecordStream stream;
  record.Serialize(stream);
  if (stream.overflowed() || stream.used() > RecordStream::kMaxImage) return false;
  std::uint32_t n = std::max<std::uint32_t>(
      1, static_cast<std::uint32_t>((stream.used() + kPayload - 1) / kPayload));
  blocks.assign(static_cast<std::size_t>(n) * kBlockSize, 0);
  for (std::uint32_t k = 0; k < n; ++k) {
    std::uint8_t* block = &blocks[static_cast<std::size_t>(k) * kBlockSize];
    WriteFrame(block, Frame{1, static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(n),
                            static_cast<std::uint8_t>(record.TypeCode()), record.Id()});
    std::size_t from = static_cast<std::size_t>(k) * kPayload;
    std::size_t len =
        std::min<std::size_t>(kPayload, stream.used() - std::min(stream.used(), from));
    std::memcpy(block + kFrameSize, stream.data() + from, len);
  }
  *runLength = n;
  return true;
}

bool CVarBase::Append(CVarData& record, bool assignNewId) {
  if (m_readOnly) return false;
  OpenScope open(*this);
  if (!open) return false;
  // The header stays held until the run is written: two instances must never pick the
  // same free run or the same end of the file.
  HeaderHold hold(*this);
  if (!hold) return false;
  std::uint8_t before[kBlockSize];
  std::memcpy(before, hold.header, kBlockSize);
  std::uint32_t previousId = record.m_id;
  if (assignNewId) {
    std::uint32_t id = 0;
    if (!HandOutId(hold, &id)) return false;
    record.m_id = id;
  }

  std::vector<std::uint8_t> blocks;
  std::uint32_t n = 0;
  std::uint32_t first = 0;
  bool ok = BuildImage(record, blocks, &n);
  if (ok) {
    first = FindFreeRun(n);
    // Readers lock block ranges only: the run is locked for real while it is written, though
    // the header is held, so that no other copy reads a half-written record.
    RegionLock run(*this, static_cast<std::uint64_t>(first) * kBlockSize,
                   static_cast<std::uint64_t>(n) * kBlockSize, true);
    ok = run && WriteBlocks(first, n, blocks.data(), 0);
  }
  if (!ok) {
    // Nothing was stored: the id goes back, so the file is as it was.
    if (assignNewId) {
      hold.Write(before);
      record.m_id = previousId;
    }
    return false;
  }
  record.m_blockCount = n;
  record.m_firstBlock = first;
  record.m_used = true;
  SetIndexRun(first, n, record.Id(), record.TypeCode());
  return true;
}

bool CVarBase::HandOutId(HeaderHold& hold, std::uint32_t* id) {
  // The header's next id is the authority. Only when a record already has it (the header
  // is damaged or stale) does the id go past the largest id of an intact run start, or, when
  // that is at the limit, to the next id no record has: records with equal ids would pass
  // each other's owner checks and overwrite each other. Debris and run middles never count.
  if (!m_indexValid) BuildIndex();
  if (GetLE32(hold.header + 4) != m_knownNext) m_othersAppended = true;
  std::uint64_t next = std::max<std::uint32_t>(GetLE32(hold.header + 4), 1);
  if (next < kIdLimit && IdTaken(static_cast<std::uint32_t>(next))) {
    const std::uint64_t above = static_cast<std::uint64_t>(m_maxId) + 1;
    if (above > next && above < kIdLimit) next = above;
    while (next < kIdLimit && IdTaken(static_cast<std::uint32_t>(next))) ++next;
  }
  if (next >= kIdLimit) {
    ++m_failedWrites;
    m_reporter->ReportFileMessage(msg::kNoFreeRecordId, m_fileName);
    return false;
  }
  std::uint8_t header[kBlockSize];
  std::memcpy(header, hold.header, kBlockSize);
  PutLE32(header + 4, static_cast<std::uint32_t>(next + 1));
  if (!hold.Write(header)) return false;
  *id = static_cast<std::uint32_t>(next);
  m_knownNext = *id + 1;
  return true;
}

std::uint32_t CVarBase::ReserveId() {
  if (m_readOnly) return 0;
  OpenScope open(*this);
  if (!open) return 0;
  HeaderHold hold(*this);
  if (!hold) return 0;
  std::uint32_t id = 0;
  return HandOutId(hold, &id) ? id : 0;
}

bool CVarBase::Update(CVarData& record) {
  if (m_readOnly) return false;
  std::uint32_t old = record.m_blockCount;
  if (old == 0 || record.Id() == 0) return false;  // never stored
  std::vector<std::uint8_t> blocks;
  std::uint32_t n = 0;
  if (!BuildImage(record, blocks, &n)) return false;
  OpenScope open(*this);
  if (!open) return false;

  bool ok;
  std::uint32_t oldFirst = record.m_firstBlock;
  if (record.IsUsed() && n > old) {
    // The record grew: it moves to a fresh run, then its old run is freed. The header stays
    // held from the one write to the other, so a reader that locks the whole file (the fleet
    // overview) sees the record once, before or after the move. The old run stays locked for
    // the whole move, so that a scan of windows that meets the record twice can wait for the
    // move to end and tell a moved record from a damaged one.
    HeaderHold hold(*this);
    if (!hold) return false;
    RegionLock oldRun(*this, static_cast<std::uint64_t>(oldFirst) * kBlockSize,
                      static_cast<std::uint64_t>(old) * kBlockSize, true);
    if (!oldRun) return false;
    if (!Append(record, false)) return false;
    std::vector<std::uint8_t> zeros(static_cast<std::size_t>(old) * kBlockSize, 0);
    {
      RegionLock run(*this, static_cast<std::uint64_t>(oldFirst) * kBlockSize,
                     static_cast<std::uint64_t>(old) * kBlockSize, true);
      ok = run && WriteBlocks(oldFirst, old, zeros.data(), record.Id());
    }
    if (ok) {
      ClearIndexRun(oldFirst, old);
      SetIndexRun(record.m_firstBlock, record.m_blockCount, record.Id(), record.TypeCode());
    } else {
      // The old run could not be freed: take the new one back so the id is stored once.
      std::uint32_t newFirst = record.m_firstBlock, newCount = record.m_blockCount;
      std::vector<std::uint8_t> clear(static_cast<std::size_t>(newCount) * kBlockSize, 0);
      RegionLock run(*this, static_cast<std::uint64_t>(newFirst) * kBlockSize,
                     static_cast<std::uint64_t>(newCount) * kBlockSize, true);
      if (run && WriteBlocks(newFirst, newCount, clear.data(), record.Id())) {
        ClearIndexRun(newFirst, newCount);
      }
      record.m_firstBlock = oldFirst;
      record.m_blockCount = old;
    }
  } else {
    std::vector<std::uint8_t> image(static_cast<std::size_t>(old) * kBlockSize, 0);
    if (record.IsUsed()) std::memcpy(image.data(), blocks.data(), blocks.size());
    ok = WriteBlocks(oldFirst, old, image.data(), record.Id());
    if (ok) {
      ClearIndexRun(oldFirst, old);
      if (record.IsUsed()) {
        SetIndexRun(oldFirst, n, record.Id(), record.TypeCode());
        record.m_blockCount = n;
      }
    }
  }
  if (!ok) m_indexValid = false;
  return ok;
}

std::uint32_t CVarBase::IndexedRunLength(std::uint32_t first, std::uint32_t id, int type) const {
  const auto code = static_cast<std::uint8_t>(type);
  std::uint32_t n = 0;
  while (first + n < m_owners.size() && n < 255 && m_owners[first + n] == id &&
         m_types[first + n] == code) {
    ++n;
  }
  return n;
}

bool CVarBase::RewriteRecords(const std::vector<std::uint32_t>& ids, CVarData& record,
                              const std::function<bool(CVarData&)>& change,
                              std::vector<std::uint32_t>* stored) {
  if (m_readOnly) return false;
  OpenScope open(*this);
  if (!open) return false;
  // Holding the header keeps every other writer out, and the file size stays known.
  HeaderHold hold(*this);
  if (!hold) return false;
  const int type = record.TypeCode();
  const std::uint32_t total = GetBlockCount();
  std::vector<std::uint32_t> wanted(ids);
  std::sort(wanted.begin(), wanted.end());
  wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
  std::vector<RewritePlace> places;
  std::vector<std::uint32_t> single;
  places.reserve(wanted.size());
  for (std::uint32_t id : wanted) {
    const std::uint32_t* start = m_indexValid ? m_firstBlock.Find(IdKey(id, type)) : nullptr;
    std::uint32_t n = start ? IndexedRunLength(*start, id, type) : 0;
    if (n == 0 || static_cast<std::uint64_t>(*start) + n > total) {
      single.push_back(id);
    } else {
      places.push_back({*start, n, id});
    }
  }
  std::sort(places.begin(), places.end(),
            [](const RewritePlace& a, const RewritePlace& b) { return a.first < b.first; });

  bool ok = true;
  std::size_t from = 0;
  while (from < places.size()) {
    // The span takes the records that follow within a small gap, up to one window.
    std::uint32_t spanStart = places[from].first;
    std::uint32_t spanEnd = spanStart + places[from].count;
    std::size_t to = from + 1;
    while (to < places.size() && places[to].first <= spanEnd + kRewriteGapBlocks &&
           places[to].first + places[to].count - spanStart <= kWindowBlocks) {
      spanEnd = std::max(spanEnd, places[to].first + places[to].count);
      ++to;
    }
    from = RewriteSpan(places, from, to, record, change, single, stored, ok);
  }

  for (std::uint32_t id : single) {
    record.Reset();
    if (!ReadById(record, id) || !change(record)) continue;
    if (!Update(record)) {
      ok = false;
    } else if (stored) {
      stored->push_back(id);
    }
  }
  return ok;
}

std::size_t CVarBase::RewriteSpan(const std::vector<RewritePlace>& places, std::size_t from,
                                  std::size_t to, CVarData& record,
                                  const std::function<bool(CVarData&)>& change,
                                  std::vector<std::uint32_t>& single,
                                  std::vector<std::uint32_t>* stored, bool& ok) {
  const int type = record.TypeCode();
  const std::uint32_t spanStart = places[from].first;
  std::uint32_t spanEnd = spanStart;
  for (std::size_t k = from; k < to; ++k)
    spanEnd = std::max(spanEnd, places[k].first + places[k].count);
  const std::uint32_t count = spanEnd - spanStart;
  // The header hold spares the block locks only against writers of new blocks; a rewrite in
  // place by another instance locks its blocks, and the span is written back whole, gaps
  // included, so it is locked for real from the read to the write.
  RegionLock lock(*this, static_cast<std::uint64_t>(spanStart) * kBlockSize,
                  static_cast<std::uint64_t>(count) * kBlockSize, true);
  std::vector<std::uint8_t> span(static_cast<std::size_t>(count) * kBlockSize);
  if (!lock || !ReadBlocks(spanStart, count, span.data())) {
    ++m_failedWrites;
    ok = false;
    return to;
  }

  struct Rewritten {
    RewritePlace place;
    std::uint32_t newCount;  // 0: the record was freed
  };
  std::vector<Rewritten> rewritten;
  std::vector<std::uint8_t> image;
  RecordStream stream;
  std::size_t next = to;
  bool grew = false;
  for (std::size_t k = from; k < to; ++k) {
    const RewritePlace& p = places[k];
    std::uint8_t* run = &span[static_cast<std::size_t>(p.first - spanStart) * kBlockSize];
    Frame f = ReadFrame(run);
    if (f.used == 0 || f.index != 0 || f.type != static_cast<std::uint8_t>(type) ||
        f.owner != p.id || f.runLength != p.count) {
      single.push_back(p.id);  // the index is stale here
      continue;
    }
    JoinRun(run, p.count, stream);
    record.Reset();
    record.Serialize(stream);
    record.m_id = p.id;
    record.m_firstBlock = p.first;
    record.m_blockCount = p.count;
    record.m_used = true;
    if (!change(record)) continue;
    std::uint32_t n = 0;
    if (!BuildImage(record, image, &n)) {
      ok = false;
      continue;
    }
    if (record.IsUsed() && n > p.count) {
      // It moves to a new run, which may lie inside this span: the span is written up to here,
      // and the records after it are read afresh.
      grew = true;
      next = k + 1;
      break;
    }
    std::memset(run, 0, static_cast<std::size_t>(p.count) * kBlockSize);
    if (record.IsUsed()) std::memcpy(run, image.data(), image.size());
    rewritten.push_back({p, record.IsUsed() ? n : 0});
  }

  if (!rewritten.empty()) {
    if (WriteBlocks(spanStart, count, span.data(), 0)) {
      for (const Rewritten& w : rewritten) {
        ClearIndexRun(w.place.first, w.place.count);
        if (w.newCount > 0) SetIndexRun(w.place.first, w.newCount, w.place.id, type);
        if (stored) stored->push_back(w.place.id);
      }
    } else {
      ok = false;
      m_indexValid = false;
    }
  }
  if (!lock.Release()) ok = false;
  if (grew) {
    if (!Update(record)) {
      ok = false;
    } else if (stored) {
      stored->push_back(record.Id());
    }
  }
  return next;
}

CVarBase::ReadOutcome CVarBase::ReadRunAt(CVarData& record, std::uint32_t block,
                                          std::uint32_t expectedId) {
  std::uint8_t head[kBlockSize];
  if (!ReadBlocks(block, 1, head)) return ReadOutcome::Failed;
  Frame f = ReadFrame(head);
  if (f.type != static_cast<std::uint8_t>(record.TypeCode())) return ReadOutcome::Stale;
  // Looking up by id must give that id's record, never whatever moved into the block.
  if (expectedId != 0 && (f.used == 0 || f.owner != expectedId)) return ReadOutcome::Stale;
  // Only an intact run is loaded: a run middle or a damaged run would load as a wrong record.
  if (!StartFrame(f)) return ReadOutcome::Stale;
  const std::uint32_t n = f.runLength;
  // The run and the block after it (zero when the file ends with the run).
  std::vector<std::uint8_t> run(static_cast<std::size_t>(n + 1) * kBlockSize);
  if (!ReadBlocks(block, n + 1, run.data())) return ReadOutcome::Failed;
  if (static_cast<std::uint64_t>(block) + n > GetBlockCount() || !RunIntact(run.data(), n, false)) {
    return ReadOutcome::Stale;
  }
  RecordStream stream;
  JoinRun(run.data(), n, stream);
  record.m_blockCount = f.runLength;
  record.m_id = f.owner;
  record.m_firstBlock = block;
  record.m_used = true;
  record.Serialize(stream);
  return ReadOutcome::Ok;
}

bool CVarBase::ReadAt(CVarData& record, std::uint32_t block) {
  return ReadRunAt(record, block, 0) == ReadOutcome::Ok;
}

bool CVarBase::ReadById(CVarData& record, std::uint32_t id) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!m_indexValid && !BuildIndex()) return false;
    if (const std::uint32_t* start = m_firstBlock.Find(IdKey(id, record.TypeCode()))) {
      switch (ReadRunAt(record, *start, id)) {
        case ReadOutcome::Ok:
          return true;
        case ReadOutcome::Failed:
          return false;
        case ReadOutcome::Stale:
          break;
      }
    }
    m_indexValid = false;  // not found or stale: rebuild once and look again
  }
  return false;
}

bool RecordRun::LoadedWhole() const {
  return image->RestIsZero();
}

void RecordRun::LoadInto(CVarData& record) const {
  record.Serialize(*image);
  record.m_id = id;
  record.m_firstBlock = firstBlock;
  record.m_blockCount = blockCount;
  record.m_used = true;
}

bool CVarBase::ForEachRecord(const std::function<void(const RecordRun&)>& visit, ScanReport* report,
                             ScanIndex index) {
  ScanReport local;
  ScanReport& r = report ? *report : local;
  r = ScanReport{};
  OpenScope open(*this);
  if (!open) {
    r.unreadableBlocks = GetBlockCount();
    return false;
  }
  std::uint32_t total = GetBlockCount();
  std::vector<std::uint8_t> window(static_cast<std::size_t>(std::min(kWindowBlocks, total)) *
                                   kBlockSize);
  // The scan reads every block, so it builds the block index on the way; the index counts
  // only when no window was passed over. The header block stays out of it.
  const bool indexing = index == ScanIndex::kBuild;
  if (indexing) StartIndex(total);
  const std::uint64_t writesBefore = m_writesStarted;
  std::uint32_t indexedTo = 1;
  bool wholeIndex = true;
  std::uint32_t start = 0, length = 0;
  // Loads the window from `from`; a window that stays locked or unreadable is counted and
  // passed over, never taken as the end of the file.
  auto load = [&](std::uint32_t from) {
    start = from;
    length = std::min(kWindowBlocks, total - from);
    if (ReadBlocks(start, length, window.data())) {
      if (indexing && start + length > indexedTo) {
        std::uint32_t skip = indexedTo > start ? indexedTo - start : 0;
        IndexBlocks(start + skip, length - skip,
                    window.data() + static_cast<std::size_t>(skip) * kBlockSize);
        indexedTo = start + length;
      }
      return true;
    }
    wholeIndex = false;
    (m_lastReadFailure == ReadFailure::Locked ? r.lockedBlocks : r.unreadableBlocks) += length;
    length = 0;
    return false;
  };
  // The header's next id: ids from it on were never handed out (unknown while it is locked).
  std::uint32_t nextId = kIdLimit;
  if (total > 0) PeekNextId(&nextId);
  bool headerBehind = false;
  SeenIds seenIds(nextId, total);
  DamageCounter damage;
  std::uint32_t cursor = 1;
  RecordStream stream;
  while (cursor < total) {
    if (cursor < start || cursor >= start + length) {
      if (!load(cursor)) {
        cursor = start + std::min(kWindowBlocks, total - start);
        continue;
      }
    }
    const std::uint8_t* block = &window[static_cast<std::size_t>(cursor - start) * kBlockSize];
    Frame f = ReadFrame(block);
    if (FreeFrame(block)) {
      ++cursor;
      continue;
    }
    if (!StartFrame(f)) {
      // A used flag lost or impossible, or a block of a run whose start is not there: passed
      // over on its own, so that what follows is still read.
      damage.Note(cursor, f, r.damagedBlocks);
      if (DebrisLike(f)) r.debrisBlocks.push_back(cursor);
      ++cursor;
      continue;
    }
    std::uint32_t n = f.runLength;
    bool fits = static_cast<std::uint64_t>(cursor) + n <= total;
    if (!fits) {
      // Another instance may be appending at the end: a write makes the file's size visible
      // page by page, so the size read before may end inside the run. Asked again now that
      // the window's lock waited for that write, the run may fit: the window is read again.
      const std::uint32_t grown = GetBlockCount();
      if (grown > total && static_cast<std::uint64_t>(cursor) + n <= grown) {
        total = grown;
        window.resize(static_cast<std::size_t>(std::min(kWindowBlocks, total)) * kBlockSize);
        length = 0;
        continue;
      }
    }
    bool last = fits && cursor + n == total;
    // The window holds the run and the block after it.
    if (fits && cursor + n + (last ? 0 : 1) > start + length) {
      if (!load(cursor)) {
        cursor = start + std::min(kWindowBlocks, total - start);
        continue;
      }
      block = &window[0];
    }
    if (!fits || !RunIntact(block, n, last)) {
      damage.Note(cursor, f, r.damagedBlocks);  // only this block is passed over
      ++cursor;
      continue;
    }
    // An id is handed out once, and never 0. A second run with an id met before is passed
    // over; an id the header has not handed out yet means the header or the id is damaged:
    // the record is still read, and the damage told.
    if (f.owner == 0 || !seenIds.Insert(f.owner)) {
      if (f.owner != 0 && indexing && MovedFromFirstCopy(f.owner, f.type, cursor)) {
        cursor += n;  // the copy read before was the record as it stood before the move
        continue;
      }
      damage.Note(cursor, f, r.damagedBlocks);
      for (std::uint32_t k = 1; k < n; ++k) damage.Note(cursor + k, f, r.damagedBlocks);
      cursor += n;
      continue;
    }
    if (f.owner >= nextId && !headerBehind) {
      // Another instance may have handed the id out since the header was read. Otherwise the
      // header (or this id) is damaged; that counts once, however many ids lie beyond it.
      PeekNextId(&nextId);
      if (f.owner >= nextId) {
        headerBehind = true;
        ++r.damagedBlocks;
      }
    }
    JoinRun(block, n, stream);
    RecordRun run{f.type, f.owner, cursor, f.runLength, &stream};
    visit(run);
    cursor += n;
  }
  // A visitor that wrote may have changed blocks the scan had already indexed.
  if (indexing) {
    m_indexValid = wholeIndex && indexedTo >= total && m_writesStarted == writesBefore;
    if (m_indexValid) m_knownNext = nextId;
  }
  return r.Complete();
}

bool CVarBase::MovedFromFirstCopy(std::uint32_t id, int type, std::uint32_t block) {
  std::uint32_t* first = m_firstBlock.Find(IdKey(id, type));
  if (!first || *first == block) return false;
  // The move holds the old run's lock until it is freed: this read waits for the move to end.
  std::uint8_t head[kBlockSize];
  if (!ReadBlocks(*first, 1, head)) return false;
  const Frame there = ReadFrame(head);
  if (StartFrame(there) && there.owner == id) return false;  // really stored twice
  *first = block;
  if (std::uint32_t* start = m_startIds.Find(id)) *start = block;
  return true;
}

bool CVarBase::ReadNext(CVarData& record) {
  auto& it = record.m_iteration;
  if (!it) {
    OpenScope open(*this);
    if (!open) return false;
    auto state = std::make_unique<CVarData::Iteration>();
    state->file = this;
    state->cursor = 1;
    state->blockCount = GetBlockCount();
    if (state->blockCount == 0) return false;
    state->window.assign(
        static_cast<std::size_t>(std::min(kWindowBlocks, state->blockCount)) * kBlockSize, 0);
    it = std::move(state);
    open.Keep();  // the iteration keeps the file open until it ends (EndIteration closes it)
  }
  CVarData::Iteration& s = *it;
  auto loadWindow = [&](std::uint32_t from) {
    s.windowStart = from;
    s.windowLength = std::min(kWindowBlocks, s.blockCount - from);
    if (!ReadBlocks(from, s.windowLength, s.window.data())) {
      s.windowLength = 0;
      return false;
    }
    return true;
  };
  auto inWindow = [&](std::uint32_t b) {
    return b >= s.windowStart && b < s.windowStart + s.windowLength;
  };
  auto blockAt = [&](std::uint32_t b) {
    return &s.window[static_cast<std::size_t>(b - s.windowStart) * kBlockSize];
  };

  while (s.cursor < s.blockCount) {
    if (!inWindow(s.cursor) && !loadWindow(s.cursor)) break;
    std::uint8_t* block = blockAt(s.cursor);
    Frame f = ReadFrame(block);
    if (FreeFrame(block)) {
      ++s.cursor;
      continue;
    }
    if (!StartFrame(f)) {
      // A block with an impossible frame that is not followed by its continuation is debris
      // of an interrupted write: clear it on disk so it cannot confuse later readers.
      if (!m_readOnly && DebrisLike(f) && s.cursor + 1 < s.blockCount) {
        std::uint8_t nextBuffer[kBlockSize];
        const std::uint8_t* next = nullptr;
        if (inWindow(s.cursor + 1)) {
          next = blockAt(s.cursor + 1);
        } else if (ReadBlocks(s.cursor + 1, 1, nextBuffer)) {
          next = nextBuffer;
        }
        Frame nf = next ? ReadFrame(next) : Frame{};
        if (DebrisFrame(f, next ? &nf : nullptr)) {
          std::uint8_t zeros[kBlockSize] = {};
          WriteBlocks(s.cursor, 1, zeros, 0);
          std::memset(block, 0, kBlockSize);
        }
      }
      ++s.cursor;  // damaged, or a block of a run whose start was passed over
      continue;
    }
    std::uint32_t n = f.runLength;
    if (static_cast<std::uint64_t>(s.cursor) + n > s.blockCount) {
      ++s.cursor;  // a damaged run length: only this block is passed over
      continue;
    }
    bool last = s.cursor + n == s.blockCount;
    if (!inWindow(s.cursor + n - (last ? 1 : 0))) {
      if (!loadWindow(s.cursor)) break;
      block = blockAt(s.cursor);
    }
    if (!RunIntact(block, n, last)) {
      ++s.cursor;
      continue;
    }
    // A second run with an id met before (or id 0) is damaged: the record is read once.
    if (f.owner == 0 || !s.seenIds.Emplace(f.owner, s.cursor).second) {
      s.cursor += n;
      continue;
    }
    if (f.type == static_cast<std::uint8_t>(record.TypeCode())) {
      RecordStream stream;
      JoinRun(block, n, stream);
      record.Serialize(stream);
      record.m_used = true;
      record.m_id = f.owner;
      record.m_blockCount = f.runLength;
      record.m_firstBlock = s.cursor;
      s.cursor += n;
      return true;
    }
    s.cursor += n;
  }
  record.EndIteration();
  return false;
}

}  // namespace odolux
