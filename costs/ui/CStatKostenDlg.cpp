/*
 * Shows the cost evaluations on five tabs: a monthly table per group with a sum footer, sum and
 * average reports for the evaluation period, a tax comparison, and a home charging statement.
 * Rebuild fills whichever tab is chosen, reading the filter, month and year from the shared
 * evaluation settings. The monthly table is two lists, rows and footer, that share column widths
 * and horizontal scrolling. Widths the user sets are kept across rebuilds and stored on close;
 * otherwise the widths follow shares of the view. Detail commands store a group and period, then
 * ask for the cost view.
 */
#include "costs/ui/CStatKostenDlg.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/ApplicationContext.h"
#include "common/DateFormat.h"
#include "common/TextFormat.h"
#include "costs/CostMessages.h"
#include "costs/CostReport.h"
#include "costs/HomeCharging.h"
#include "costs/TaxComparison.h"
#include "output/Printouts.h"
#include "toolkit/UiAppearance.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/CMyTabCtrl.h"
#include "toolkit/ui/CNewDialog.h"
#include "toolkit/ui/CReportCtrl.h"
#include "toolkit/ui/ListControls.h"

namespace odolux::ui {

namespace {

// The cost report is list 3 of the stored list widths ("ListWidth0" is the trip list).
constexpr const char* kWidthsKey = "ListWidth3";
// Tab indexes follow the title order passed to the base view: 3 is the tax comparison and 4 the
// home charging.
constexpr int kTaxTab = 3;
constexpr int kChargingTab = 4;

// The month link of the charging statement: "Ganzes Jahr" or the month's name.
std::string ChargingMonthText(const TextSource& texts, int month) {
  // Month 0 stands for the whole year; 1 to 12 are months.
  return month == 0 ? texts.Translate("Ganzes Jahr") : MonthName(month, texts);
}

// A stored value outside 0..2 is clamped to the nearest valid filter, so 5 reads as 2 and -1 as 0.
Deductibility FilterOf(const ApplicationContext& ctx) {
  return static_cast<Deductibility>(std::clamp(ctx.evaluations.deductibility, 0, 2));
}

}  // namespace

CStatKostenDlg::CStatKostenDlg(ApplicationContext& ctx, QWidget* parent)
    : EvaluationView(ctx,
                     {{"Monatliche Kosten", "Summe Kosten", "Durchschnitt", "Steuervergleich",
                       "Ladestrom zu Hause"},
                      ctx.evaluations.costReportTab,
                      {0, kTaxTab, kChargingTab},
                      2000,
                      INT32_MAX},
                     parent) {
  // Tab 0's page holds the row list with its one-row footer list directly beneath it.
  monthsPage_ = new QWidget(pages_);
  auto* v = new QVBoxLayout(monthsPage_);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  months_ = new CNewListCtrl5(monthsPage_, 1023);
  months_->setShowGrid(true);
  months_->SetImageStrip(toolkit::strips::kSymbols16, 16);
  monthsFooter_ = new CNewListCtrl5(monthsPage_, 1103);
  monthsFooter_->setShowGrid(true);
  // The footer has no header or scroll bars of its own; it scrolls with the list through the
  // connection below.
  monthsFooter_->horizontalHeader()->hide();
  monthsFooter_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  monthsFooter_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  v->addWidget(months_);
  v->addWidget(monthsFooter_);
  // The stretch keeps list and footer at the top; FitListHeight sets the list's height.
  v->addStretch(1);
  // Without a stretched last section, the list's column widths can be copied one by one to the
  // footer.
  months_->horizontalHeader()->setStretchLastSection(false);
  monthsFooter_->horizontalHeader()->setStretchLastSection(false);
  // A viewport resize reapplies the width shares, and a page resize refits the list height.
  months_->viewport()->installEventFilter(this);
  monthsPage_->installEventFilter(this);
  // The footer follows the list's column widths and horizontal scrolling.
  connect(months_->horizontalHeader(), &QHeaderView::sectionResized, this,
          [this](int column, int, int width) {
            monthsFooter_->setColumnWidth(column, width);
            // Any resize made outside ApplyWidthShares or Rebuild counts as the user's, which
            // stops the automatic shares and saves the widths on close.
            if (!applyingWidths_) userWidths_ = true;
          });
  connect(months_->horizontalScrollBar(), &QScrollBar::valueChanged,
          monthsFooter_->horizontalScrollBar(), &QScrollBar::setValue);
  sums_ = NewReport(1105);
  averages_ = NewReport(1105);
  taxes_ = NewReport(1105);
  charging_ = NewReport(1105);
  // Pages are added in tab order, matching the titles.
  pages_->addWidget(monthsPage_);
  pages_->addWidget(sums_);
  pages_->addWidget(averages_);
  pages_->addWidget(taxes_);
  // The tax comparison switches between wrapped and unwrapped labels as its width changes.
  taxes_->viewport()->installEventFilter(this);
  pages_->addWidget(charging_);

  // On the sum and average reports, both the context menu and a double-click open the chosen
  // group's costs.
  for (CReportCtrl* report : {sums_, averages_}) {
    QMenu* menu = ContextMenu({{evalcommand::kShowDetails, "&Details anzeigen"}});
    report->SetContextMenu(menu);
    OnDoubleClick(report->viewport(), [this] { HandleCommand(evalcommand::kShowDetails); });
  }
  // A right-click selects the row first, so the detail command acts on that row; a click below the
  // rows (row -1) shows no menu.
  months_->SetContextMenuCallback([this](const QPoint& global, int row) {
    if (row < 0) return;
    months_->SelectRow(row);
    QMenu* menu = ContextMenu({{evalcommand::kShowDetails, "&Details anzeigen"}});
    menu->exec(global);
    menu->deleteLater();
  });
  connect(months_, &CListBase::rowActivated, this,
          [this](int) { HandleCommand(evalcommand::kShowDetails); });
  // Activating the footer sets the whole evaluation year as the period and opens the cost view
  // with group 0.
  connect(monthsFooter_, &CListBase::rowActivated, this, [this](int) {
    const int year = ctx_.evaluations.Year(ctx_.shell.clock.Today());
    ctx_.shell.evaluationPeriod = CZeitraum(false, Date{1, 1, year}, Date{31, 12, year});
    ShowCostView(0);
  });
  ShowChosenTab();
}

// Widths are stored only if the user set them and the table was built at least once.
CStatKostenDlg::~CStatKostenDlg() {
  if (userWidths_ && months_->Model().columnCount() > 0) {
    ctx_.shell.settings.WriteString(SettingsSection::Computer, kWidthsKey,
                                    months_->SaveColumnWidths().toStdString());
  }
}

void CStatKostenDlg::Rebuild() {
  const EvaluationSource source = Source();
  const EvaluationFormat format = Format();
  // The deductibility filter is read fresh on each rebuild, so a choice made in FilterClicked
  // takes effect here.
  const Deductibility filter = FilterOf(ctx_);
  // The tax comparison counts the tax-deductible groups, the charging statement only fuel
  // receipts; the filter applies to neither.
  // The charging statement's link chooses a month instead.
  const bool taxTab = Tab() == kTaxTab || Tab() == kChargingTab;
  SetFilterName(Tab() == kChargingTab
                    ? ChargingMonthText(format.texts, ctx_.evaluations.chargingMonth)
                : taxTab ? std::string()
                         : FilterText(format.texts, filter));
  // The charging statement's amounts are kWh times a price, neither net nor gross.
  SetFooter(Tab() == kChargingTab ? std::string() : NetGrossNote(format));
  const CZeitraum& period = ctx_.shell.evaluationPeriod;
  // The default branch covers the tax comparison, tab 3.
  switch (Tab()) {
    case 0: {
      const MonthlyCostTable table =
          MonthlyCosts(source, format, ctx_.evaluations.Year(format.today), filter);
      ShowHeading(table.header);
      // No columns yet means this is the first build, so the widths come from the settings.
      const bool first = months_->Model().columnCount() == 0;
      QList<ListColumn> columns;
      for (std::size_t i = 0; i < table.columnTitles.size(); ++i) {
        columns.push_back({QString::fromStdString(table.columnTitles[i]), i == 0 ? 180 : 90,
                           i == 0 ? Qt::AlignLeft : Qt::AlignRight});
      }
      // A later rebuild keeps the user's current widths; an empty string leaves the widths to
      // ApplyWidthShares.
      const QString widths = first ? QString::fromStdString(ctx_.shell.settings.ReadString(
                                         SettingsSection::Computer, kWidthsKey))
                                   : (userWidths_ ? months_->SaveColumnWidths() : QString());
      applyingWidths_ = true;  // the widths set here are not the user's
      months_->Model().Clear();
      months_->SetColumns(columns);
      monthsFooter_->Model().Clear();
      monthsFooter_->SetColumns(columns);
      for (const auto& row : table.rows) {
        QStringList cells;
        for (const auto& c : row.cells) cells << QString::fromStdString(c);
        // The group id becomes the row's item data, which the detail command reads back.
        months_->AddRow(cells, row.symbol, row.groupId);
      }
      QStringList footer;
      for (const auto& c : table.footer) footer << QString::fromStdString(c);
      monthsFooter_->AddRow(footer);
      // Widths restored from the settings count as the user's, so they are kept and written back
      // on close.
      if (!widths.isEmpty()) {
        months_->RestoreColumnWidths(widths);
        userWidths_ = true;
      }
      applyingWidths_ = false;
      if (!userWidths_) ApplyWidthShares();
      // Only columns whose width changed emit sectionResized, so every width is copied here
      // explicitly.
      for (int c = 0; c < static_cast<int>(columns.size()); ++c)
        monthsFooter_->setColumnWidth(c, months_->columnWidth(c));
      // The footer shows exactly one row; 2 pixels are added for the grid line.
      monthsFooter_->setFixedHeight(monthsFooter_->rowHeight(0) + 2);
      FitListHeight();
      QTimer::singleShot(0, this, [this] { FitListHeight(); });  // once the rows are laid out
      months_->setFocus();
      break;
    }
    case 1: {
      EvaluationReport report = CostSumReport(source, format, period, filter);
      ShowHeading(report.header);
      Fill(sums_, report);
      sums_->setFocus();
      break;
    }
    case 2: {
      EvaluationReport report = CostAverageReport(source, format, period, filter);
      ShowHeading(report.header);
      Fill(averages_, report);
      break;
    }
    case kChargingTab: {
      const int year = ctx_.evaluations.Year(format.today);
      // The statement is built from the logbook's charging marks, the configured price per kWh and
      // the chosen month.
      EvaluationReport report = HomeChargingReport(
          HomeChargingOfYear(source, LoadHomeChargingMarks(ctx_.files.LogbookFile), year,
                             ReadVehicleTaxData(ctx_.options).chargingPricePerKwh,
                             ctx_.evaluations.chargingMonth),
          year, format);
      ShowHeading(report.header);
      Fill(charging_, report);
      charging_->setFocus();
      break;
    }
    default: {
      const TaxReportWidth width = TaxWidth();
      // The tax report's wide form has labelChars 0; that form is remembered so eventFilter can
      // rebuild only when it would change.
      taxWide_ = width.labelChars == 0;
      EvaluationReport report = TaxReport(width);
      ShowHeading(report.header);
      Fill(taxes_, report);
      taxes_->setFocus();
      break;
    }
  }
}

// The result is the widest of the header, each row and the bold footer cell, measured after
// removing the markup the pattern matches.
int CStatKostenDlg::NeededWidth(int column) const {
  // The widest text of the column (the footer's bold sums included), without its tags.
  QFont bold = monthsFooter_->font();
  bold.setBold(true);
  const QFontMetrics normal(months_->font()), strong(bold);
  static const QRegularExpression tags("<[a-z0-9]+>");
  int widest = normal.horizontalAdvance(
      months_->Model().headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
  for (int r = 0; r < months_->Model().rowCount(); ++r) {
    widest =
        std::max(widest, normal.horizontalAdvance(months_->Model().Cell(r, column).remove(tags)));
  }
  if (monthsFooter_->Model().rowCount() > 0) {
    widest = std::max(
        widest, strong.horizontalAdvance(monthsFooter_->Model().Cell(0, column).remove(tags)));
  }
  // A widest text of 100 px gives 140 px in column 0, which also shows the symbol, and 116 px
  // elsewhere.
  return widest + (column == 0 ? 40 : 16);  // the group's symbol, the cell padding
}

// Column 0 gets 18 shares and each other column 9, so it is twice as wide. With 5 columns and a
// 900 px viewport there are 54 shares: 300 px, then 150 px each. Each column still gets at least
// NeededWidth, so the total can exceed the viewport and scroll.
void CStatKostenDlg::ApplyWidthShares() {
  const int columns = months_->Model().columnCount();
  if (columns == 0) return;
  const int width = months_->viewport()->width();
  const int shares = 18 + 9 * (columns - 1);
  // The guard keeps these widths from being taken as the user's in the sectionResized handler.
  applyingWidths_ = true;
  for (int c = 0; c < columns; ++c) {
    const int share = width * (c == 0 ? 18 : 9) / shares;
    months_->setColumnWidth(c, std::max(share, NeededWidth(c)));
  }
  applyingWidths_ = false;
}

// With a 24 px header, 1 px frames and 13 rows of 22 px, the height is 24 + 2 + 286 + 2 = 314.
void CStatKostenDlg::FitListHeight() {
  // The list is as tall as its rows (the footer sits right under it), at most the page.
  int rows = 0;
  for (int r = 0; r < months_->Model().rowCount(); ++r) rows += months_->rowHeight(r);
  int height =
      months_->horizontalHeader()->sizeHint().height() + 2 * months_->frameWidth() + rows + 2;
  // Columns wider than the viewport bring a horizontal scroll bar, so its height is added.
  if (months_->horizontalHeader()->length() > months_->viewport()->width())
    height += months_->horizontalScrollBar()->sizeHint().height();
  const int room = monthsPage_->height() - monthsFooter_->height();
  // The height is at least 60 px, even when the page leaves less room.
  months_->setFixedHeight(std::max(60, std::min(height, room)));
}

TaxReportWidth CStatKostenDlg::TaxWidth() const {
  // The unwrapped comparison needs about 100 digit widths (label, value, rule and margins).
  const int digit = std::max(1, taxes_->fontMetrics().horizontalAdvance(QLatin1Char('0')));
  return taxes_->viewport()->width() >= 100 * digit ? kTaxReportWide : kTaxReportNarrow;
}

EvaluationReport CStatKostenDlg::TaxReport(TaxReportWidth width) const {
  const EvaluationFormat format = Format();
  // The comparison covers the evaluation year of today, in net or gross amounts as the format
  // says.
  const TaxComparison comparison = CompareTaxMethods(
      Source(), ReadVehicleTaxData(ctx_.options), ctx_.evaluations.Year(format.today), format.net);
  return TaxComparisonReport(comparison, format, width);
}

bool CStatKostenDlg::eventFilter(QObject* watched, QEvent* event) {
  // The rebuild runs after this resize event, and only if the tax tab is still shown by then.
  if (watched == taxes_->viewport() && event->type() == QEvent::Resize && Tab() == kTaxTab &&
      (TaxWidth().labelChars == 0) != taxWide_) {
    QTimer::singleShot(0, this, [this] {
      if (Tab() == kTaxTab) Rebuild();
    });
  }
  if (watched == months_->viewport() && event->type() == QEvent::Resize) {
    if (!userWidths_) ApplyWidthShares();
  } else if (watched == monthsPage_ && event->type() == QEvent::Resize) {
    FitListHeight();
  }
  // Events are always passed on to the base view, never consumed here.
  return EvaluationView::eventFilter(watched, event);
}

void CStatKostenDlg::FilterClicked() {
  QMenu menu(this);
  ApplyMenuStyle(&menu);
  const TextSource& t = ctx_.shell.localization;
  if (Tab() == kChargingTab) {
    // The whole year comes first, followed by a separator and the twelve months; the current
    // choice is checked.
    for (int month = 0; month <= 12; ++month) {
      QAction* a = menu.addAction(QString::fromStdString(ChargingMonthText(t, month)));
      a->setCheckable(true);
      a->setChecked(month == ctx_.evaluations.chargingMonth);
      a->setData(month);
      if (month == 0) menu.addSeparator();
    }
    // exec returns null when the menu is dismissed, and then nothing changes.
    if (QAction* chosen = menu.exec(filter_->LinkMenuPoint())) {
      ctx_.evaluations.chargingMonth = chosen->data().toInt();
      Rebuild();
    }
    return;
  }
  // -1 is no filter value: it puts a separator after filter 0.
  for (int value : {0, -1, 1, 2}) {
    if (value < 0) {
      menu.addSeparator();
      continue;
    }
    QAction* a =
        menu.addAction(QString::fromStdString(FilterText(t, static_cast<Deductibility>(value))));
    a->setCheckable(true);
    a->setChecked(value == ctx_.evaluations.deductibility);
    a->setData(value);
  }
  QAction* chosen = menu.exec(filter_->LinkMenuPoint());
  if (!chosen) return;
  // The choice is stored in the shared evaluation settings, where FilterOf reads it on the next
  // Rebuild.
  ctx_.evaluations.deductibility = chosen->data().toInt();
  Rebuild();
}

// The group is stored before the signal, so the receiver of kShowCosts can read it.
void CStatKostenDlg::ShowCostView(std::uint32_t group) {
  ctx_.evaluations.costViewGroup = group;
  emit command(evalcommand::kShowCosts);
}

bool CStatKostenDlg::HandleCommand(int commandId) {
  switch (commandId) {
    case evalcommand::kShowDetails:
      // With nothing selected the command counts as handled and does nothing. The tax and charging
      // tabs have no details.
      if (Tab() == 0) {
        const QList<int> rows = months_->SelectedRows();
        if (rows.isEmpty()) return true;
        const int year = ctx_.evaluations.Year(ctx_.shell.clock.Today());
        // Details from the monthly table always cover the whole evaluation year, whatever period
        // is set.
        ctx_.shell.evaluationPeriod = CZeitraum(false, Date{1, 1, year}, Date{31, 12, year});
        ShowCostView(static_cast<std::uint32_t>(months_->Model().ItemData(rows.front())));
      } else if (Tab() != kTaxTab && Tab() != kChargingTab) {
        CReportCtrl* report = Tab() == 1 ? sums_ : averages_;
        if (report->SelectedRow() < 0) return true;
        ShowCostView(static_cast<std::uint32_t>(report->SelectedData()));
      }
      return true;
    case evalcommand::kPrint: {
      const EvaluationFormat format = Format();
      const std::string filter = FilterText(format.texts, FilterOf(ctx_));
      // The printed table is computed again from the data rather than read from the list; column 0
      // is left-aligned and the rest right-aligned.
      if (Tab() == 0) {
        const int year = ctx_.evaluations.Year(format.today);
        const MonthlyCostTable table = MonthlyCosts(Source(), format, year, FilterOf(ctx_));
        PrintList list;
        list.headers = table.columnTitles;
        list.align.assign(list.headers.size(), toolkit::CellAlign::kRight);
        if (!list.align.empty()) list.align.front() = toolkit::CellAlign::kLeft;
        for (const MonthlyCostTable::Row& row : table.rows) list.rows.push_back(row.cells);
        list.footer = table.footer;
        PrintCostListOut(ctx_, list, FormatText("%s %04d   %s", {filter, year, VehicleTitle()}));
        emit showPrintView();
      } else if (Tab() == 1) {
        // The sum print's title uses the period returned by CostSumPrintPeriod, not the evaluation
        // period itself.
        const CZeitraum printed =
            CostSumPrintPeriod(Source(), ctx_.shell.evaluationPeriod, format.today);
        PrintReport(sums_,
                    FormatText("%s %s   %s", {filter, printed.Text(format.texts, format.dateFormat),
                                              VehicleTitle()}));
      } else if (Tab() == kTaxTab) {
        // Paper has room for the labels unwrapped, whatever the window's width.
        const EvaluationReport report = TaxReport(kTaxReportWide);
        std::vector<std::string> rows;
        for (const ReportLine& line : report.lines) rows.push_back(line.text);
        toolkit::ReportStyle style = taxes_->Style();
        style.columnAlign = report.columns;
        PrintReportOut(
            ctx_, rows, style,
            FormatText("%s %04d   %s", {format.texts.Translate("Steuervergleich"),
                                        ctx_.evaluations.Year(format.today), VehicleTitle()}));
        emit showPrintView();
      } else if (Tab() == kChargingTab) {
        // A single month puts its name and a space before the year; the whole year (0) adds
        // nothing.
        const int month = ctx_.evaluations.chargingMonth;
        PrintReport(charging_,
                    FormatText("%s %s%04d   %s",
                               {format.texts.Translate("Ladestrom zu Hause"),
                                month == 0 ? std::string() : MonthName(month, format.texts) + " ",
                                ctx_.evaluations.Year(format.today), VehicleTitle()}));
      } else {
        PrintReport(averages_, FormatText("%s  %s", {format.texts.Text(msg::kTextAverageCosts),
                                                     VehicleTitle()}));
      }
      return true;
    }
    default:
      // All other commands go to the base view.
      return EvaluationView::HandleCommand(commandId);
  }
}

}  // namespace odolux::ui
