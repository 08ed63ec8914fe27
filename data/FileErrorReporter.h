#pragma once
// Where the record file reports a file error. The user interface shows it as the
// "Dateifehler" message with the system's error text and the file name; tests record it.
#include <string>

namespace odolux {

class FileErrorReporter {
 public:
  virtual ~FileErrorReporter() = default;
  virtual void ReportFileError(const std::string& systemText, const std::string& fileName) = 0;
  // A message of the record file about a file (its string id, filled with the file name).
  virtual void ReportFileMessage(int stringId, const std::string& fileName) = 0;
};

// Reports nothing; the default until a real reporter is attached.
class SilentFileErrorReporter final : public FileErrorReporter {
 public:
  void ReportFileError(const std::string&, const std::string&) override {}
  void ReportFileMessage(int, const std::string&) override {}
};

}  // namespace odolux
