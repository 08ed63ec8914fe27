/*
 * Runs the print commands. Each one clears both print documents, lays the same content out twice
 * (upright and lying) with the margins from the logbook options, and then starts the print view.
 * The title helpers build the receipt list heading from the view title, the period and the vehicle
 * options.
 */
#include "output/Printouts.h"

#include "app/ApplicationContext.h"
#include "common/TextFormat.h"
#include "output/PrintDocument.h"
#include "output/PrintOptions.h"
#include "output/ReportPrintout.h"

namespace odolux {

namespace {

void Start(ApplicationContext& ctx) {
  ctx.printPortrait.Reset();
  ctx.printLandscape.Reset();
  // Set after Reset, because Reset returns pageRect to the upright page.
  ctx.printLandscape.pageRect = kLandscapePage;
}

}  // namespace

void PrintReportOut(ApplicationContext& ctx, const std::vector<std::string>& rows,
                    const toolkit::ReportStyle& style, const std::string& title) {
  Start(ctx);
  const std::array<int, 4> margins = ReadPrintOptions(ctx.options).marginsMm;
  PrintReportRows(rows, style, ctx.printPortrait, false, title, margins);
  PrintReportRows(rows, style, ctx.printLandscape, true, title, margins);
  ctx.printView.StartPrintout(false);
}

void PrintCostListOut(ApplicationContext& ctx, const PrintList& list, const std::string& title) {
  Start(ctx);
  const std::array<int, 4> margins = ReadPrintOptions(ctx.options).marginsMm;
  // The page label text is fetched once and handed to both layouts, together with the context's
  // rule colour.
  const std::string pages = ctx.shell.localization.Text(msg::kTextPageOfPages);
  PrintCostList(list, ctx.printPortrait, title, false, margins, ctx.listRuleColour, pages);
  PrintCostList(list, ctx.printLandscape, title, true, margins, ctx.listRuleColour, pages);
  // Only the cost list passes true to StartPrintout; the report and the receipt list pass false.
  ctx.printView.StartPrintout(true);
}

void PrintReceiptListOut(ApplicationContext& ctx, const PrintList& list, const std::string& title) {
  Start(ctx);
  const std::array<int, 4> margins = ReadPrintOptions(ctx.options).marginsMm;
  const std::string page = ctx.shell.localization.Text(msg::kTextPageNumber);
  PrintReceiptList(list, ctx.printPortrait, title, false, margins, page);
  PrintReceiptList(list, ctx.printLandscape, title, true, margins, page);
  ctx.printView.StartPrintout(false);
}

std::string VehicleOfTitle(const ApplicationContext& ctx) {
  return FormatText(
      "(%s %s)", {ctx.options.GetText(OptionKey::kMake), ctx.options.GetText(OptionKey::kPlate)});
}

std::string ReceiptListTitle(const ApplicationContext& ctx, const std::string& viewTitle,
                             const CZeitraum& period) {
  // With period.all the period text is left out, giving "title  (make plate)"; otherwise the
  // period text sits between the two, each part two blanks apart.
  if (period.all) return FormatText("%s  %s", {viewTitle, VehicleOfTitle(ctx)});
  return FormatText(
      "%s  %s  %s",
      {viewTitle, period.Text(ctx.shell.localization, ctx.shell.localization.DateFormat()),
       VehicleOfTitle(ctx)});
}

}  // namespace odolux
