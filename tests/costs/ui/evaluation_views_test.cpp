// The evaluation views in the main frame: their tabs, the commands that lead to the receipt
// views, the split of trip types, and which views print.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QPrinter>
#include <QScrollBar>
#include <filesystem>
#include <vector>

#include "app/MainFrameModel.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/Views.h"
#include "common/CommandIds.h"
#include "costs/HomeCharging.h"
#include "costs/VehicleTaxData.h"
#include "costs/ui/EvaluationView.h"
#include "data/CEreignis.h"
#include "data/OptionTable.h"
#include "support/LogbookFixture.h"
#include "support/RunCommand.h"
#include "support/TypeLikeAPerson.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/CMyTabCtrl.h"
#include "toolkit/ui/CReportCtrl.h"
#include "toolkit/ui/ChartControls.h"
#include "toolkit/ui/ListControls.h"

namespace odolux {
namespace {

class EvaluationViewsTest : public test::LogbookFixture {
 protected:
  void SetUp() override {
    Create(false);
    Enter({{"Bonn", 6000, {10, 3, 2026}}, {"Köln", 2000, {20, 3, 2026}, CFahrt::kPrivate}});
  }
};

// At 800 x 600 the statistics view fits the window with all four tabs, and the distance tab's
// check box stands in its row above the chart instead of where it was before it was first shown.
TEST_F(EvaluationViewsTest, TheStatisticsFitASmallWindowAndKeepTheirCheckBoxInItsRow) {
  ui::CMainFrame frame(ctx);
  frame.resize(800, 600);
  frame.show();
  frame.OnCommand(command::kShowStatistics);
  ui::MainView* view = frame.CurrentView();
  auto* tabs = view->findChild<ui::CMyTabCtrl*>("1032");
  ASSERT_NE(tabs, nullptr);
  tabs->SetSelected(2);
  emit tabs->clicked(false);
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  EXPECT_LE(frame.width(), 800);
  EXPECT_LE(view->mapTo(&frame, QPoint(view->width(), 0)).x(), frame.width());
  auto* split = view->findChild<QWidget*>(QString::number(ui::evalcommand::kSplitTripTypes));
  auto* chart = view->findChild<ui::CLineStatCtrl*>();
  ASSERT_NE(split, nullptr);
  ASSERT_NE(chart, nullptr);
  ASSERT_TRUE(split->isVisible());
  const QRect splitRect(split->mapTo(view, QPoint(0, 0)), split->size());
  const QRect chartRect(chart->mapTo(view, QPoint(0, 0)), chart->size());
  EXPECT_FALSE(splitRect.intersects(chartRect));
  EXPECT_LE(splitRect.bottom(), chartRect.top());
  EXPECT_GE(split->width(), split->sizeHint().width());
}

TEST_F(EvaluationViewsTest, EachViewShowsItsTabsAndPrints) {
  ui::CMainFrame frame(ctx);
  for (int command : {32786, 32785, 32787}) {
    frame.OnCommand(command);
    ui::MainView* view = frame.CurrentView();
    ASSERT_NE(view, nullptr) << command;
    EXPECT_NE(view->findChild<ui::CMyTabCtrl*>("1032"), nullptr) << command;
    for (auto* label : view->findChildren<ui::CHtmlTextCtrl*>()) {
      EXPECT_FALSE(label->Text().contains(QString::fromUtf8("folgt in Kürze"))) << command;
    }
    auto* print = frame.findChild<QWidget*>("32825");
    ASSERT_NE(print, nullptr);
    EXPECT_TRUE(print->isEnabled()) << command;
    EXPECT_FALSE(print->toolTip().contains("folgt")) << command;
  }
}

// "Zeitraum wählen" is offered on the tabs that follow the evaluation period, not on the tabs
// of a year; the statistics choose their period on every tab.
TEST_F(EvaluationViewsTest, ChoosingAPeriodIsOfferedOnlyOnPeriodTabs) {
  ui::CMainFrame frame(ctx);
  const struct {
    int view;
    std::vector<bool> enabledPerTab;
  } cases[] = {
      {command::kShowConsumption, {false, true}},
      {command::kShowCostReport, {false, true, true, false}},
      {command::kShowStatistics, {true, true, true, true}},
  };
  for (const auto& c : cases) {
    frame.OnCommand(c.view);
    auto* tabs = frame.CurrentView()->findChild<ui::CMyTabCtrl*>("1032");
    ASSERT_NE(tabs, nullptr) << c.view;
    for (int tab = 0; tab < static_cast<int>(c.enabledPerTab.size()); ++tab) {
      tabs->SetSelected(tab);
      emit tabs->clicked(false);
      auto* period = frame.findChild<QWidget*>(QString::number(command::kPeriod));
      ASSERT_NE(period, nullptr) << c.view;
      EXPECT_EQ(period->isEnabled(), c.enabledPerTab[static_cast<std::size_t>(tab)])
          << c.view << " tab " << tab;
    }
  }
}

// The statistics print the shown chart straight to the printer, on one landscape sheet with the
// title (what, which year or period, which logbook), the legend and the unit. QPrinter writes
// a PDF file through the same path that feeds CUPS.
TEST_F(EvaluationViewsTest, StatisticsPrintTheShownChartOnALandscapeSheet) {
  ctx.evaluations.year = 2026;
  ctx.shell.evaluationPeriod = CZeitraum(false, {1, 3, 2026}, {31, 3, 2026});
  const std::string period =
      ctx.shell.evaluationPeriod.Text(ctx.shell.localization, ctx.shell.localization.DateFormat());
  const std::string logbook = "(" + test::FileNamePartOf(ctx.document.Path()) + ")";
  const struct {
    int tab;
    std::vector<std::string> texts;
  } cases[] = {
      {0, {"Kosten 2026 " + logbook, "Alle Angaben sind Bruttowerte (inkl. USt.) in EUR"}},
      // No receipts: the pie sheet says so instead of drawing an empty legend.
      {1, {"Kosten " + period + " " + logbook, "keine Einträge vorhanden"}},
      {2, {"Fahrten 2026 " + logbook, "Gefahrene km", "Alle Angaben in km", "Mär"}},
      {3,
       {"Fahrten " + period + " " + logbook, "Geschäftlich", "Privat", "Gesamt", "600,0 km",
        "800,0 km", "75%", "Alle Angaben in km"}},
  };
  ui::CMainFrame frame(ctx);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tab);
    ctx.evaluations.statisticsTab = c.tab;
    frame.OnCommand(32787);
    const std::string path = dir.File("statistik" + std::to_string(c.tab) + ".pdf");
    frame.CurrentView()->choosePrinter = [&](QPrinter& printer) {
      EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(QString::fromStdString(path));
      return true;
    };
    frame.OnCommand(32825);
    EXPECT_EQ(frame.History().Current(), view::kStatistics);  // no print view for the charts
    const auto [checkStatus, check] = test::RunCommand("qpdf --check '" + path + "'");
    EXPECT_EQ(checkStatus, 0) << check;
    const auto [infoStatus, info] = test::RunCommand("pdfinfo '" + path + "'");
    EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
    EXPECT_NE(info.find("842 x 595 pts (A4)"), std::string::npos) << info;  // lying
    const auto [textStatus, text] = test::RunCommand("pdftotext -enc UTF-8 '" + path + "' -");
    ASSERT_EQ(textStatus, 0) << text;
    for (const std::string& expected : c.texts)
      EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
}

TEST_F(EvaluationViewsTest, ACancelledPrintDialogPrintsNothing) {
  ctx.evaluations.statisticsTab = 3;
  ui::CMainFrame frame(ctx);
  frame.OnCommand(32787);
  int asked = 0;
  frame.CurrentView()->choosePrinter = [&](QPrinter& printer) {
    ++asked;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(dir.File("abgebrochen.pdf")));
    return false;
  };
  frame.OnCommand(32825);
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(std::filesystem::exists(dir.File("abgebrochen.pdf")));
  EXPECT_EQ(frame.History().Current(), view::kStatistics);
}

