// The fleet view as a person uses it: the options entry opens it, a click on a column header
// sorts (numbers as numbers; every row keeps its logbook), a double click opens that logbook,
// and the print command fills the print documents in the order shown; what needs a look is red
// and every column shows its title whole.
#include <gtest/gtest.h>

#include <memory>

#include <QCheckBox>
#include <QHeaderView>
#include <QTest>

#include "app/FleetTable.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/FleetView.h"
#include "app/ui/Views.h"
#include "common/PathText.h"
#include "costs/Reminders.h"
#include "data/Password.h"
#include "output/PrintDocument.h"
#include "support/LogbookFixture.h"
#include "support/TypeLikeAPerson.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/COptionCtrl.h"
#include "toolkit/ui/ListControls.h"

namespace odolux {
namespace {

class FleetViewTest : public test::LogbookFixture {
 protected:
  void SetUp() override {
    // 1,500 km this year against 900: as texts "1.500,0" would sort before "900,0".
    far = Create(false, "K-AA 1");
    Enter({{"Bonn", 15000, Date{10, 12, 2026}}});
    near = Create(true, "K-ZZ 9");
    Enter({{"Bonn", 9000, Date{1, 12, 2026}}});
  }

  // The program window at 1400 x 800, shown, with the fleet overview opened from the options
  // view as a user clicks it.
  ui::FleetView* ShowFleet() {
    frame = std::make_unique<ui::CMainFrame>(ctx);
    frame->resize(1400, 800);
    frame->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    return OpenFleetFromOptions(*frame);
  }

  ui::FleetView* OpenFleetFromOptions(ui::CMainFrame& frame) {
    EXPECT_TRUE(frame.ShowView(view::kOptions));
    auto* options = frame.CurrentView()->findChild<ui::COptionCtrl*>();
    const auto entries = ui::OptionEntries(true);
    int row = -1;
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (entries[i].commandId == command::kShowFleet) row = static_cast<int>(i);
    EXPECT_GE(row, 0);
    if (!options || row < 0) return nullptr;
    options->scrollTo(options->Model().index(row, 0));
    QTest::mouseClick(options->viewport(), Qt::LeftButton, {}, options->ButtonRect(row).center());
    return dynamic_cast<ui::FleetView*>(frame.CurrentView());
  }
  std::unique_ptr<ui::CMainFrame> frame;

  static void ClickHeader(ui::CListBase* list, int column) {
    QHeaderView* header = list->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
  }

