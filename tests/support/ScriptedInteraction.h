#pragma once
// An interaction that answers from a script: message answers in order (OK when the script is
// empty), dialog values from callbacks (cancelled without one), and a record of every message
// shown with its id.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Interaction.h"
#include "common/Messages.h"
#include "common/StringTable.h"
#include "costs/GroupCommands.h"

namespace odolux::test {

class ScriptedInteraction : public Interaction, public CostGroupDialogs {
 public:
  struct Shown {
    int id;
    std::string text;  // the German text filled with the arguments
    unsigned style;
    int seconds;
  };

  int Show(const Message& message) override {
    shown.push_back(
        {message.id, MessageBody(message, StringTable::German()), message.style, message.seconds});
    if (answers.empty()) return IDOK;
    int a = answers.front();
    answers.pop_front();
    return a;
  }
  std::optional<std::string> AskPassword(const std::string& fileName) override {
    passwordAsked.push_back(fileName);
    if (passwords.empty()) return std::nullopt;
    std::string p = passwords.front();
    passwords.pop_front();
    return p;
  }
  bool EnterTrip(TripEntryRequest& request) override {
    ++tripDialogs;
    return enterTrip ? enterTrip(request) : false;
  }
  bool AskCurrentLocation(Place& place, int& odometer, bool) override {
    ++locationDialogs;
    if (!location) return false;
    place = location->first;
    odometer = location->second;
    return true;
  }
  bool EditDriver(CFahrer& driver) override { return editDriver ? editDriver(driver) : false; }
  std::optional<std::string> ChooseSaveFile(const SaveFileRequest& request) override {
    saveRequests.push_back(request);
    if (savePaths.empty()) return std::nullopt;
    std::string p = savePaths.front();
    savePaths.pop_front();
    return p;
  }
  bool EditStandardTrip(CStandardFahrt& trip) override {
    ++standardTripDialogs;
    return editStandardTrip ? editStandardTrip(trip) : false;
  }
  std::optional<std::string> ChooseLogbookFile() override {
    ++fileChoosers;
    return chosenFile;
  }
  bool EditGroup(CGruppen& group) override {
    ++groupDialogs;
    return editGroup ? editGroup(group) : false;
  }
  std::optional<std::string> ConvertLegacyLogbook(const std::string& path) override {
    converted.push_back(path);
    return convertLegacy ? convertLegacy(path) : std::nullopt;
  }

  // The string ids of the messages shown, in order.
  std::vector<int> ShownIds() const {
    std::vector<int> ids;
    for (const auto& s : shown) ids.push_back(s.id);
    return ids;
  }
  std::vector<unsigned> ShownStyles() const {
    std::vector<unsigned> styles;
    for (const auto& s : shown) styles.push_back(s.style);
    return styles;
  }

  std::deque<int> answers;
  std::deque<std::string> passwords;
  std::function<bool(TripEntryRequest&)> enterTrip;
  std::optional<std::pair<Place, int>> location;
  std::function<bool(CFahrer&)> editDriver;
  std::function<bool(CStandardFahrt&)> editStandardTrip;
  std::optional<std::string> chosenFile;
  std::function<bool(CGruppen&)> editGroup;
  std::function<std::optional<std::string>(const std::string&)> convertLegacy;

  std::vector<Shown> shown;
  std::vector<std::string> passwordAsked;
  std::vector<std::string> converted;
  std::deque<std::string> savePaths;  // answers of the save dialog; empty = cancel
  std::vector<SaveFileRequest> saveRequests;
  int tripDialogs = 0;
  int locationDialogs = 0;
  int fileChoosers = 0;
  int groupDialogs = 0;
  int standardTripDialogs = 0;
};

// A scripted user and the message context the logic shows its messages through.
struct MessageFixture {
  ScriptedInteraction service;
  MessageContext context{service, StringTable::German()};
};

}  // namespace odolux::test