// At 800 x 600 the cost report's five tabs fit the window, the last one within reach.
TEST_F(EvaluationViewsTest, TheCostReportsTabsFitASmallWindow) {
  ctx.evaluations.costReportTab = 4;
  ui::CMainFrame frame(ctx);
  frame.resize(800, 600);
  frame.show();
  frame.OnCommand(command::kShowCostReport);
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  ui::MainView* view = frame.CurrentView();
  auto* tabs = view->findChild<ui::CMyTabCtrl*>("1032");
  ASSERT_NE(tabs, nullptr);
  EXPECT_LE(frame.width(), 800);
  EXPECT_LE(tabs->mapTo(&frame, QPoint(tabs->width(), 0)).x(), frame.width());
  EXPECT_EQ(tabs->TabAt(QPoint(tabs->width() - 20, tabs->height() / 2)), 4);
}

// The cost report's fourth tab compares the flat-rate rule with the logbook for the chosen year,
// from the vehicle's tax data, and prints what it shows.
TEST_F(EvaluationViewsTest, TheCostReportComparesTheTaxMethodsOfTheYearAndPrintsIt) {
  VehicleTaxData data;
  data.listPriceCents = 4537000;
  data.acquired = {1, 8, 2025};
  data.commuteKm = 20;
  WriteVehicleTaxData(ctx.options, data);
  ctx.evaluations.costReportTab = 3;
  ctx.evaluations.year = 2026;
  ui::CMainFrame frame(ctx);
  frame.OnCommand(command::kShowCostReport);
  ui::CReportCtrl* report = nullptr;
  for (auto* r : frame.CurrentView()->findChildren<ui::CReportCtrl*>()) {
    if (r->RowCount() > 0) report = r;
  }
  ASSERT_NE(report, nullptr);
  QStringList rows;
  for (int i = 0; i < report->RowCount(); ++i) rows << report->Row(i);
  const QString all = rows.join('\n');
  EXPECT_TRUE(all.contains(QString::fromUtf8("Monatlich 1 %\t453,00"))) << all.toStdString();
  EXPECT_TRUE(all.contains(QString::fromUtf8("keine Steuerberatung"))) << all.toStdString();
  // 200 of 800 km are private; without costs the logbook method gives 0,00.
  EXPECT_TRUE(all.contains("davon privat\t200,0 km")) << all.toStdString();

  ctx.printPortrait.Reset();
  frame.OnCommand(32825);
  EXPECT_GT(ctx.printPortrait.ItemCount(), 0);
}

