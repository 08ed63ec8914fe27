#pragma once
// The logbook record file: fixed 256-byte blocks, every record a contiguous run of blocks
// framed with its id and type. Several program instances may share one file; the lock
// protocol is written down in docs/record-file-locking.md.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/FileErrorReporter.h"
#include "data/RunStartMap.h"
#include "platform/RecordFileSystem.h"

namespace odolux {

class CVarData;
class RecordStream;

// One stored record met by a scan over the whole file.
struct RecordRun {
  int type = 0;
  std::uint32_t id = 0;
  std::uint32_t firstBlock = 0;
  std::uint32_t blockCount = 0;
  RecordStream* image = nullptr;
  // Loads the record from the image and gives it the run's identity. The record's type must
  // match; the image can be loaded once.
  void LoadInto(CVarData& record) const;
  // After LoadInto: whether the fields took the whole image (see RecordStream::RestIsZero).
  bool LoadedWhole() const;
};

// What a scan over the whole file could not read. Records behind a damaged frame are still
// found: the damaged block is skipped on its own.
struct ScanReport {
  std::uint32_t lockedBlocks = 0;      // still locked by another instance after the lock wait
  std::uint32_t unreadableBlocks = 0;  // read errors
  // Frames that do not agree with their run: a used flag other than 0 or 1, a free block with a
  // frame, a run that is not intact, a block of a run whose start is not there, an id of 0, met
  // twice or not below the header's next id. The blocks of one damaged run count once.
  std::uint32_t damagedBlocks = 0;
  // Damaged blocks that are debris of an interrupted write; RepairDebris clears them.
  std::vector<std::uint32_t> debrisBlocks;
  bool Complete() const { return lockedBlocks == 0 && unreadableBlocks == 0 && damagedBlocks == 0; }
};

class CVarBase {
 public:
  static constexpr std::uint32_t kBlockSize = 256;
  static constexpr std::uint32_t kFrameSize = 8;
  static constexpr std::uint32_t kPayload = kBlockSize - kFrameSize;
  static constexpr std::uint32_t kWindowBlocks = 1024;
  // A rewrite of many records reads over gaps of up to this many blocks between them.
  static constexpr std::uint32_t kRewriteGapBlocks = 16;
  static constexpr int kLockTimeoutMs = 5000;
  static constexpr int kLockRetryMs = 500;
  // The header's next id never passes this value, so it never wraps; the largest id handed
  // out is one less.
  static constexpr std::uint32_t kIdLimit = 0xFFFFFFFFu;

  explicit CVarBase(platform::RecordFileSystem& fs = platform::SystemRecordFileSystem());
  virtual ~CVarBase();
  CVarBase(const CVarBase&) = delete;
  CVarBase& operator=(const CVarBase&) = delete;

  virtual bool Open();
  virtual bool IsOpen() const { return m_openCount > 0; }
  virtual bool Close();
  virtual std::string GetFileName() const { return m_fileName; }
  virtual std::uint32_t GetBlockCount();

  // Closes the file completely and forgets the index; call before changing the file name.
  void ResetFile();
  // ResetFile, then point the instance at another file.
  void SetFileName(const std::string& path);

  // A read-only instance opens the file for reading only, takes shared locks, and never
  // writes or repairs anything: reading another logbook must leave it byte for byte.
  void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
  bool IsReadOnly() const { return m_readOnly; }

  void SetErrorReporter(FileErrorReporter* reporter);
  // Reports the file system's last error for a file through this instance's reporter.
  void ReportFileError(const std::string& fileName);
  platform::RecordFileSystem& FileSystem() { return m_fs; }

