/*
 * Runs the CSV or GDPdU trip export from the command line. It checks the argument form, opens the
 * logbook in an application context whose interaction prints each message in German and confirms
 * it, answers the save dialog with the given target, and exports the whole logbook.
 */
#include "bench/gen/ExportCommand.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/ApplicationContext.h"
#include "bench/gen/BenchInteraction.h"
#include "common/Messages.h"
#include "common/PathText.h"
#include "common/StringTable.h"
#include "common/Zeitraum.h"
#include "output/TripExportCommands.h"

namespace odolux::gen {
namespace {

// Prints the messages the export shows instead of confirming them silently.
class PrintingInteraction : public bench::BenchInteraction {
 public:
  int Show(const Message& message) override {
    std::printf("%s\n", MessageBody(message, StringTable::German()).c_str());
    return IDOK;
  }
};

}  // namespace

int ExportCommand(int argc, char** argv) {
  // Exactly three arguments after the program name, the first being a known option. Anything else
  // prints the usage and returns 2.
  const bool known = argc == 4 && (std::strcmp(argv[1], "--export-csv") == 0 ||
                                   std::strcmp(argv[1], "--export-gdpdu") == 0);
  if (!known) {
    std::fprintf(stderr,
                 "usage: odolux-gen --export-csv FILE.km2 OUT.csv\n"
                 "       odolux-gen --export-gdpdu FILE.km2 FOLDER\n");
    return 2;
  }
  const bool csv = std::strcmp(argv[1], "--export-csv") == 0;
  PrintingInteraction ui;
  ApplicationContext ctx(ShellEnvironment::FromSystem(), ui);
  if (!ctx.document.Open(argv[2], false)) {
    std::fprintf(stderr, "odolux-gen: %s cannot be opened\n", argv[2]);
    return 1;
  }
  // The GDPdU export takes only the folder of the chosen file.
  ui.savePath = csv ? std::string(argv[3]) : WithTrailingSlash(argv[3]) + "fahrten.csv";
  const CZeitraum all(true, Date{}, Date{});
  const bool done = csv ? CsvExportCommand(ctx, all) : GdpduExportCommand(ctx, all);
  // Returns 0 on success and 1 when the logbook cannot be opened or the export fails.
  return done ? 0 : 1;
}

}  // namespace odolux::gen