// At 800 x 600 the comparison fits its view: the long labels wrap, the notice runs over the
// columns and every rule stands as a number under "Regeln", so no value sits off to the right.
// A wide window shows the labels whole.
TEST_F(EvaluationViewsTest, TheTaxComparisonFitsASmallWindowAndUnwrapsInAWideOne) {
  VehicleTaxData data;
  data.listPriceCents = 4537000;
  data.acquired = {1, 8, 2025};
  data.drive = TaxDrive::kBatteryElectric;  // the longest rule: the quarter up to 100.000 €
  data.commuteKm = 20;
  WriteVehicleTaxData(ctx.options, data);
  ctx.evaluations.costReportTab = 3;
  ctx.evaluations.year = 2026;
  ui::CMainFrame frame(ctx);
  frame.resize(800, 600);
  frame.show();
  frame.OnCommand(command::kShowCostReport);
  auto settle = [] {
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
  };
  settle();
  ui::CReportCtrl* report = nullptr;
  for (auto* r : frame.CurrentView()->findChildren<ui::CReportCtrl*>()) {
    if (r->isVisible()) report = r;
  }
  ASSERT_NE(report, nullptr);
  auto rows = [&] {
    QStringList all;
    for (int i = 0; i < report->RowCount(); ++i) all << report->Row(i);
    return all.join('\n');
  };
  const QString single = QString::fromUtf8("Wohnung–Arbeit, Einzelbewertung (0,002 % × km × Tage)");
  ASSERT_TRUE(rows().contains("Monatlich 1 %\t113,00")) << rows().toStdString();
  EXPECT_EQ(report->horizontalScrollBar()->maximum(), 0) << rows().toStdString();
  EXPECT_FALSE(rows().contains(single));
  EXPECT_TRUE(rows().contains(QString::fromUtf8("Regeln")));

  frame.resize(2400, 1300);
  settle();
  EXPECT_TRUE(rows().contains(single)) << rows().toStdString();
  EXPECT_EQ(report->horizontalScrollBar()->maximum(), 0);
}

