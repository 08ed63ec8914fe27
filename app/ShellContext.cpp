#include "app/ShellContext.h"

#include "common/StringTable.h"

namespace odolux {

namespace {
Clock MakeClock(const ShellEnvironment& environment) {
  Clock clock;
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
  return environment;
}

ShellContext::ShellContext(const ShellEnvironment& environment)
    : computerName(environment.computerName),
      clock(MakeClock(environment)),
      registry(environment.configFolder),
      paths(ResolveProgramFolder(registry, environment.dataHome)),
      settings((paths.EnsureFolders(), paths.DataFolder()), environment.computerName),
      regional(RegionalDefaultsFor(environment.localeName)),
      localization(StringTable::German()),
      tripPeriod(clock.Today()),
      evaluationPeriod(clock.Today()) {
  localization.SetLanguageFolders({paths.ProgramFolder(), paths.DataFolder()});
  localization.Initialise(registry, regional);
  showHelp = settings.ReadInt(SettingsSection::Computer, settings::kShowHelp) != 0;
  tripPeriod.SetKind(settings.ReadInt(SettingsSection::Computer, settings::kTripPeriod),
                     clock.Today());
  evaluationPeriod.SetKind(settings.ReadInt(SettingsSection::Computer, settings::kEvaluationPeriod),
                           clock.Today());
}

}  // namespace odolux
