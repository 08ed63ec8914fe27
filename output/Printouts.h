#pragma once
// The print commands of the views: each resets both print documents, lays its printout out
// into the upright and the lying one and sets the print view to the first page. The caller
// then shows the print view.
#include <string>
#include <vector>

#include "output/ListPrintout.h"
#include "output/OutputMessages.h"
#include "toolkit/ReportLayout.h"

namespace odolux {

class ApplicationContext;
class CZeitraum;

// A markup report (the consumption and cost reports); shown upright first.
void PrintReportOut(ApplicationContext& ctx, const std::vector<std::string>& rows,
                    const toolkit::ReportStyle& style, const std::string& title);

// The cost report's monthly list: a wide list, shown lying first (which ends the zoom).
void PrintCostListOut(ApplicationContext& ctx, const PrintList& list, const std::string& title);

// A receipt list of the cost or fuel view; shown upright first.
void PrintReceiptListOut(ApplicationContext& ctx, const PrintList& list, const std::string& title);

// The title of a receipt list: "%s  (%s %s)" with the view title, make and licence plate, or
// with a period other than "all" "%s  %s  (%s %s)" (view title, period text, make, plate).
std::string ReceiptListTitle(const ApplicationContext& ctx, const std::string& viewTitle,
                             const CZeitraum& period);

// The vehicle part of the evaluation titles: make and licence plate of the open logbook.
std::string VehicleOfTitle(const ApplicationContext& ctx);

}  // namespace odolux