// The cost report's fifth tab states the electricity charged at home: the marked fuel receipts of
// the year by month at the contract price, or at the year's household average without one, and
// prints what it shows.
TEST_F(EvaluationViewsTest, TheCostReportStatesTheHomeChargingOfTheYearAndPrintsIt) {
  const std::uint32_t fuel = ctx.document.groups.FuelGroupId(ctx.shell.localization);
  struct Charge {
    Date date;
    int kwh;    // hundredths
    int meter;  // hundredths; -1: charged on the road, no mark
  };
  for (const Charge& c : {Charge{{5, 1, 2026}, 1000, 100000}, Charge{{20, 1, 2026}, 1555, 0},
                          Charge{{21, 1, 2026}, 4000, -1}, Charge{{3, 2, 2026}, 3333, 103333},
                          Charge{{28, 12, 2025}, 5000, 0}}) {
    CEreignis receipt(ctx.files.LogbookFile);
    receipt.groupId = static_cast<int>(fuel);
    receipt.date = c.date;
    receipt.quantity = c.kwh;
    receipt.place = "Köln";
    ASSERT_TRUE(receipt.Append(true));
    if (c.meter >= 0) {
      ASSERT_TRUE(MarkHomeCharging(ctx.files.LogbookFile, receipt.Id(), c.meter));
    }
  }
  ctx.document.receipts.Rebuild();
  ctx.evaluations.costReportTab = 4;
  // The rows of the shown report of the year.
  auto rowsOf = [](ui::CMainFrame& frame) {
    QStringList rows;
    for (auto* r : frame.CurrentView()->findChildren<ui::CReportCtrl*>()) {
      if (r->isHidden()) continue;
      for (int i = 0; i < r->RowCount(); ++i) rows << r->Row(i);
    }
    return rows.join('\n').toStdString();
  };
  {
    // No contract price, and no household average is published for 2025.
    ctx.evaluations.year = 2025;
    ui::CMainFrame frame(ctx);
    frame.OnCommand(command::kShowCostReport);
    const std::string all = rowsOf(frame);
    EXPECT_NE(all.find("Für 2025 ist kein Durchschnittspreis"), std::string::npos) << all;
  }
  {
    // The household average of 2026, 0,34: 25,55 kWh in January -> 8,687 -> 8,69.
    ctx.evaluations.year = 2026;
    ui::CMainFrame frame(ctx);
    frame.OnCommand(command::kShowCostReport);
    const std::string all = rowsOf(frame);
    EXPECT_NE(all.find("Januar\t2\t25,55\t8,69"), std::string::npos) << all;
    EXPECT_NE(all.find("Durchschnittspreis privater Haushalte 2026"), std::string::npos) << all;
  }
  VehicleTaxData data;
  data.chargingPricePerKwh = 3000;  // 0,30 EUR/kWh
  WriteVehicleTaxData(ctx.options, data);
  ui::CMainFrame frame(ctx);
  frame.OnCommand(command::kShowCostReport);
  const std::string all = rowsOf(frame);
  // By hand: January 10,00 + 15,55 = 25,55 kWh × 0,30 = 7,665 -> 7,67; February 33,33 kWh ->
  // 9,999 -> 10,00; the charge on the road and the one of 2025 do not count.
  EXPECT_NE(all.find("Januar\t2\t25,55\t7,67"), std::string::npos) << all;
  EXPECT_NE(all.find("Februar\t1\t33,33\t10,00"), std::string::npos) << all;
  EXPECT_NE(all.find("März\t0\t0,00\t0,00"), std::string::npos) << all;
  EXPECT_NE(all.find("<b>Gesamt\t<b>3\t<b>58,88\t<b>17,67"), std::string::npos) << all;
  EXPECT_NE(all.find("05.01.2026\t1.000,00\t10,00\t3,00"), std::string::npos) << all;
  EXPECT_NE(all.find("20.01.2026\t-\t15,55\t4,67"), std::string::npos) << all;
  EXPECT_NE(all.find("Vertragspreis"), std::string::npos) << all;

  ctx.printPortrait.Reset();
  frame.OnCommand(32825);
  EXPECT_GT(ctx.printPortrait.ItemCount(), 0);

  // A month on its own, chosen with the link above the statement.
  frame.OnCommand(command::kShowCostReport);
  ASSERT_TRUE(test::ShowActive(frame));
  ui::CHtmlTextCtrl* monthLink = nullptr;
  for (auto* label : frame.CurrentView()->findChildren<ui::CHtmlTextCtrl*>()) {
    if (label->Text().contains("Ganzes Jahr")) monthLink = label;
  }
  test::WhenMenuOpens([](QMenu* menu) { test::ChooseFromMenu(menu, "Februar"); });
  test::ClickLink(monthLink);
  EXPECT_EQ(ctx.evaluations.chargingMonth, 2);
  const std::string february = rowsOf(frame);
  EXPECT_NE(february.find("Februar\t1\t33,33\t10,00"), std::string::npos) << february;
  EXPECT_NE(february.find("<b>Gesamt\t<b>1\t<b>33,33\t<b>10,00"), std::string::npos) << february;
  EXPECT_EQ(february.find("Januar"), std::string::npos) << february;
  EXPECT_EQ(february.find("05.01.2026"), std::string::npos) << february;
}

