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
  std::vector<std::pair<std::string, std::string>> reports;
};

}  // namespace odolux::test
