// The print view on an open logbook: the trip list's and an evaluation's print command open it
// with their printout, it pages, zooms and turns the page, and "Zurück" returns to the view.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/MainFrameModel.h"
#include "app/ui/CMainFrame.h"
#include "output/OutputMessages.h"
#include "output/PrintDocument.h"
#include "output/ui/CNewDCPreview.h"
#include "output/ui/CUniDruckenDlg.h"
#include "support/LogbookFixture.h"
#include "toolkit/ui/CHtmlTextCtrl.h"

namespace odolux {
namespace {

class PrintViewTest : public test::LogbookFixture {
 protected:
  void SetUp() override {
    Create(false);
    std::deque<test::TripValues> trips;
    for (int month = 1; month <= 3; ++month) {
      for (int day = 1; day <= 28; ++day) trips.push_back({"Köln", 120, {day, month, 2026}});
    }
    Enter(trips);
  }

  ui::CUniDruckenDlg* PrintView(ui::CMainFrame& frame) {
    return qobject_cast<ui::CUniDruckenDlg*>(frame.CurrentView());
  }
};

TEST_F(PrintViewTest, TheTripListPrintsIntoThePrintViewAndGoesBack) {
  ui::CMainFrame frame(ctx);
  frame.OnCommand(command::kShowTrips);
  frame.OnCommand(command::kPrint);
  ui::CUniDruckenDlg* view = PrintView(frame);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(frame.History().Current(), view::kPrint);
  const int pages = ctx.printPortrait.PageCount();
  ASSERT_GT(pages, 1);
  EXPECT_TRUE(view->HeadingText().contains(QString("Seite 1 von %1").arg(pages)));
  EXPECT_EQ(ctx.printPortrait.pageOutlineColor, 0xA0A0A0u);
  EXPECT_TRUE(ctx.printPortrait.severalPages);
  auto* portrait = view->findChild<ui::CNewDCPreview*>("49318");
  auto* landscape = view->findChild<ui::CNewDCPreview*>("49319");
  ASSERT_TRUE(portrait && landscape);
  EXPECT_EQ(view->ShownPreview(), portrait);

  // The heading's arrows page within the document.
  auto* heading = view->findChild<ui::CHtmlTextCtrl*>("49170");
  ASSERT_NE(heading, nullptr);
  for (int i = 0; i < pages + 2; ++i) view->StepPage(1);
  EXPECT_TRUE(heading->Text().contains(QString("Seite %1 von %1").arg(pages)));
  EXPECT_EQ(portrait->Page(), pages - 1);
  view->StepPage(0);
  EXPECT_EQ(portrait->Page(), pages - 2);
  view->HandleCommand(command::kZoom);
  EXPECT_TRUE(portrait->Zoom());
  EXPECT_TRUE(view->CommandChecked(command::kZoom));
  // Lying: page 1 of the landscape document, no zoom, zoom not offered.
  view->HandleCommand(command::kLandscape);
  EXPECT_EQ(view->ShownPreview(), landscape);
  EXPECT_FALSE(portrait->Zoom());
  EXPECT_FALSE(view->CommandEnabled(command::kZoom));
  EXPECT_TRUE(
      view->HeadingText().contains(QString("Seite 1 von %1").arg(ctx.printLandscape.PageCount())));

  frame.OnCommand(command::kBack);
  EXPECT_EQ(frame.History().Current(), view::kTrips);
}

TEST_F(PrintViewTest, AnEvaluationReportOpensUprightWithItsTitle) {
  ctx.evaluations.consumptionTab = 0;
  ctx.evaluations.year = 2026;
  ui::CMainFrame frame(ctx);
  frame.OnCommand(command::kShowConsumption);
  frame.OnCommand(command::kPrint);
  ASSERT_NE(PrintView(frame), nullptr);
  EXPECT_FALSE(ctx.printView.Landscape());
  ASSERT_FALSE(ctx.printPortrait.IsEmpty());
  const std::string first(ctx.printPortrait.Item(0).text);
  EXPECT_NE(first.find("Monatlicher Verbrauch"), std::string::npos) << first;
}

// "Pdf erstellen" proposes a name from the plate and the period and tells when the file cannot
// be written, instead of passing over the failure in silence.
TEST_F(PrintViewTest, SavingAPdfProposesANameAndTellsAFailure) {
  ctx.shell.tripPeriod = CZeitraum(false, {1, 1, 2026}, {31, 12, 2026});
  ui::CMainFrame frame(ctx);
  frame.OnCommand(command::kShowTrips);
  frame.OnCommand(command::kPrint);
  ui::CUniDruckenDlg* view = PrintView(frame);
  ASSERT_NE(view, nullptr);
  std::vector<std::string> suggested;
  std::string answer = dir.File("fehlt/bericht.pdf");
  view->choosePdfFile = [&](QWidget*, const std::string& name) {
    suggested.push_back(name);
    return answer;
  };
  ui.shown.clear();
  view->HandleCommand(command::kSavePdf);
  EXPECT_EQ(suggested, std::vector<std::string>{"Fahrtenbuch K-AB 1 2026.pdf"});
  EXPECT_EQ(ui.ShownIds(), std::vector<int>{msg::kPdfNotCreated});
  EXPECT_FALSE(std::filesystem::exists(answer));

  ui.shown.clear();
  answer = dir.File("bericht.pdf");
  view->HandleCommand(command::kSavePdf);
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_TRUE(std::filesystem::is_regular_file(answer));
}

}  // namespace
}  // namespace odolux
