#include "costs/ui/CStatistikDlg.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QStackedWidget>

#include "app/ApplicationContext.h"
#include "common/TextFormat.h"
#include "costs/CostMessages.h"
#include "costs/TripStatistics.h"
#include "data/OptionTable.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/CMyTabCtrl.h"
#include "toolkit/ui/CNewDialog.h"
#include "toolkit/ui/CReportCtrl.h"
#include "toolkit/ui/ChartControls.h"

namespace odolux::ui {

namespace {

enum Tab { kCosts = 0, kCostSplit = 1, kDistances = 2, kTripSplit = 3 };

}  // namespace

CStatistikDlg::CStatistikDlg(ApplicationContext& ctx, QWidget* parent)
    : EvaluationView(ctx, {"Kosten", "Kostenaufteilung", "Fahrtstrecken", "Fahrtenaufteilung"},
                     ctx.evaluations.statisticsTab, parent) {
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
  empty_->SetText(Tr("<big>Im angebenen Zeitraum sind keine Einträge vorhanden.</h1><br><br>"));
  h->addWidget(pie_, 1);
  h->addWidget(legend_, 0);
  h->addWidget(empty_, 1);
  pages_->addWidget(line_);
  pages_->addWidget(piePage_);

  split_ = new QCheckBox(Tr("Fahrt-Typen unterteilen"), this);
  split_->setObjectName(QString::number(evalcommand::kSplitTripTypes));
  static_cast<QBoxLayout*>(layout())->insertWidget(3, split_);
  connect(split_, &QCheckBox::clicked, this,
          [this] { HandleCommand(evalcommand::kSplitTripTypes); });

  OnDoubleClick(legend_->viewport(), [this] {
    // A group row of the cost split opens the cost view on that group.
    if (Tab() != kCostSplit || legend_->SelectedData() == 0) return;
    ctx_.evaluations.costViewGroup = static_cast<std::uint32_t>(legend_->SelectedData());
    emit command(evalcommand::kShowCosts);
  });
  TabChanged();
  Rebuild();
}

bool CStatistikDlg::SplitTripTypes() const {
  return ctx_.options.GetNumber(OptionKey::kSplitTripTypes, 0) != 0;
}

std::string CStatistikDlg::DriverName() const {
  const int driver = ctx_.evaluations.statisticsDriver;
  return driver == 0 ? std::string()
                     : ctx_.document.drivers.NameOfId(static_cast<std::uint32_t>(driver));
}

void CStatistikDlg::TabChanged() {
  ctx_.evaluations.statisticsTab = Tab();
  const bool lineChart = Tab() == kCosts || Tab() == kDistances;
  pages_->setCurrentIndex(lineChart ? 0 : 1);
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

  if (Tab() == kCosts) {
    std::string name;
    if (group == 0) {
      name = t.Text(msg::kTextAllGroups);
    } else {
      const CGruppenItem& g = ctx_.document.groups.Get(group);
      name = g.name.empty()
                 ? FormatText(t.Text(msg::kTextUnknownGroup), {static_cast<unsigned long>(group)})
                 : LiteralCell(g.name);
    }
    SetFilterLink(FormatText("<h1><link>%s</link>", {name}));
  } else if (Tab() == kDistances || Tab() == kTripSplit) {
    const std::string name = driver == 0 ? t.Text(msg::kTextAllDrivers) : LiteralCell(DriverName());
    SetFilterLink(FormatText("<h1><link>%s</link>", {name}));
  } else {
    SetFilterLink("");
  }
  split_->setChecked(SplitTripTypes());

  if (Tab() == kCosts || Tab() == kDistances) {
    const LineChartView view =
        Tab() == kCosts
            ? MonthlyCostChart(source, format, year, group)
            : MonthlyDistanceChart(source, format, year, driver, DriverName(), SplitTripTypes());
    SetHeading(view.header, true);
    SetFooter(view.footer);
    line_->SetChart(view.chart);
    return;
  }
  const PieChartView pie = Tab() == kCostSplit
                               ? CostSplitChart(source, format, period, group)
                               : TripTypeSplitChart(source, format, period, driver, DriverName());
  SetHeading(pie.header, !period.all);
  SetFooter(pie.footer);
  const bool any = !pie.slices.empty();
  pie_->setVisible(any);
  legend_->setVisible(any);
  empty_->setVisible(!any);
  pie_->SetItems(pie.slices);
  legend_->Clear();
  legend_->Style().colourList.clear();
  legend_->AddCells(QString::fromStdString(FormatText(
      "\t<b>%s\t<b>%s", {t.Text(msg::kTextStatisticsGroup), t.Text(msg::kTextStatisticsValue)})));
  legend_->AddCells("\t<dotted>\t<dotted>");
  for (const PieLegendRow& row : pie.legend) {
    QString swatch;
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

void CStatistikDlg::HeadingClicked(int arrow) {
  bool changed = false;
  if (Tab() == kCosts || Tab() == kDistances) {
    int year = ctx_.evaluations.Year(ctx_.shell.clock.Today());
    changed = arrow < 0 ? ChooseYearFromMenu(year) : StepYear(year, arrow == 1, 1, 9999);
    ctx_.evaluations.year = year;
  } else {
    changed = arrow < 0 ? ChoosePeriodFromMenu() : StepPeriod(arrow == 1);
  }
  if (changed) Rebuild();
}

void CStatistikDlg::FilterClicked() {
  QMenu menu(this);
  ApplyMenuStyle(&menu);
  const TextSource& t = ctx_.shell.localization;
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
  QAction* chosen = menu.exec(filter_->LinkMenuPoint());
  if (!chosen) return;
  if (groups) {
    ctx_.evaluations.statisticsGroup = static_cast<std::uint32_t>(chosen->data().toInt());
  } else {
    ctx_.evaluations.statisticsDriver = chosen->data().toInt();
  }
  Rebuild();
}

QString CStatistikDlg::UnavailableCommandNote(int commandId) const {
  if (commandId == evalcommand::kPrint) {
    return Tr("Drucken der Diagramme folgt in Kürze");
  }
  return {};
}

bool CStatistikDlg::HandleCommand(int commandId) {
  switch (commandId) {
    case evalcommand::kSplitTripTypes:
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
      return true;  // not offered yet
    default:
      return false;
  }
}

}  // namespace odolux::ui
