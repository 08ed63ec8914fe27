/*
 * Holds the per-run state and hands out views of it. Members initialise in declaration order, so
 * the record files exist before the options read the logbook file, and the document gets shell,
 * files and options. The constructor hooks the document's conversion and open callbacks back into
 * this context; the accessors pack references to its members into short-lived context objects.
 */
#include "app/ApplicationContext.h"

#include "app/LegacyConversion.h"

namespace odolux {

ApplicationContext::ApplicationContext(const ShellEnvironment& environment,
                                       Interaction& interaction,
                                       platform::RecordFileSystem& fileSystem)
    : interaction(interaction),
      shell(environment),
      files(fileSystem),
      options(files.LogbookFile),
      document(shell, files, options, interaction, interaction) {
  // Captures this, so the context must outlive any use of this callback by the document.
  document.convertLegacy = [this](const std::string& path) {
    return ConvertLegacyLogbook(path, true, LegacyConversion());
  };
  // The list printouts start every logbook with their default rule colour.
  document.opened = [this] { listRuleColour = kListRuleColourAtOpen; };
}

LegacyConversionContext ApplicationContext::LegacyConversion() {
  return LegacyConversionContext{shell, files, interaction, Messages()};
}

TripCommands ApplicationContext::Trips() {
  return TripCommands(TripContext());
}

TripCommands::Context ApplicationContext::TripContext() {
  return TripCommands::Context{files.LogbookFile,
                               options,
                               document.ledger,
                               document.drivers,
                               m_standardTripHooks,
                               interaction,
                               document.Messages(),
                               shell.clock,
                               [this] { return document.Reload(); },
                               document.seals};
}

}  // namespace odolux
