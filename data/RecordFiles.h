#pragma once
// The three record file instances of the program: the open logbook, the file whose options
// are peeked before it is opened, and the file standard destinations are imported from.
#include "data/CVarBase.h"

namespace odolux {

struct RecordFiles {
  explicit RecordFiles(platform::RecordFileSystem& fs = platform::SystemRecordFileSystem())
      : LogbookFile(fs), OptionPeekFile(fs), DestinationImportFile(fs) {
    // Other logbooks are only read: looking at them never repairs or writes anything.
    OptionPeekFile.SetReadOnly(true);
    DestinationImportFile.SetReadOnly(true);
  }

  void SetErrorReporter(FileErrorReporter* reporter) {
    LogbookFile.SetErrorReporter(reporter);
    OptionPeekFile.SetErrorReporter(reporter);
    DestinationImportFile.SetErrorReporter(reporter);
  }

  CVarBase LogbookFile;
  CVarBase OptionPeekFile;
  CVarBase DestinationImportFile;
};

}  // namespace odolux