  bool Append(CVarData& record, bool assignNewId);
  // Hands out a new record id without storing a record (the header's next id goes past it), so
  // that a journal entry can name a record before it is appended with that id; 0 on failure.
  std::uint32_t ReserveId();
  bool Update(CVarData& record);
  // Rewrites many stored records of `record`'s type. Each id is loaded into `record` and handed
  // to `change`; when that returns true the record is written back (unused: its run is freed).
  // Records lying close together in the file are read under one block lock with one call and
  // written back with one; a record that grew, or that the index no longer places, goes through
  // ReadById and Update on its own. An id with no stored record is passed over. `stored`
  // receives the ids written. False when a record could not be rewritten.
  bool RewriteRecords(const std::vector<std::uint32_t>& ids, CVarData& record,
                      const std::function<bool(CVarData&)>& change,
                      std::vector<std::uint32_t>* stored = nullptr);
  bool ReadById(CVarData& record, std::uint32_t id);
  bool ReadAt(CVarData& record, std::uint32_t block);
  // Loads the next record of the record's type; the record holds the iteration state.
  bool ReadNext(CVarData& record);
  // Whether a scan over the whole file builds the block index on the way.
  enum class ScanIndex { kBuild, kSkip };
  // Visits every live record of every type in file order, reading the file once. False when
  // some blocks could not be read or were damaged; `report` says how many. When every block
  // was read and nothing written meanwhile, the block index is left built; a scan that only
  // looks (kSkip) leaves the index as it was.
  bool ForEachRecord(const std::function<void(const RecordRun&)>& visit,
                     ScanReport* report = nullptr, ScanIndex index = ScanIndex::kBuild);
  // Forces what was written to the disk.
  bool Sync();
  // Clears the debris blocks a scan reported (ScanReport::debrisBlocks), each only when it is
  // still debris on disk; the number cleared. Called once the user has seen the damage.
  std::uint32_t RepairDebris(const std::vector<std::uint32_t>& blocks);

  bool AcquireHeader(std::uint8_t* header);
  // Ends one hold; false when the header could not be written (then every hold is gone).
  bool ReleaseHeader(const std::uint8_t* header, bool write);
  bool ReadBlocks(std::uint32_t first, std::uint32_t count, std::uint8_t* buffer);
  bool WriteBlocks(std::uint32_t first, std::uint32_t count, const std::uint8_t* buffer,
                   std::uint32_t expectedOwner);
  bool BuildIndex();
  // The largest id of a stored record of the type, 0 when there is none; the index is rebuilt
  // first when the header has handed out ids it does not know (another instance appended).
  std::uint32_t LargestIdOfType(int type);
  std::uint32_t FindFreeRun(std::uint32_t runLength);

  // How many writes failed or were refused since the instance was made; a caller that writes
  // a whole file at once compares it before and after.
  std::uint32_t FailedWrites() const { return m_failedWrites; }

  bool IndexValid() const { return m_indexValid; }
  void InvalidateIndex() { m_indexValid = false; }
  // Index entries as last built or maintained (for tests and diagnostics).
  const std::vector<std::uint32_t>& IndexOwners() const { return m_owners; }

 private:
  enum class ReadOutcome { Ok, Failed, Stale };
  enum class ReadFailure { None, Locked, Error };
  class OpenScope;
  class RegionLock;
  class HeaderHold;