// A column width the user set in the monthly cost list is kept under the cost report's list
// number and comes back the next time the report is shown.
TEST_F(EvaluationViewsTest, TheCostReportKeepsTheColumnWidthsTheUserSet) {
  ctx.evaluations.costReportTab = 0;
  auto monthsList = [](ui::CMainFrame& frame) -> ui::CListBase* {
    for (auto* list : frame.CurrentView()->findChildren<ui::CListBase*>()) {
      if (list->Model().rowCount() > 1) return list;
    }
    return nullptr;
  };
  {
    ui::CMainFrame frame(ctx);
    frame.OnCommand(command::kShowCostReport);
    ui::CListBase* months = monthsList(frame);
    ASSERT_NE(months, nullptr);
    months->horizontalHeader()->resizeSection(1, 137);  // as a drag of the column edge does
    frame.OnCommand(command::kShowTrips);               // the report closes
  }
  const std::vector<int> stored = ctx.shell.settings.ReadListWidths(3);
  ASSERT_GE(stored.size(), 2u);
  EXPECT_EQ(stored[1], 137);
  ui::CMainFrame frame(ctx);
  frame.OnCommand(command::kShowCostReport);
  ui::CListBase* months = monthsList(frame);
  ASSERT_NE(months, nullptr);
  EXPECT_EQ(months->columnWidth(1), 137);
}

TEST_F(EvaluationViewsTest, ShowingTheFuelOfAMonthSetsThePeriodToThatMonth) {
  ctx.evaluations.consumptionTab = 0;
  ctx.evaluations.year = 2026;
  ui::CMainFrame frame(ctx);
  frame.OnCommand(32786);
  ui::CReportCtrl* report = nullptr;  // the monthly table: the report that was filled
  for (auto* r : frame.CurrentView()->findChildren<ui::CReportCtrl*>()) {
    if (r->RowCount() > 0) report = r;
  }
  ASSERT_NE(report, nullptr);
  int march = -1;
  for (int i = 0; i < report->RowCount(); ++i) {
    if (report->Row(i).startsWith(QString::fromUtf8("März"))) march = i;
  }
  ASSERT_GE(march, 0);
  EXPECT_TRUE(report->Row(march).contains("800,0 km"));
  report->SelectRow(march);
  frame.CurrentView()->HandleCommand(32842);
  EXPECT_EQ(frame.History().Current(), view::kFuel);
  EXPECT_EQ(ctx.shell.evaluationPeriod, CZeitraum(false, {1, 3, 2026}, {31, 3, 2026}));
}

TEST_F(EvaluationViewsTest, SplittingTripTypesIsStoredAndRedrawsTheDistanceChart) {
  ctx.evaluations.statisticsTab = 2;
  ctx.evaluations.year = 2026;
  ui::CMainFrame frame(ctx);
  frame.OnCommand(32787);
  // Shown: the dialog framework dresses the view's controls, the check box among them.
  frame.show();
  QApplication::processEvents();
  auto* chart = frame.CurrentView()->findChild<ui::CLineStatCtrl*>();
  ASSERT_NE(chart, nullptr);
  ASSERT_EQ(chart->Chart().series.size(), 1u);
  EXPECT_EQ(chart->Chart().series[0].values[2], 800);
  frame.CurrentView()->HandleCommand(32873);
  EXPECT_EQ(ctx.options.GetNumber(OptionKey::kSplitTripTypes, 0), 1);
  ASSERT_EQ(chart->Chart().series.size(), 2u);  // business and private, no home-to-work trips
  EXPECT_EQ(chart->Chart().series[1].values[2], 200);
  auto* split = frame.CurrentView()->findChild<QCheckBox*>("32873");
  ASSERT_NE(split, nullptr);
  EXPECT_TRUE(split->isChecked());
  frame.CurrentView()->HandleCommand(32873);
  EXPECT_EQ(ctx.options.GetNumber(OptionKey::kSplitTripTypes, 1), 0);
  EXPECT_FALSE(split->isChecked());
}

}  // namespace
}  // namespace odolux
