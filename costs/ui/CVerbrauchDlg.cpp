/*
 * Builds the consumption view with two report pages. Tab 0 shows monthly consumption for a year
 * and is the only year tab, with arrows reaching from 1990 to 2100. Tab 1 shows the fuel receipts
 * of the evaluation period. Rows carry data (the month number on tab 0, the receipt id on tab 1),
 * and both context menus and double clicks go through HandleCommand. HandleCommand either narrows
 * the evaluation period to one month and asks for the fuel view, or edits a receipt and rebuilds.
 * Other commands fall through to the base class, which handles choosing the period.
 */
#include "costs/ui/CVerbrauchDlg.h"

#include <QAction>
#include <QMenu>
#include <QStackedWidget>

#include "app/ApplicationContext.h"
#include "common/DateRules.h"
#include "common/TextFormat.h"
#include "costs/ConsumptionReport.h"
#include "costs/CostMessages.h"
#include "costs/ReceiptCommands.h"
#include "costs/ui/CEreignisDlg.h"
#include "data/CEreignis.h"
#include "toolkit/ui/CMyTabCtrl.h"
#include "toolkit/ui/CReportCtrl.h"

namespace odolux::ui {

CVerbrauchDlg::CVerbrauchDlg(ApplicationContext& ctx, QWidget* parent)
    : EvaluationView(ctx,
                     {{"Monatlicher Verbrauch", "Summe Tanken"},
                      ctx.evaluations.consumptionTab,
                      {0},
                      1990,
                      2100},
                     parent) {
  // Page order matches tab order because the base TabChanged shows the page with the tab's index.
  months_ = NewReport(1105);
  receipts_ = NewReport(1105);
  pages_->addWidget(months_);
  pages_->addWidget(receipts_);
  QMenu* monthMenu = ContextMenu({{evalcommand::kShowDetails, "&Tankungen anzeigen"}});
  connect(monthMenu, &QMenu::aboutToShow, this, [this, monthMenu] {
    // The entry is enabled only while the selected row carries data; rows with data 0 have nothing
    // to open.
    monthMenu->actions().front()->setEnabled(months_->SelectedData() != 0);
  });
  months_->SetContextMenu(monthMenu);
  QMenu* receiptMenu = ContextMenu({{evalcommand::kEditReceipt, "Eintrag &bearbeiten"}});
  connect(receiptMenu, &QMenu::aboutToShow, this, [this, receiptMenu] {
    receiptMenu->actions().front()->setEnabled(receipts_->SelectedData() != 0);
  });
  receipts_->SetContextMenu(receiptMenu);
  // A double click acts like the menu entry; HandleCommand checks the row data itself, so rows
  // without data do nothing.
  OnDoubleClick(receipts_->viewport(), [this] { HandleCommand(evalcommand::kEditReceipt); });
  OnDoubleClick(months_->viewport(), [this] { HandleCommand(evalcommand::kShowDetails); });
  ShowChosenTab();
}

void CVerbrauchDlg::Rebuild() {
  const EvaluationSource source = Source();
  const EvaluationFormat format = Format();
  if (Tab() == 0) {
    EvaluationReport report =
        MonthlyConsumptionReport(source, format, ctx_.evaluations.Year(format.today));
    ShowHeading(report.header);
    Fill(months_, report);
  } else {
    EvaluationReport report = FuelReceiptReport(source, format, ctx_.shell.evaluationPeriod);
    ShowHeading(report.header);
    Fill(receipts_, report);
  }
  // After each rebuild, focus moves to the page now shown.
  pages_->currentWidget()->setFocus();
}

bool CVerbrauchDlg::HandleCommand(int commandId) {
  switch (commandId) {
    case evalcommand::kShowDetails: {
      // Only data 1 to 12 names a month; any other row, or a double click on the wrong tab, is
      // consumed without effect.
      const int month = Tab() == 0 ? months_->SelectedData() : 0;
      if (month < 1 || month > 12) return true;
      const int year = ctx_.evaluations.Year(ctx_.shell.clock.Today());
      // Example: month 2 gives the period from 1 February to LastDayOfMonth(2, year); the first
      // argument false means not "all". The period stays set in the shared state for the fuel
      // view.
      ctx_.shell.evaluationPeriod =
          CZeitraum(false, Date{1, month, year}, LastDayOfMonth(month, year));
      emit command(evalcommand::kShowFuel);
      return true;
    }
    case evalcommand::kEditReceipt: {
      const int id = Tab() == 1 ? receipts_->SelectedData() : 0;
      if (id <= 0) return true;
      // Edit gets a callback that opens the receipt dialog; the view is rebuilt only when the edit
      // reports a change.
      ReceiptCommands commands(ctx_.files.LogbookFile, ctx_.document.receipts, ctx_.document.groups,
                               ctx_.Messages(), ctx_.document.seals);
      const bool changed = commands.Edit(static_cast<std::uint32_t>(id), true,
                                         [this](CEreignis& receipt, bool fuelEntry, bool tripsOfDay,
                                                HomeChargingChoice& homeCharging) {
                                           return CEreignisDlg::Edit(this, ctx_, receipt, fuelEntry,
                                                                     tripsOfDay, homeCharging);
                                         });
      if (changed) Rebuild();
      return true;
    }
    case evalcommand::kPrint: {
      const EvaluationFormat format = Format();
      const std::string vehicle = VehicleTitle();
      if (Tab() == 0) {
        // %04d pads the year to four digits, giving a title of the form "<text>  <year>
        // <vehicle>".
        PrintReport(months_,
                    FormatText("%s  %04d   %s", {format.texts.Text(msg::kTextMonthlyConsumption),
                                                 ctx_.evaluations.Year(format.today), vehicle}));
      } else {
        PrintReport(receipts_,
                    FormatText("%s  %s   %s",
                               {format.texts.Text(msg::kTextRefuellingTotal),
                                ctx_.shell.evaluationPeriod.Text(format.texts, format.dateFormat),
                                vehicle}));
      }
      return true;
    }
    default:
      // The base class handles the period choice only on tab 1, the period tab, and returns false
      // for anything else.
      return EvaluationView::HandleCommand(commandId);
  }
}

}  // namespace odolux::ui
