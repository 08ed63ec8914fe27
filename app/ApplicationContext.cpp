#include "app/ApplicationContext.h"

namespace odolux {

ApplicationContext::ApplicationContext(const ShellEnvironment& environment,
                                       Interaction& interaction,
                                       platform::RecordFileSystem& fileSystem)
    : interaction(interaction),
      shell(environment),
      files(fileSystem),
      options(files.LogbookFile),
      document(shell, files, options, interaction, interaction) {}

TripCommands ApplicationContext::Trips() {
  return TripCommands(TripCommands::Context{
      files.LogbookFile, options, document.ledger, document.drivers, m_standardTripHooks,
      interaction, document.Messages(), shell.clock, [this] { return document.Reload(); }});
}

}  // namespace odolux
