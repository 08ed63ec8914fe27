/*
 * Builds the program-wide state from a ShellEnvironment. The members are initialised in
 * declaration order, and that order is relied on: the clock before the periods, the registry
 * before the paths, and the paths before the settings and language folders. After construction the
 * translation is initialised and the help flag and the two period kinds are taken from the
 * computer section of the settings.
 */
#include "app/ShellContext.h"

#include "app/LanguageFiles.h"

#include "app/ShippedFiles.h"
#include "common/StringTable.h"

namespace odolux {

namespace {
Clock MakeClock(const ShellEnvironment& environment) {
  Clock clock;
  // A fixed date, as tests supply, pins the clock; otherwise the Clock is used as constructed.
  if (environment.today) clock.SetFixed(*environment.today);
  return clock;
}
}  // namespace

ShellEnvironment ShellEnvironment::FromSystem() {
  ShellEnvironment environment;
  environment.configFolder = DefaultConfigFolder();
  environment.dataHome = DefaultDataHome();
  environment.computerName = SystemComputerName();
  environment.localeName = EnvironmentLocaleName();
  environment.shippedFolder = RunningProgramShippedFolder();
  return environment;
}

ShellContext::ShellContext(const ShellEnvironment& environment)
    : computerName(environment.computerName),
      shippedFolder(environment.shippedFolder),
      clock(MakeClock(environment)),
      registry(environment.configFolder),
      paths(ResolveProgramFolder(registry, environment.dataHome)),
      settings((paths.EnsureFolders(), paths.DataFolder()), environment.computerName),
      regional(RegionalDefaultsFor(environment.localeName)),
      localization(StringTable::German()),
      tripPeriod(clock.Today()),
      evaluationPeriod(clock.Today()) {
  // The language folders are set before Initialise is called with the registry and the regional
  // defaults.
  localization.SetLanguageFolders(LanguageFolders(paths, shippedFolder));
  localization.Initialise(registry, regional);
  showHelp = settings.ReadInt(SettingsSection::Computer, settings::kShowHelp) != 0;
  // Missing keys read as 0 through DefaultOf, so both periods start with kind 0 until a kind has
  // been saved.
  tripPeriod.SetKind(settings.ReadInt(SettingsSection::Computer, settings::kTripPeriod),
                     clock.Today());
  evaluationPeriod.SetKind(settings.ReadInt(SettingsSection::Computer, settings::kEvaluationPeriod),
                           clock.Today());
}

std::string ShellContext::ManualPage() const {
  // The installed manual first: a copy in the program folder may stem from an older version.
  return FindManualPage({shippedFolder, paths.ProgramFolder()}, localization.Language());
}

}  // namespace odolux
