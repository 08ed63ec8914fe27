#pragma once
// Checks every block frame of a logbook file without trusting it: the header, free blocks all
// zero, runs framed consistently, record ids unique and inside the header's range, and every
// record readable by its id. The file is only read, in a window of blocks, so a file of any
// size is checked in little memory.
#include <cstdint>
#include <string>
#include <vector>

namespace odolux {

struct RecordFileProblem {
  enum class Kind {
    kNotAFile,          // cannot be opened, or is a folder, pipe or device; `detail` says why
    kPartialBlock,      // the length is not a whole number of blocks
    kNoHeader,          // shorter than one block
    kUnreadable,        // a block could not be read
    kHeaderFrame,       // the header block's frame is wrong
    kHeaderPayload,     // the header block holds more than the next id
    kFreeBlockNotZero,  // a free block holds data
    kRunStart,          // a run's first frame is damaged or the run passes the end
    kContinuation,      // a later block of a run does not belong to it
    kIdOutOfRange,      // id 0 or not below the header's next id
    kUnknownType,       // a type code no record has
    kDuplicateId,       // two records share an id
    kRecordUnreadable,  // a record's run cannot be read back by its id
  };
  Kind kind = Kind::kNotAFile;
  std::uint64_t block = 0;
  std::uint32_t id = 0;  // the record id for kDuplicateId and kRecordUnreadable
  std::string detail;    // for kNotAFile: the path and the reason

  // "block 12: continuation frame", or "PATH: reason" for a file that is no regular file.
  std::string Text() const;
};

struct RecordFileCheckResult {
  std::vector<RecordFileProblem> problems;  // empty when the file is sound; at most 50 kept
  std::uint32_t nextId = 0;
  int records[256] = {};  // count per type code
};

RecordFileCheckResult CheckRecordFile(const std::string& path);
// The same check of a file already read whole into memory (it is not read again).
RecordFileCheckResult CheckRecordImage(const std::vector<std::uint8_t>& image);

}  // namespace odolux
