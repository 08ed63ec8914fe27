#pragma once
// A file error reporter that records what the record layer reports.
#include <string>
#include <utility>
#include <vector>

#include "data/FileErrorReporter.h"

namespace odolux::test {

class RecordingReporter : public FileErrorReporter {
 public:
  void ReportFileError(const std::string& systemText, const std::string& fileName) override {
    reports.emplace_back(systemText, fileName);
  }
  void ReportFileMessage(int stringId, const std::string& fileName) override {
    messages.emplace_back(stringId, fileName);
  }
  std::vector<std::pair<std::string, std::string>> reports;
  std::vector<std::pair<int, std::string>> messages;
};

}  // namespace odolux::test
