#pragma once
// Everything the program holds once per run: the shell's state (folders, settings, translation,
// periods) and the open logbook's record files and lists. Tests build as many isolated
// contexts as they need.
#include "app/ShellContext.h"
#include "data/FileErrorReporter.h"
#include "data/OptionTable.h"
#include "data/RecordFiles.h"

namespace odolux {

class ApplicationContext {
 public:
  explicit ApplicationContext(
      const ShellEnvironment& environment,
      platform::RecordFileSystem& fileSystem = platform::SystemRecordFileSystem());
  ApplicationContext(const ApplicationContext&) = delete;
  ApplicationContext& operator=(const ApplicationContext&) = delete;

  // Where file errors of all three record files go (the user interface shows them).
  void SetFileErrorReporter(FileErrorReporter* reporter) { files.SetErrorReporter(reporter); }

  ShellContext shell;
  RecordFiles files;       // LogbookFile, OptionPeekFile, DestinationImportFile
  COptionTable options;    // the options of the open logbook
};

}  // namespace odolux
