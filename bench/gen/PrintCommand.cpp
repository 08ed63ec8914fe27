/*
 * Prints a whole logbook to a PDF from the command line. It checks the arguments, opens the
 * logbook in an ApplicationContext with a BenchInteraction, and lays the report out over the
 * period built from empty dates. It then saves the chosen orientation and prints the sizes of both
 * print documents and the peak memory.
 */
#include "bench/gen/PrintCommand.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/ApplicationContext.h"
#include "bench/gen/BenchInteraction.h"
#include "common/Zeitraum.h"
#include "output/LogbookReport.h"
#include "output/PdfWriter.h"

namespace odolux::gen {

int PrintCommand(int argc, char** argv) {
  // "--landscape" is accepted only as the fifth argument. Any other fifth argument leaves
  // landscape false, so argc 5 fails the check below and prints the usage.
  const bool landscape = argc == 5 && std::strcmp(argv[4], "--landscape") == 0;
  if (!(argc == 4 || landscape) || std::strcmp(argv[1], "--print") != 0) {
    std::fprintf(stderr, "usage: odolux-gen --print FILE.km2 OUT.pdf [--landscape]\n");
    return 2;
  }
  bench::BenchInteraction ui;
  ApplicationContext ctx(ShellEnvironment::FromSystem(), ui);
  if (!ctx.document.Open(argv[2], false)) {
    std::fprintf(stderr, "odolux-gen: %s cannot be opened\n", argv[2]);
    return 1;
  }
  const CZeitraum all(true, Date{}, Date{});
  LayOutLogbookReport(ctx, all, VisibleTripListColumns(ctx.options));
  const CPrintDocument& shown = landscape ? ctx.printLandscape : ctx.printPortrait;
  if (!SavePrintDocumentAsPdf(shown, landscape, argv[3])) {
    std::fprintf(stderr, "odolux-gen: %s cannot be written\n", argv[3]);
    return 1;
  }
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  // Both sizes round down to whole MB: MemoryBytes is shifted right by 20 bits, and ru_maxrss,
  // which Linux reports in kilobytes, is divided by 1024.
  std::printf(
      "%s: %d trips; portrait %d pages, %zu items, %zu MB; landscape %d pages, %zu items, %zu "
      "MB; peak resident memory %ld MB\n",
      argv[3], ctx.document.ledger.Count(), ctx.printPortrait.PageCount(),
      ctx.printPortrait.ItemCount(), ctx.printPortrait.MemoryBytes() >> 20,
      ctx.printLandscape.PageCount(), ctx.printLandscape.ItemCount(),
      ctx.printLandscape.MemoryBytes() >> 20, usage.ru_maxrss / 1024);
  return 0;
}

}  // namespace odolux::gen
