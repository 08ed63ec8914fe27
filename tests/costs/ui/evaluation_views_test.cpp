// The evaluation views in the main frame: their tabs, the commands that lead to the receipt
// views, the split of trip types, and which views print.
#include <gtest/gtest.h>

#include <QAbstractButton>

#include "app/ui/CMainFrame.h"
#include "app/ui/Views.h"
#include "data/OptionTable.h"
#include "support/LogbookFixture.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/CMyTabCtrl.h"
#include "toolkit/ui/CReportCtrl.h"
#include "toolkit/ui/ChartControls.h"

namespace odolux {
namespace {

class EvaluationViewsTest : public test::LogbookFixture {
 protected:
  void SetUp() override {
    Create(false);
    Enter({{"Bonn", 6000, {10, 3, 2026}}, {"Köln", 2000, {20, 3, 2026}, CFahrt::kPrivate}});
  }
};

TEST_F(EvaluationViewsTest, EachViewShowsItsTabsAndPrintsWhereItsPrintoutExists) {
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
    // The reports print; the charts of the statistics are not printed yet and say so.
    const bool charts = command == 32787;
    EXPECT_EQ(print->isEnabled(), !charts) << command;
    EXPECT_EQ(print->toolTip().contains("folgt"), charts) << command;
  }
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
  auto* chart = frame.CurrentView()->findChild<ui::CLineStatCtrl*>();
  ASSERT_NE(chart, nullptr);
  ASSERT_EQ(chart->Chart().series.size(), 1u);
  EXPECT_EQ(chart->Chart().series[0].values[2], 800);
  frame.CurrentView()->HandleCommand(32873);
  EXPECT_EQ(ctx.options.GetNumber(OptionKey::kSplitTripTypes, 0), 1);
  ASSERT_EQ(chart->Chart().series.size(), 2u);  // business and private, no home-to-work trips
  EXPECT_EQ(chart->Chart().series[1].values[2], 200);
  frame.CurrentView()->HandleCommand(32873);
  EXPECT_EQ(ctx.options.GetNumber(OptionKey::kSplitTripTypes, 1), 0);
}

}  // namespace
}  // namespace odolux
