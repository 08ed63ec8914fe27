/*
 * Collects, from the application context, the lists the evaluations read and the format settings
 * they write with, including the fuel group, drive type, net view and today's date.
 */
#include "app/Evaluations.h"

#include "app/ApplicationContext.h"

namespace odolux {

EvaluationSource EvaluationSourceOf(const ApplicationContext& ctx) {
  const LogbookDocument& d = ctx.document;
  return {d.ledger, d.receipts.Items(), d.groups.Items(),
          d.groups.FuelGroupId(ctx.shell.localization)};
}

EvaluationFormat EvaluationFormatOf(const ApplicationContext& ctx) {
  EvaluationFormat f{ctx.shell.localization};
  const LogbookFormats& formats = ctx.document.Formats();
  f.currency = formats.currency;
  f.decimal = formats.decimalSeparator;
  // Only option value 1 means electric; an unset option reads as 0.
  f.electric = ctx.options.GetNumber(OptionKey::kDriveType, 0) == 1;
  f.dateFormat = ctx.shell.localization.DateFormat();
  f.net = ctx.options.GetNumber(OptionKey::kReceiptDisplay, 0) == 1;
  f.today = ctx.shell.clock.Today();
  return f;
}

}  // namespace odolux
