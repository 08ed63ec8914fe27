/*
 * Builds the statistics view on the shared evaluation frame. Its two pages are a line chart for
 * the Kosten and Fahrtstrecken tabs and a pie page (pie, legend and an empty-period note) for the
 * two split tabs. Rebuild reads the chosen group or driver from ctx_.evaluations, sets the filter
 * link and fills whichever page TabChanged has brought forward. FilterClicked writes a new group
 * or driver back into that shared state and rebuilds. The split-trip-types flag lives in the
 * option table and is toggled only on the distances tab. Print builds its title from the same
 * state and prints the chart currently shown.
 */
#include "costs/ui/CStatistikDlg.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QStackedWidget>

#include "app/ApplicationContext.h"
#include "common/PathText.h"
#include "common/TextFormat.h"
#include "costs/CostMessages.h"
#include "costs/CostReport.h"
#include "costs/StatisticsPrintTitle.h"
#include "costs/TripStatistics.h"
#include "data/OptionTable.h"
#include "output/PrintOptions.h"
#include "output/ui/CPrintJob.h"
#include "output/ui/ChartPrintouts.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/CMyTabCtrl.h"
#include "toolkit/ui/CNewDialog.h"
#include "toolkit/ui/CReportCtrl.h"
#include "toolkit/ui/ChartControls.h"
#include "toolkit/ui/CodeBuiltControls.h"
#include "toolkit/ui/ToolkitControls.h"

