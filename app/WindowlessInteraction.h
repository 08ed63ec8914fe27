#pragma once
// The user of a program without a window (the command-line tool, the benchmark drivers): no
// dialog can open, so every dialog is cancelled, and the save dialog answers with a path fixed
// beforehand. Messages and the password stay for the derived class to answer.
#include <optional>
#include <string>

#include "app/Interaction.h"

namespace odolux {

class WindowlessInteraction : public Interaction {
 public:
  bool EnterTrip(TripEntryRequest&) override { return false; }
  bool AskCurrentLocation(Place&, int&, bool) override { return false; }
  bool EditDriver(CFahrer&) override { return false; }
  std::optional<std::string> ChooseSaveFile(const SaveFileRequest&) override { return savePath; }
  bool EditStandardTrip(CStandardFahrt&) override { return false; }
  std::optional<std::string> ChooseLogbookFile() override { return std::nullopt; }
  std::optional<std::string> ConvertLegacyLogbook(const std::string&) override {
    return std::nullopt;
  }

  std::optional<std::string> savePath;  // the save dialog's answer; nothing = cancel
};

}  // namespace odolux