  std::string far, near;
};

TEST_F(FleetViewTest, SortsByAnyColumnOpensTheRowsLogbookAndPrints) {
  ui::FleetView* fleet = ShowFleet();
  ASSERT_NE(fleet, nullptr);
  EXPECT_EQ(frame->History().Current(), view::kFleet);
  ui::CListBase* list = fleet->List();
  ASSERT_EQ(list->Model().rowCount(), 2);

  ClickHeader(list, kFleetYearKm);  // ascending: 900 before 1,500
  EXPECT_EQ(fleet->PathOfRow(0), near);
  EXPECT_EQ(list->Model().Cell(0, kFleetPlate), "K-ZZ 9");
  ClickHeader(list, kFleetYearKm);  // descending
  EXPECT_EQ(fleet->PathOfRow(0), far);
  ClickHeader(list, kFleetLastTrip);  // 1 December before 10 December
  EXPECT_EQ(fleet->PathOfRow(0), near);
  EXPECT_EQ(list->Model().Cell(0, kFleetPlate), "K-ZZ 9");

  // Printed as shown: the first row of the printout is the first row of the list.
  frame->OnCommand(command::kPrint);
  EXPECT_EQ(frame->History().Current(), view::kPrint);
  std::vector<std::string> plates;
  for (std::size_t i = 0; i < ctx.printLandscape.ItemCount(); ++i) {
    const std::string text(ctx.printLandscape.Item(i).text);
    if (text == "K-ZZ 9" || text == "K-AA 1") plates.push_back(text);
  }
  EXPECT_EQ(plates, (std::vector<std::string>{"K-ZZ 9", "K-AA 1"}));

  // Back in the table, sorted again, a double click opens the logbook of the row clicked.
  frame->OnCommand(command::kBack);
  fleet = dynamic_cast<ui::FleetView*>(frame->CurrentView());
  ASSERT_NE(fleet, nullptr);
  list = fleet->List();
  ClickHeader(list, kFleetPlate);
  ClickHeader(list, kFleetPlate);  // descending: K-ZZ 9 first
  ASSERT_EQ(fleet->PathOfRow(0), near);
  ASSERT_TRUE(ctx.document.Open(far, false));
  const QRect cell = list->visualRect(list->Model().index(0, kFleetPlate));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(ctx.document.Path(), near);
  EXPECT_EQ(frame->History().Current(), view::kTrips);
}

TEST_F(FleetViewTest, ShowsWhatThisProgramHasOpenAndTakesSubfoldersOnRequest) {
  const std::string sub = ctx.shell.paths.DataFolder() + "Außendienst";
  std::filesystem::create_directories(sub);
  std::filesystem::copy_file(far, sub + "/kopie.km2");
  ASSERT_TRUE(ctx.document.Open(far, false));
  ui::FleetView* fleet = ShowFleet();
  ASSERT_NE(fleet, nullptr);
  ASSERT_EQ(fleet->List()->Model().rowCount(), 2);
  for (int r = 0; r < 2; ++r) {
    const std::string open = fleet->List()->Model().Cell(r, kFleetOpen).toStdString();
    EXPECT_EQ(open, fleet->PathOfRow(r) == far ? "in diesem Programm" : "") << r;
  }
  QTest::mouseClick(fleet->Recursive(), Qt::LeftButton);
  EXPECT_EQ(fleet->List()->Model().rowCount(), 3);

  // The folder link chooses another folder, which the next overview starts in.
  fleet->chooseFolder = [&](const std::string&) { return sub; };
  ui::CHtmlTextCtrl* folderLink = nullptr;
  for (auto* label : fleet->findChildren<ui::CHtmlTextCtrl*>())
    if (label->ControlId() == ui::FleetView::kFolderLink) folderLink = label;
  ASSERT_NE(folderLink, nullptr);
  test::ClickLink(folderLink);
  ASSERT_EQ(fleet->List()->Model().rowCount(), 1);
  EXPECT_EQ(fleet->PathOfRow(0), sub + "/kopie.km2");
  frame->OnCommand(command::kShowFleet);
  fleet = dynamic_cast<ui::FleetView*>(frame->CurrentView());
  ASSERT_NE(fleet, nullptr);
  EXPECT_EQ(fleet->Folder(), sub + "/");
}

TEST_F(FleetViewTest, RedMarksAnOverdueReminderAndALogbookNotKeptAndTitlesShowWhole) {
  // The logbook kept up to date has an overdue reminder; the one not kept for 14 days has one
  // due next month.
  auto remind = [&](const std::string& path, const Date& due) {
    ASSERT_TRUE(ctx.document.Open(path, false));
    ReminderFields fields;
    fields.dueDate = due;
    ASSERT_NE(AddReminder(ctx.files.LogbookFile, fields), 0u);
  };
  remind(far, Date{1, 12, 2026});
  remind(near, Date{10, 1, 2027});
  ui::FleetView* fleet = ShowFleet();
  ASSERT_NE(fleet, nullptr);
  ui::CListBase* list = fleet->List();
  ASSERT_EQ(list->Model().rowCount(), 2);
  for (int r = 0; r < 2; ++r) {
    const bool kept = fleet->PathOfRow(r) == far;
    const QString reminder = list->Model().Cell(r, kFleetReminder);
    const QString days = list->Model().Cell(r, kFleetDaysSince);
    EXPECT_EQ(reminder.startsWith("<red>"), kept) << reminder.toStdString();
    EXPECT_EQ(days.startsWith("<red>"), !kept) << days.toStdString();
  }

  QHeaderView* header = list->horizontalHeader();
  for (int c = 0; c < kFleetColumnCount; ++c) {
    const QString title = list->Model().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_GT(header->sectionSize(c), header->fontMetrics().horizontalAdvance(title))
        << title.toStdString();
  }
}

TEST_F(FleetViewTest, ARowWithoutItsDataNamesItsFileInTheListAndThePrintout) {
  const std::string secret = Create(false, "K-PW 4");
  ctx.options.SetText(OptionKey::kPassword, HashPassword("Geheim"));
  Enter({{"Bonn", 200, Date{14, 12, 2026}}});
  ASSERT_TRUE(ctx.document.Open(far, false));
  ui::FleetView* fleet = ShowFleet();
  ASSERT_NE(fleet, nullptr);
  ui::CListBase* list = fleet->List();
  ASSERT_EQ(list->Model().rowCount(), 3);
  int row = -1;
  for (int r = 0; r < 3; ++r)
    if (fleet->PathOfRow(r) == secret) row = r;
  ASSERT_GE(row, 0);
  const std::string name = FileNamePart(secret);
  EXPECT_EQ(list->Model().Cell(row, kFleetPlate).toStdString(), name);  // not its plate: hidden

  frame->OnCommand(command::kPrint);
  bool printed = false;
  for (std::size_t i = 0; i < ctx.printLandscape.ItemCount(); ++i)
    printed = printed || std::string(ctx.printLandscape.Item(i).text) == name;
  EXPECT_TRUE(printed);
}

}  // namespace
}  // namespace odolux