namespace odolux::ui {

namespace {

// Tab indexes follow the order of the captions passed to EvaluationView; kCosts and kDistances are
// the year tabs, and the two split tabs follow the evaluation period.
enum Tab { kCosts = 0, kCostSplit = 1, kDistances = 2, kTripSplit = 3 };

QString NothingInPeriod() {
  // Print strips exactly "<big>" and "</h1><br><br>" from this text for the paper note, so the
  // markup here and there must change together.
  return Tr("<big>Im angebenen Zeitraum sind keine Einträge vorhanden.</h1><br><br>");
}

// Copies each row's text in display order; Print uses it to put the pie legend on paper.
std::vector<std::string> RowsOf(const CReportCtrl& report) {
  std::vector<std::string> rows;
  for (int i = 0; i < report.RowCount(); ++i) rows.push_back(report.Row(i).toStdString());
  return rows;
}

}  // namespace

// The chosen tab is kept in ctx.evaluations.statisticsTab; the year arrows on the two line-chart
// tabs reach from year 1 to 9999.
CStatistikDlg::CStatistikDlg(ApplicationContext& ctx, QWidget* parent)
    : EvaluationView(ctx,
                     {{"Kosten", "Kostenaufteilung", "Fahrtstrecken", "Fahrtenaufteilung"},
                      ctx.evaluations.statisticsTab,
                      {kCosts, kDistances},
                      1,
                      9999},
                     parent) {
  // Page 0 is the line chart and page 1 the pie page; TabChanged maps four tabs onto these two
  // pages, so this order must stay.
  line_ = new CLineStatCtrl(pages_, 1154);
  piePage_ = new QWidget(pages_);
  auto* h = new QHBoxLayout(piePage_);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(16);
  pie_ = new C3DStatCtrl(piePage_, 1155);
  legend_ = new CReportCtrl(piePage_, 1023);
  legend_->setFrameShape(QFrame::NoFrame);
  legend_->Style().columnAlign = {toolkit::CellAlign::kLeft, toolkit::CellAlign::kLeft,
                                  toolkit::CellAlign::kRight};
  empty_ = new CHtmlTextCtrl(piePage_, 1157);
  empty_->SetText(NothingInPeriod());
  // Pie and empty note stretch, the legend does not, so the legend keeps the minimum width Rebuild
  // gives it; only one of pie and note is visible at a time.
  h->addWidget(pie_, 1);
  h->addWidget(legend_, 0);
  h->addWidget(empty_, 1);
  pages_->addWidget(line_);
  pages_->addWidget(piePage_);

  // The toolkit's own check box: the dialog framework replaces (deletes) a plain one when the
  // view is first shown, which would leave split_ dangling.
  split_ = new CNewCheckBox(Tr("Fahrt-Typen unterteilen"), this);
  split_->setObjectName(QString::number(evalcommand::kSplitTripTypes));
  // Index 3 of the base layout comes after heading, tab strip and filter link, so the box sits
  // directly above the pages.
  static_cast<QBoxLayout*>(layout())->insertWidget(3, split_);
  // A click does not read the box: HandleCommand flips the stored option and Rebuild sets the box
  // from it again.
  connect(split_, &QCheckBox::clicked, this,
          [this] { HandleCommand(evalcommand::kSplitTripTypes); });

  OnDoubleClick(legend_->viewport(), [this] {
    // A group row of the cost split opens the cost view on that group.
    if (Tab() != kCostSplit || legend_->SelectedData() == 0) return;
    // The legend row's data is the group id that Rebuild stored; rows with data 0 are ignored, and
    // the choice reaches the cost view through the shared evaluation state.
    ctx_.evaluations.costViewGroup = static_cast<std::uint32_t>(legend_->SelectedData());
    emit command(evalcommand::kShowCosts);
  });
  // Builds the first content once, so the view is filled before it is first shown.
  ShowChosenTab();
}

bool CStatistikDlg::SplitTripTypes() const {
  // The option is stored as a number; a missing option counts as 0, and any non-zero value means
  // split.
  return ctx_.options.GetNumber(OptionKey::kSplitTripTypes, 0) != 0;
}

std::string CStatistikDlg::DriverName() const {
  // Driver id 0 stands for all drivers and yields an empty name.
  const int driver = ctx_.evaluations.statisticsDriver;
  return driver == 0 ? std::string()
                     : ctx_.document.drivers.NameOfId(static_cast<std::uint32_t>(driver));
}

void CStatistikDlg::TabChanged() {
  const bool lineChart = Tab() == kCosts || Tab() == kDistances;
  pages_->setCurrentIndex(lineChart ? 0 : 1);
  // The split check box is only visible on Fahrtstrecken, the only tab where HandleCommand acts on
  // it.
  split_->setVisible(Tab() == kDistances);
}

void CStatistikDlg::Rebuild() {
  const EvaluationSource source = Source();
  const EvaluationFormat format = Format();
  const TextSource& t = format.texts;
  const CZeitraum& period = ctx_.shell.evaluationPeriod;
  const int year = ctx_.evaluations.Year(format.today);
  const std::uint32_t group = ctx_.evaluations.statisticsGroup;
  const int driver = ctx_.evaluations.statisticsDriver;

  // The filter link shows the group on Kosten and the driver on both trip tabs; on
  // Kostenaufteilung the empty name hides it.
  if (Tab() == kCosts) {
    std::string name;
    if (group == 0) {
      name = t.Text(msg::kTextAllGroups);
    } else {
      const CGruppenItem& g = ctx_.document.groups.Get(group);
      // A group without a name is shown as the unknown-group text filled in with its id.
      name = g.name.empty()
                 ? FormatText(t.Text(msg::kTextUnknownGroup), {static_cast<unsigned long>(group)})
                 : LiteralCell(g.name);
    }
    SetFilterName(name);
  } else if (Tab() == kDistances || Tab() == kTripSplit) {
    SetFilterName(driver == 0 ? t.Text(msg::kTextAllDrivers) : LiteralCell(DriverName()));
  } else {
    SetFilterName("");
  }
  // Resynchronised from the option on every rebuild, so the box follows the option even if it
  // changed outside this view.
  split_->setChecked(SplitTripTypes());

  if (Tab() == kCosts || Tab() == kDistances) {
    const LineChartView view =
        Tab() == kCosts
            ? MonthlyCostChart(source, format, year, group)
            : MonthlyDistanceChart(source, format, year, driver, DriverName(), SplitTripTypes());
    ShowHeading(view.header);
    SetFooter(view.footer);
    line_->SetChart(view.chart);
    // Line tabs end here; the pie controls keep their old content on the hidden page.
    return;
  }
  const PieChartView pie = Tab() == kCostSplit
                               ? CostSplitChart(source, format, period, group)
                               : TripTypeSplitChart(source, format, period, driver, DriverName());
  ShowHeading(pie.header);
  SetFooter(pie.footer);
  // Without slices, the empty note replaces pie and legend; Print checks pie_->Items() for the
  // same case.
  const bool any = !pie.slices.empty();
  pie_->setVisible(any);
  legend_->setVisible(any);
  empty_->setVisible(!any);
  pie_->SetItems(pie.slices);
  legend_->Clear();
  // The colour list is rebuilt along with the rows, because each swatch cell refers to a colour by
  // its index in this list.
  legend_->Style().colourList.clear();
  // The leading tab leaves the swatch column empty; the three columns are swatch, name and value,
  // aligned left, left and right as set in the constructor.
  legend_->AddCells(QString::fromStdString(FormatText(
      "\t<b>%s\t<b>%s", {t.Text(msg::kTextStatisticsGroup), t.Text(msg::kTextStatisticsValue)})));
  legend_->AddCells("\t<dotted>\t<dotted>");
  for (const PieLegendRow& row : pie.legend) {
    QString swatch;
    // Only value rows get a swatch; separators, rows without a value and rows whose name starts
    // with "<b>" get none. Example: the third coloured row pushes its colour as index 2 and begins
    // with "<bg2> ".
    if (!row.separator && !row.value.empty() && row.name.rfind("<b>", 0) != 0) {
      legend_->Style().colourList.push_back(row.colour);
      swatch = QString("<bg%1> ").arg(legend_->Style().colourList.size() - 1);
    }
    legend_->AddCells(
        swatch + "\t" + QString::fromStdString(row.name) + "\t" + QString::fromStdString(row.value),
        static_cast<int>(row.groupId));
  }
  legend_->RefreshLayout();
  // The legend keeps the width of its widest row; the pie takes the rest.
  legend_->setMinimumWidth(legend_->ReportWidth() + 2 * 20 + 30);
}

void CStatistikDlg::FilterClicked() {
  QMenu menu(this);
  ApplyMenuStyle(&menu);
  const TextSource& t = ctx_.shell.localization;
  // The menu lists groups on Kosten and drivers on the other tabs; value 0 means all, and the
  // current choice is checked.
  const bool groups = Tab() == kCosts;
  const int current = groups ? static_cast<int>(ctx_.evaluations.statisticsGroup)
                             : ctx_.evaluations.statisticsDriver;
  auto add = [&](const std::string& text, int value) {
    QAction* a = menu.addAction(QString::fromStdString(text));
    a->setCheckable(true);
    a->setChecked(value == current);
    a->setData(value);
  };
  if (groups) {
    add(t.Text(msg::kTextAllGroups), 0);
    for (const CGruppenItem& g : ctx_.document.groups.Items()) {
      add(g.name.empty()
              ? FormatText(t.Text(msg::kTextUnknownGroup), {static_cast<unsigned long>(g.id)})
              : g.name,
          static_cast<int>(g.id));
    }
  } else {
    add(t.Text(msg::kTextAllDrivers), 0);
    const CDriverList& drivers = ctx_.document.drivers;
    for (int i = 0; i < drivers.Count(); ++i) {
      add(drivers.NameAt(i), static_cast<int>(drivers.IdAt(i)));
    }
  }
  // Opens at the filter link; a dismissed menu returns null and changes nothing.
  QAction* chosen = menu.exec(filter_->LinkMenuPoint());
  if (!chosen) return;
  if (groups) {
    ctx_.evaluations.statisticsGroup = static_cast<std::uint32_t>(chosen->data().toInt());
  } else {
    ctx_.evaluations.statisticsDriver = chosen->data().toInt();
  }
  // Only the content changes, the tab stays, so Rebuild suffices here instead of ShowChosenTab.
  Rebuild();
}

void CStatistikDlg::Print() {
  const EvaluationFormat format = Format();
  const TextSource& t = format.texts;
  StatisticsPrintChoice choice;
  choice.tab = Tab();
  choice.groupId = ctx_.evaluations.statisticsGroup;
  // Group id 0 (all groups) leaves the name empty.
  if (choice.groupId != 0) choice.groupName = ctx_.document.groups.Get(choice.groupId).name;
  choice.year = ctx_.evaluations.Year(format.today);
  choice.periodText = ctx_.shell.evaluationPeriod.Text(t, format.dateFormat);
  choice.driverName = DriverName();
  choice.logbookFileName = FileNamePart(ctx_.document.Path());
  const std::string title = StatisticsPrintTitle(t, choice);
  ChartPrintTexts texts;
  texts.jobName = QString::fromStdString(StatisticsPrintJobName(t, Tab(), title));
  texts.title = QString::fromStdString(title);
  // The cost tabs get the net/gross note, the distance tabs the note that all values are in km.
  texts.note = QString::fromStdString(
      Tab() == kCosts || Tab() == kCostSplit ? NetGrossNote(format) : t.Text(msg::kTextAllInKm));
  // A cancelled dialog or a failing printer ends the printout without a message.
  CPrintJob job(this, choosePrinter);
  if (Tab() == kCosts || Tab() == kDistances) {
    // Prints the chart exactly as line_ holds it after the last rebuild.
    PrintLineChart(job, line_->Chart(), texts);
    return;
  }
  std::vector<std::string> legend;
  if (pie_->Items().empty()) {
    // For an empty period, the note carries the empty-period message with its outer markup
    // stripped, and the legend stays empty.
    texts.note = NothingInPeriod().remove("<big>").remove("</h1><br><br>");
  } else {
    legend = RowsOf(*legend_);
  }
  toolkit::ReportStyle style = legend_->Style();
  style.baseSize10 = 110;  // the size of the line charts' legend on paper
  PrintPieChart(job, pie_->Items(), legend, style, texts, ReadPrintOptions(ctx_.options).marginsMm);
}

// Does not defer to EvaluationView::HandleCommand: the period dialog is handled here on every tab,
// which matches CommandEnabled always returning true.
bool CStatistikDlg::HandleCommand(int commandId) {
  switch (commandId) {
    case evalcommand::kSplitTripTypes:
      // On other tabs the command is consumed (returns true) without any effect.
      if (Tab() == kDistances) {
        ctx_.options.SetNumber(OptionKey::kSplitTripTypes, SplitTripTypes() ? 0 : 1);
        ctx_.files.LogbookFile.Sync();
        Rebuild();
      }
      return true;
    case evalcommand::kChoosePeriod:
      if (ChoosePeriodInDialog()) Rebuild();
      return true;
    case evalcommand::kPrint:
      Print();
      return true;
    default:
      // Unknown commands return false and do not reach the base class.
      return false;
  }
}

}  // namespace odolux::ui