  // Takes the header's next id for a new record and writes the header on; false (told) when
  // no id is left or the header could not be written.
  bool HandOutId(HeaderHold& hold, std::uint32_t* id);
  bool LockRegion(std::uint64_t offset, std::uint64_t length, bool force);
  bool UnlockRegion(std::uint64_t offset, std::uint64_t length, bool force);
  void ReportError();
  bool WriteHeaderBlock(const std::uint8_t* header);
  // The header's next id, read without waiting for its lock; false when it cannot be read now.
  bool PeekNextId(std::uint32_t* next);
  // Forgets the cached file size when a write may reach past it.
  void NoteWriteEnd(std::uint64_t end);
  // Length of the indexed run of `id` starting at `first`; 0 when the index holds none there.
  std::uint32_t IndexedRunLength(std::uint32_t first, std::uint32_t id, int type) const;
  // Whether the record met a second time at `block` during a scan has moved there from the
  // first copy the scan indexed (an update that grew it), rather than being stored twice.
  bool MovedFromFirstCopy(std::uint32_t id, int type, std::uint32_t block);
  // Whether the index holds a record (of any type) with this id.
  bool IdTaken(std::uint32_t id) { return m_startIds.Find(id) != nullptr; }
  // Enters (type, id) starting at `first` into the maps of run starts.
  void NoteRunStart(std::uint32_t first, std::uint32_t id, int type);
  // Where the index places a record that a rewrite of many records will visit.
  struct RewritePlace {
    std::uint32_t first, count, id;
  };
  // Rewrites the records places[from, to) that lie in one span of blocks, read and written
  // whole. Records not found where the index places them go to `single`. Returns where the
  // next span begins: `to`, or the record after one that grew and was moved on its own.
  std::size_t RewriteSpan(const std::vector<RewritePlace>& places, std::size_t from, std::size_t to,
                          CVarData& record, const std::function<bool(CVarData&)>& change,
                          std::vector<std::uint32_t>& single, std::vector<std::uint32_t>* stored,
                          bool& ok);
  bool WriteBlocksUnCounted(std::uint32_t first, std::uint32_t count, const std::uint8_t* buffer,
                            std::uint32_t expectedOwner);
  ReadOutcome ReadRunAt(CVarData& record, std::uint32_t block, std::uint32_t expectedId);
  // Stores the record into an image of whole framed blocks; false when it does not fit.
  bool BuildImage(CVarData& record, std::vector<std::uint8_t>& blocks, std::uint32_t* runLength);
  // Empties the block index and sizes it for `total` blocks; it is not valid until filled.
  void StartIndex(std::uint32_t total);
  // Enters the used blocks among `count` blocks read from `first` into the index.
  void IndexBlocks(std::uint32_t first, std::uint32_t count, const std::uint8_t* blocks);
  void SetIndexRun(std::uint32_t first, std::uint32_t n, std::uint32_t id, int type);
  void ClearIndexRun(std::uint32_t first, std::uint32_t n);
  static std::uint64_t IdKey(std::uint32_t id, int type) {
    return (static_cast<std::uint64_t>(static_cast<std::uint8_t>(type)) << 32) | id;
  }

  platform::RecordFileSystem& m_fs;
  FileErrorReporter* m_reporter;
  std::string m_fileName = "daten.vdt";
  int m_openCount = 0;
  platform::RecordFileSystem::Handle m_handle = platform::RecordFileSystem::kInvalid;
  std::uint8_t m_header[kBlockSize] = {};
  int m_headerHold = 0;
  // While the header is held no other instance can grow the file, so its size is asked once.
  bool m_sizeKnown = false;
  std::uint64_t m_size = 0;
  std::uint64_t m_writesStarted = 0;

  // Block index: owner id and type per block, and for every (type, id) the first block of it.
  std::vector<std::uint32_t> m_owners;
  std::vector<std::uint8_t> m_types;
  RunStartMap m_firstBlock;
  RunStartMap m_startIds;        // the same by id alone: which ids the file holds
  std::uint32_t m_freeHint = 1;  // no free block lies before this one
  // No free run of two blocks or more starts before this one: records of several blocks are not
  // searched for past single free blocks again and again.
  std::uint32_t m_runHint = 1;
  // Indexed blocks after the header that no record owns: none, and a search need not walk.
  std::uint64_t m_freeBlocks = 0;
  std::uint32_t m_maxId = 0;  // the largest record id of an intact run start in the index
  // The largest id per type met by the index; one that no longer starts a run is looked for
  // again (ids only grow, so one still there is the largest).
  std::uint32_t m_largestOfType[256] = {};
  // The header's next id as this instance last left it (after its index was built or it handed
  // out an id); another value means another instance has appended since. 0: not known.
  std::uint32_t m_knownNext = 0;
  bool m_othersAppended = false;
  bool m_indexValid = false;
  bool m_readOnly = false;
  std::uint32_t m_failedWrites = 0;
  ReadFailure m_lastReadFailure = ReadFailure::None;  // why the last ReadBlocks failed
};

}  // namespace odolux
