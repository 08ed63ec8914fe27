#pragma once
// An interaction that answers from a script: message answers in order (OK when the script is
// empty), dialog values from callbacks, and a record of every message shown.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Interaction.h"
#include "common/StringTable.h"

namespace odolux::test {

class ScriptedInteraction : public Interaction {
 public:
  struct Shown {
    std::string text;
    unsigned style;
  };

  int Show(const std::string& markup, unsigned style, int = 0) override {
    shown.push_back({markup, style});
    if (answers.empty()) return IDOK;
    int a = answers.front();
    answers.pop_front();
    return a;
  }
  int ShowId(int id, unsigned style, int seconds = 0) override {
    return Show(StringTable::German().Text(id), style, seconds);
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

  // The string ids of the messages shown, matched against the German table by the text
  // before its first placeholder.
  std::vector<int> ShownIds() const {
    std::vector<int> ids;
    for (const auto& s : shown) {
      int found = -1;
      for (const auto& [id, text] : StringTable::German().Entries()) {
        std::string fixed = text.substr(0, text.find('%'));
        if (!fixed.empty() && s.text.rfind(fixed, 0) == 0 &&
            (fixed.size() == text.size() ? s.text == text : true)) {
          found = id;
          break;
        }
      }
      ids.push_back(found);
    }
    return ids;
  }

  std::deque<int> answers;
  std::deque<std::string> passwords;
  std::function<bool(TripEntryRequest&)> enterTrip;
  std::optional<std::pair<Place, int>> location;
  std::function<bool(CFahrer&)> editDriver;
  std::deque<std::string> savePaths;  // answers of the save dialog; empty = cancel

  std::vector<Shown> shown;
  std::vector<std::string> passwordAsked;
  std::vector<SaveFileRequest> saveRequests;
  int tripDialogs = 0;
  int locationDialogs = 0;
};

}  // namespace odolux::test
