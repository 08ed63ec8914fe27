#pragma once
// The program-wide state of the application shell: the clock, the registry profile, folders,
// program settings, recent files, the current logbook path, the translation and the two periods.
// One object per program run (tests build as many as they need, each on its own folders).
#include <optional>
#include <string>

#include "app/Localization.h"
#include "app/Paths.h"
#include "app/RecentFiles.h"
#include "app/RegionalDefaults.h"
#include "app/Registry.h"
#include "app/Settings.h"
#include "common/Clock.h"
#include "common/Zeitraum.h"

namespace odolux {

// Where the shell finds its surroundings; FromSystem() reads them from the environment.
struct ShellEnvironment {
  std::string configFolder;   // holds the registry profile
  std::string dataHome;       // program folder unless the profile registers another
  std::string computerName;   // names the computer section of "data.ini"
  std::string localeName;     // source of the regional defaults
  std::optional<Date> today;  // fixes the clock (tests)
  std::string shippedFolder;  // language files and manual of the installation ("" = none)

  static ShellEnvironment FromSystem();
};

class ShellContext {
 public:
  // Fixes the folders (creating them), opens the settings, reads the language and date format,
  // and creates both periods with the kinds saved under "Zeitraum" and "ZeitraumKosten".
  explicit ShellContext(const ShellEnvironment& environment);
  ShellContext(const ShellContext&) = delete;
  ShellContext& operator=(const ShellContext&) = delete;

  std::string computerName;   // as the system reports it
  std::string shippedFolder;  // the installation's language files and manual ("" = none)
  Clock clock;
  Registry registry;
  Paths paths;
  ProgramSettings settings;
  RecentFiles recentFiles;
  RegionalDefaults regional;
  Localization localization;
  std::string currentLogbookPath;  // the open logbook, "" when none
  bool showHelp = true;            // "ShowHelp" as read at start
  CZeitraum tripPeriod;            // the trip list's period ("Zeitraum")
  CZeitraum evaluationPeriod;      // the evaluations' period ("ZeitraumKosten")

  // The manual's "index.htm" for the current language (German when that one is missing): the
  // installed manual, else one placed in the program folder; "" when there is none.
  std::string ManualPage() const;
};

}  // namespace odolux
