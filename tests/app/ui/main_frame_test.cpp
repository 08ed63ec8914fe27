/*
 * Exercises the main frame and its views: the back history, the window title and heading, the
 * command bar's buttons and popups, the navigation highlight, and how lists and sums fit screens
 * from 800 to 2560 pixels wide. Most tests build a CMainFrame on the fixture's ctx and drive it
 * through ShowView and OnCommand, then find widgets by object names that are the decimal command
 * or control id. A view created alone with CreateView has no frame, so the commands it emits
 * through MainView::command are collected in a vector and not carried out. The helpers Click,
 * OpenPopup and TextWidth send real mouse events, find the visible popup and measure a cell's text
 * the way the list draws it.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <map>
#include <memory>

#include "app/ShellMessages.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/Views.h"
#include "costs/ui/CKostenDlg.h"
#include "data/CEreignis.h"
#include "ledger/ui/CFahrtenDlg.h"
#include "support/LogbookFixture.h"
#include "toolkit/ListCellMarkup.h"
#include "toolkit/MarkupLabelLayout.h"
#include "toolkit/UiAppearance.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/COptionCtrl.h"
#include "toolkit/ui/ListControls.h"
#include "toolkit/ui/ToolkitControls.h"

namespace odolux {
namespace {

class MainFrameTest : public test::LogbookFixture {};

// Four requests after the first view leave three history entries, because the repeated statistics
// request does not push a new one. Back therefore walks costs, trips and options, and then stops.
TEST_F(MainFrameTest, BackWalksTheHistoryAndIsDisabledAtItsEnd) {
  ui::CMainFrame frame(ctx);
  ASSERT_TRUE(frame.ShowView(view::kOptions));
  frame.OnCommand(command::kShowTrips);
  frame.OnCommand(command::kShowCosts);
  frame.OnCommand(command::kShowStatistics);
  frame.OnCommand(command::kShowStatistics);  // the shown view again: re-created, no history entry
  EXPECT_EQ(frame.History().History(), (std::vector<int>{0, 1, 2}));
  frame.OnCommand(command::kBack);
  EXPECT_EQ(frame.History().Current(), view::kCosts);
  frame.OnCommand(command::kBack);
  EXPECT_EQ(frame.History().Current(), view::kTrips);
  frame.OnCommand(command::kBack);
  EXPECT_EQ(frame.History().Current(), view::kOptions);
  EXPECT_FALSE(frame.History().CanGoBack());
  // A back at the start of the history changes nothing, and a live view must still be shown.
  frame.OnCommand(command::kBack);
  EXPECT_EQ(frame.History().Current(), view::kOptions);
  ASSERT_NE(frame.CurrentView(), nullptr);
}

TEST_F(MainFrameTest, ThePlateIsShownAsTypedAndTheTitleNamesTheVehicleFirst) {
  // The plate holds markup characters on purpose: a semicolon, a bold tag and a less-than sign.
  Create(true, "F-äö 12;<b>x</b> 1<2");
  ui::CMainFrame frame(ctx);
  frame.RefreshBars();
  // The title repeats the plate character for character after the make, without turning any of it
  // into markup.
  EXPECT_EQ(frame.windowTitle().toStdString(), "VW F-äö 12;<b>x</b> 1<2 – Karvello Fahrtenbuch");
  odolux::ui::CHtmlTextCtrl* heading = nullptr;
  // Several html controls exist in the frame, so the heading is picked out by its id 1005.
  for (auto* label : frame.findChildren<odolux::ui::CHtmlTextCtrl*>())
    if (label->ControlId() == 1005) heading = label;
  ASSERT_NE(heading, nullptr);
  std::string words;
  int bold = 0;
  // Tags are counted and words concatenated. A bold tag inside the plate that was taken as markup
  // would raise the count to 2 and drop "<b>" and "</b>" from the words.
  for (const toolkit::LabelToken& t : toolkit::TokenizeLabelMarkup(heading->Text().toStdString())) {
    if (t.isTag && t.tag == toolkit::LabelTag::kBold) ++bold;
    if (!t.isTag) words += t.word;
  }
  EXPECT_EQ(words, "F-äö 12;<b>x</b> 1<2");
  EXPECT_EQ(bold, 1);  // the heading's own
}

TEST_F(MainFrameTest, TheUpdateEntryNamesTheInstalledVersionWithoutGoingOnline) {
  Create(true);
  ui::CMainFrame frame(ctx);
  frame.OnCommand(command::kInternetUpdate);
  // The update command shows exactly one message, and its text must name the installed version.
  ASSERT_EQ(ui.ShownIds(), std::vector<int>{msg::kUpdatesByPackageManager});
  EXPECT_NE(ui.shown[0].text.find("Version 306"), std::string::npos) << ui.shown[0].text;
}

TEST_F(MainFrameTest, EveryCommandBarButtonHasItsCaptionAndTooltip) {
  // Captions after the line break of the command's string, tooltips before it.
  const std::map<int, std::string> captions = {{command::kNewTrip, "Neu"},
                                               {command::kNewReceipt, "Neu"},
                                               {command::kEditMenu, "Bearbeiten"},
                                               {command::kViewMenu, "Ansicht"},
                                               {command::kNetGross, "Ansicht"},
                                               {command::kOutputMenu, "Ausgabe"},
                                               {command::kPrint, "Drucken"},
                                               {command::kPeriod, "Zeitraum"},
                                               {command::kManual, "Handbuch"},
                                               {command::kBack, "Zurück"},
                                               {command::kProgramMenu, "Fahrtenbuch"},
                                               {command::kAbout, "Info"},
                                               {command::kMinimize, "Minimieren"}};
  // Every view must have a button for each of its BarButton entries plus minimise. Captions listed
  // in the map are compared exactly; all others only need a non-empty caption and tooltip.
  ui::CMainFrame frame(ctx);
  for (int view : {view::kOptions, view::kTrips, view::kCosts, view::kFuel, view::kConsumption,
                   view::kCostReport, view::kStatistics, view::kManual}) {
    ASSERT_TRUE(frame.ShowView(view));
    std::vector<int> ids;
    for (const BarButton& b : ButtonsOfView(view)) ids.push_back(b.commandId);
    ids.push_back(command::kMinimize);
    for (int id : ids) {
      auto* button = frame.findChild<QAbstractButton*>(QString::number(id));
      ASSERT_NE(button, nullptr) << "view " << view << " command " << id;
      EXPECT_FALSE(button->text().isEmpty()) << "view " << view << " command " << id;
      EXPECT_FALSE(button->toolTip().isEmpty()) << "view " << view << " command " << id;
      if (captions.count(id)) {
        EXPECT_EQ(button->text().toStdString(), captions.at(id)) << id;
      }
    }
  }
  // The new-trip tooltip is the part of the command's string before the line break.
  ASSERT_TRUE(frame.ShowView(view::kTrips));
  auto* newTrip = frame.findChild<QAbstractButton*>(QString::number(command::kNewTrip));
  ASSERT_NE(newTrip, nullptr);
  EXPECT_EQ(newTrip->toolTip().toStdString(), "Neue Fahrt eintragen");
}

// "ShowHelp" reaches the toolkit's help setting at start, and the setting as toggled in the
// dialogs is what is stored at exit.
TEST_F(MainFrameTest, TheHelpPanelToggleIsKeptAcrossARestart) {
  // All four stored/toggled pairs run, so a change in either direction and an unchanged value are
  // each written back.
  const struct {
    bool stored, toggled;
  } cases[] = {{true, false}, {false, true}, {false, false}, {true, true}};
  for (const auto& c : cases) {
    // A fresh appearance is made current for this iteration only. The frame then reads and writes
    // this instance, and no case inherits the previous case's setting.
    toolkit::UiAppearance appearance;
    appearance.ApplyStartupDefaults();
    toolkit::UiAppearance::ScopedCurrent scope(appearance);
    ctx.shell.showHelp = c.stored;
    ui::CMainFrame frame(ctx);
    // Constructing the frame copies shell.showHelp into the help setting as 1 or 0.
    EXPECT_EQ(appearance.Setting(toolkit::kSettingHelpShown), c.stored ? 1 : 0);
    appearance.SetSetting(toolkit::kSettingHelpShown, c.toggled ? 1 : 0);
    // Closing the frame is what writes the current help setting to the computer section of the
    // settings.
    frame.close();
    EXPECT_EQ(ctx.shell.settings.ReadInt(SettingsSection::Computer, settings::kShowHelp),
              c.toggled ? 1 : 0)
        << "stored " << c.stored << ", toggled to " << c.toggled;
  }
}

TEST_F(MainFrameTest, ASortedOptionsListPostsTheCommandOfTheEntryShown) {
  Create(false);
  // The view alone: the commands it posts are recorded, not carried out.
  std::unique_ptr<ui::MainView> options(ui::CreateView(view::kOptions, ctx, nullptr));
  // The list is found by its object name "1003".
  auto* list = options->findChild<ui::CListBase*>("1003");
  ASSERT_NE(list, nullptr);
  // Two clicks on the first column header sort the list, so row indexes stop matching the entries'
  // given order.
  emit list->horizontalHeader()->sectionClicked(0);
  emit list->horizontalHeader()->sectionClicked(0);
  std::vector<int> posted;
  // The connection is made after sorting, so only the two activations below are recorded.
  QObject::connect(options.get(), &ui::MainView::command,
                   [&posted](int id) { posted.push_back(id); });
  int language = -1, drivers = -1;
  // Rows are found by their text, because sorting moved them away from fixed indexes.
  for (int row = 0; row < list->Model().rowCount(); ++row) {
    if (list->Model().Cell(row, 0).contains("Sprach-Einstellungen")) language = row;
    if (list->Model().Cell(row, 0).contains("Fahrer bearbeiten")) drivers = row;
  }
  ASSERT_GE(language, 0);
  ASSERT_GE(drivers, 0);
  ASSERT_NE(language, 8);  // sorted: no longer the place it has in the given order
  emit list->rowActivated(language);
  emit list->rowActivated(drivers);
  // Each activated row must post the command of the entry it shows. Mapping the row to the
  // unsorted order would post other commands.
  EXPECT_EQ(posted, (std::vector<int>{command::kLanguage, command::kDrivers}));
}

// The open popup of the frame, if any.
QMenu* OpenPopup(const QWidget& frame) {
  // Returns the first visible QMenu child, or null when no popup is open.
  for (QMenu* m : frame.findChildren<QMenu*>()) {
    if (m->isVisible()) return m;
  }
  return nullptr;
}

TEST_F(MainFrameTest, PopupsOpenDirectlyBelowTheirButtonAndShowTheCommandSymbols) {
  Create(false);
  ui::CMainFrame frame(ctx);
  frame.show();
  ASSERT_TRUE(frame.ShowView(view::kCostReport));
  // The cost report view is shown first, so both the program popup and the net/gross popup can be
  // opened.
  for (int id :
       {command::kProgramMenu, command::kNetGross}) {  // the program popup and the net/gross popup
    frame.OnCommand(id);
    QMenu* menu = OpenPopup(frame);
    ASSERT_NE(menu, nullptr) << id;
    auto* button = frame.findChild<QAbstractButton*>(QString::number(id));
    ASSERT_NE(button, nullptr);
    // The popup's top-left corner must sit on the button's bottom-left corner, in global
    // coordinates.
    EXPECT_EQ(menu->pos(), button->mapToGlobal(QPoint(0, button->height()))) << id;
    int withSymbol = 0, entries = 0;
    for (QAction* a : menu->actions()) {
      // Separators carry no icon and are left out of both counts.
      if (a->isSeparator()) continue;
      ++entries;
      withSymbol += a->icon().isNull() ? 0 : 1;
    }
    // Every entry of the program popup has its symbol; of net/gross only the current choice.
    EXPECT_EQ(withSymbol, id == command::kProgramMenu ? entries : 1) << id;
    menu->close();
  }
}

// The navigation entry of the shown view is highlighted, and only that one.
TEST_F(MainFrameTest, TheNavigationHighlightsTheShownView) {
  Create(false);
  ui::CMainFrame frame(ctx);
  frame.RefreshBars();
  // Collects the ids of html controls whose text starts with bold link markup, which is how the
  // highlighted entry is written.
  auto highlighted = [&frame] {
    std::vector<int> ids;
    for (auto* link : frame.findChildren<ui::CHtmlTextCtrl*>()) {
      if (link->Text().startsWith("<b><link>")) ids.push_back(link->ControlId());
    }
    return ids;
  };
  const struct {
    int view, entry;
  } cases[] = {{view::kTrips, command::kShowTrips},
               {view::kFuel, command::kShowFuel},
               {view::kStatistics, command::kShowStatistics},
               {view::kOptions, command::kShowOptions},
               {view::kCosts, command::kShowCosts}};
  // The cases end with the costs view, which the check after the rebuild relies on.
  for (const auto& c : cases) {
    ASSERT_TRUE(frame.ShowView(c.view));
    EXPECT_EQ(highlighted(), std::vector<int>{c.entry}) << "view " << c.view;
  }
  frame.RefreshBars();  // a rebuilt list keeps the highlight
  EXPECT_EQ(highlighted(), std::vector<int>{command::kShowCosts});
}

void Click(QWidget* w, QPoint at) {
  // The same point is given in widget and global coordinates, which QMouseEvent needs for both.
  QPointF local(at), global(w->mapToGlobal(at));
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  // The release reports no button held, as after a real click.
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  // sendEvent delivers synchronously, so any command is emitted before Click returns.
  QApplication::sendEvent(w, &press);
  QApplication::sendEvent(w, &release);
}

TEST_F(MainFrameTest, OneClickOnAnOptionEntrysButtonPostsItsCommand) {
  Create(false);
  // The view is sized, shown and given a processed event loop so that the list has laid out its
  // rows and ButtonRect returns real positions.
  std::unique_ptr<ui::MainView> options(ui::CreateView(view::kOptions, ctx, nullptr));
  options->resize(1000, 760);
  options->show();
  QApplication::processEvents();
  auto* list = options->findChild<ui::COptionCtrl*>("1003");
  ASSERT_NE(list, nullptr);
  std::vector<int> posted;
  QObject::connect(options.get(), &ui::MainView::command,
                   [&posted](int id) { posted.push_back(id); });
  Click(list->viewport(), list->ButtonRect(0).center());
  // Row 9 is scrolled into view first, so its button rectangle is taken at the scrolled position.
  list->scrollTo(list->model()->index(9, 0));
  Click(list->viewport(), list->ButtonRect(9).center());
  // Row 0's button posts the logbook options command and row 9's the language command.
  EXPECT_EQ(posted, (std::vector<int>{command::kLogbookOptions, command::kLanguage}));
  // A click on the entry's text only selects it.
  Click(list->viewport(), list->visualRect(list->model()->index(9, 0)).center());
  EXPECT_EQ(posted.size(), 2u);
}

// Without a logbook the trip, cost and fuel views say that none is open and offer, with one
// click each, a new logbook and the open dialog.
TEST_F(MainFrameTest, ViewsWithoutALogbookOfferANewOrAnExistingOne) {
  // No Create call ran, so no logbook is open here.
  ASSERT_FALSE(ctx.document.IsOpen());
  for (int index : {view::kTrips, view::kCosts, view::kFuel}) {
    SCOPED_TRACE(index);
    std::unique_ptr<ui::MainView> view(ui::CreateView(index, ctx, nullptr));
    ASSERT_NE(view, nullptr);
    view->resize(1000, 760);
    view->show();
    QApplication::processEvents();
    QString texts;
    // The texts of all html labels are joined so that the message can be found in whichever label
    // holds it.
    for (auto* label : view->findChildren<ui::CHtmlTextCtrl*>()) texts += label->Text() + "\n";
    EXPECT_TRUE(texts.contains(QString::fromUtf8("Es ist kein Fahrtenbuch geöffnet.")))
        << texts.toStdString();
    EXPECT_FALSE(texts.contains(QString::fromUtf8("folgt in Kürze"))) << texts.toStdString();
    auto* list = view->findChild<ui::COptionCtrl*>();
    ASSERT_NE(list, nullptr);
    // Without a logbook the list holds exactly the two entries: a new logbook and the open dialog.
    ASSERT_EQ(list->model()->rowCount(), 2);
    EXPECT_TRUE(list->model()->index(0, 0).data().toString().startsWith("Neues Fahrtenbuch"));
    EXPECT_TRUE(list->model()->index(1, 0).data().toString().startsWith(
        QString::fromUtf8("Fahrtenbuch öffnen")));
    std::vector<int> posted;
    QObject::connect(view.get(), &ui::MainView::command,
                     [&posted](int id) { posted.push_back(id); });
    // A click on each row's button posts its command in row order.
    Click(list->viewport(), list->ButtonRect(0).center());
    Click(list->viewport(), list->ButtonRect(1).center());
    EXPECT_EQ(posted, (std::vector<int>{command::kNewLogbookEntry, command::kOpenEntry}));
  }
}

// The options view's own entries, with the fleet overview in both lists before the file search.
TEST(OptionsView, OffersSevenEntriesWithoutALogbookAndElevenWithOne) {
  auto without = ui::OptionEntries(false);
  auto with = ui::OptionEntries(true);
  // With a logbook the list grows from 7 to 11 entries. It starts with the current-logbook text
  // entry and then drivers, and the fleet overview moves from index 4 to 5.
  ASSERT_EQ(without.size(), 7u);
  ASSERT_EQ(with.size(), 11u);
  EXPECT_EQ(without[4].commandId, command::kShowFleet);
  EXPECT_EQ(with[5].commandId, command::kShowFleet);
  EXPECT_EQ(without.front().commandId, command::kNewLogbookEntry);
  EXPECT_EQ(without.back().commandId, command::kManualEntry);
  EXPECT_EQ(with.front().stringId, msg::kTextEntryCurrentLogbook);
  EXPECT_EQ(with[1].commandId, command::kDrivers);
}

// On a small screen the command bar drops its captions rather than running past the window's
// edge; on a large one every caption stays. Every button stays inside the window, clear of the
// others, and keeps its caption as accessible name and a tooltip.
TEST_F(MainFrameTest, TheCommandBarFitsTheWindowAndKeepsItsCaptionsWhereThereIsRoom) {
  Create(false);
  const struct {
    int width, height;
    bool captions;
  } screens[] = {{800, 600, false}, {2560, 1440, true}};
  for (const auto& screen : screens) {
    ui::CMainFrame frame(ctx);
    frame.resize(screen.width, screen.height);
    // The first view is shown before the window, as at start; the others in the shown window.
    for (int view : {view::kTrips, view::kCosts, view::kPrint}) {
      ASSERT_TRUE(frame.ShowView(view));
      // Later calls reach an already visible window, so only the first view is laid out before
      // showing.
      frame.show();
      QApplication::processEvents();
      const std::string where =
          std::to_string(screen.width) + " view " + std::to_string(view) + " command ";
      // The frame may not ask for more than the screen offers, and it keeps the width it was
      // resized to.
      EXPECT_LE(frame.minimumSizeHint().width(), screen.width) << where;
      EXPECT_LE(frame.minimumSizeHint().height(), screen.height) << where;
      EXPECT_EQ(frame.width(), screen.width) << where;
      // The window's own three buttons are checked together with the view's bar buttons.
      std::vector<int> ids = {command::kMinimize, command::kRestore, command::kClose};
      for (const BarButton& b : ButtonsOfView(view))
        if (b.commandId != 0) ids.push_back(b.commandId);
      // Holds the rectangles checked so far. Each new button must intersect none of them, so every
      // pair of buttons is compared.
      std::vector<QRect> taken;
      for (int id : ids) {
        auto* button = frame.findChild<QAbstractButton*>(QString::number(id));
        ASSERT_NE(button, nullptr) << where << id;
        EXPECT_TRUE(button->isVisible()) << where << id;
        // The rectangle is mapped into frame coordinates so that it can be compared with
        // frame.rect().
        const QRect rect(button->mapTo(&frame, QPoint(0, 0)), button->size());
        EXPECT_TRUE(frame.rect().contains(rect)) << where << id;
        for (const QRect& other : taken) EXPECT_FALSE(rect.intersects(other)) << where << id;
        taken.push_back(rect);
        EXPECT_FALSE(button->accessibleName().isEmpty()) << where << id;
        auto* imageButton = qobject_cast<ui::CImagelistButton*>(button);
        ASSERT_NE(imageButton, nullptr) << where << id;
        // A button that lost its caption needs an image, so no button is left blank.
        EXPECT_TRUE(imageButton->HasImage() || !button->text().isEmpty())
            << "a blank button " << where << id;
        EXPECT_FALSE(button->toolTip().isEmpty()) << where << id;
        // On the large screen each caption must equal the full accessible name, so none was
        // dropped or shortened.
        if (screen.captions) {
          EXPECT_EQ(button->text().toStdString(), button->accessibleName().toStdString())
              << where << id;
        }
      }
      if (!screen.captions && view == view::kTrips) {
        auto* exit = frame.findChild<QAbstractButton*>(QString::number(command::kClose));
        EXPECT_TRUE(exit->text().isEmpty()) << "the trip view's captions do not fit in 800";
        // Dropping the right-hand group's captions makes room for the view's own.
        auto* back = frame.findChild<QAbstractButton*>(QString::number(command::kBack));
        EXPECT_EQ(back->text().toStdString(), "Zurück");
      }
    }
  }
}

// The width a list cell's text needs: each line in its own weight, plus the cell's insets.
int TextWidth(ui::CListBase& list, int row, int column, int insets) {
  QFont boldFont = list.font();
  boldFont.setBold(true);
  // Bold lines are measured with a bold copy of the list's font, plain lines with the font itself.
  const QFontMetrics plain(list.font()), bold(boldFont);
  int width = 0;
  for (const toolkit::RowLine& line :
       toolkit::SplitRowLines(list.Model().Cell(row, column).toStdString())) {
    const QString text = QString::fromStdString(line.text);
    // The width is the widest line. For example, lines of 80 and 95 pixels with insets 6 give 101.
    width = std::max(width, (line.bold ? bold : plain).horizontalAdvance(text));
  }
  return width + insets;
}

// From 800 × 600 to 2560 × 1440 the trip summary and the date column show their texts whole, and
// the cost view's sums stand where they can be read: under their columns when those fit the
// list, else as one line of text inside the view.
TEST_F(MainFrameTest, SummaryDatesAndSumsStayReadableFrom800To2560) {
  Create(false, "F-AB 1234");
  // Three trips are entered, one private and one home-to-work, so the summary and the date column
  // have texts to show.
  ASSERT_TRUE(Enter({{"Bergisch Gladbach", 2776, {5, 1, 2026}},
                     {"Köln", 171, {6, 1, 2026}, CFahrt::kPrivate},
                     {"Leverkusen", 195, {7, 1, 2026}, CFahrt::kHomeToWork}})
                  .changed);
  for (const QSize screen : {QSize(800, 600), QSize(2560, 1440)}) {
    const std::string where = std::to_string(screen.width()) + " ";
    ui::CMainFrame frame(ctx);
    frame.resize(screen);
    ASSERT_TRUE(frame.ShowView(view::kTrips));
    frame.show();
    QApplication::processEvents();
    auto* trips = dynamic_cast<ui::CFahrtenDlg*>(frame.CurrentView());
    ASSERT_NE(trips, nullptr);
    // Each of the 3 × 3 summary cells needs its text plus 6 pixels of insets within its column.
    ui::CNewListCtrl5* summary = trips->Summary();
    const QRect summaryRect(summary->mapTo(&frame, QPoint(0, 0)), summary->size());
    EXPECT_TRUE(frame.rect().contains(summaryRect)) << where;
    ASSERT_EQ(summary->Model().rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) {
        EXPECT_LE(TextWidth(*summary, row, column, 6), summary->columnWidth(column))
            << where << summary->Model().Cell(row, column).toStdString();
      }
    }
    ui::CMultiListCtrl* list = trips->List();
    // The first column also draws the row symbol. Its width plus 11, and then 4 more, is added to
    // the text's width.
    const int symbol = list->Images().Image(0).width() + 11;
    for (int row = 0; row < list->Model().rowCount(); ++row) {
      EXPECT_LE(TextWidth(*list, row, 0, symbol + 4), list->columnWidth(0))
          << where << list->Model().Cell(row, 0).toStdString();
    }

    ASSERT_TRUE(frame.ShowView(view::kCosts));
    QApplication::processEvents();
    auto* costs = dynamic_cast<ui::CKostenDlg*>(frame.CurrentView());
    ASSERT_NE(costs, nullptr);
    // The columns' widths are summed and compared with the viewport. At 800 they must overflow,
    // and at 2560 they must fit.
    int columns = 0;
    for (int c = 0; c < costs->List()->Model().columnCount(); ++c)
      columns += costs->List()->columnWidth(c);
    const bool fits = columns <= costs->List()->viewport()->width();
    EXPECT_EQ(fits, screen.width() > 800) << where;
    // Exactly one of the two sum displays is visible: the sum line when the columns fit, the text
    // otherwise.
    EXPECT_EQ(costs->SumLine()->isVisible(), fits) << where;
    EXPECT_EQ(costs->SumText()->isVisible(), !fits) << where;
    QWidget* shown = fits ? static_cast<QWidget*>(costs->SumLine()) : costs->SumText();
    // Whichever display is shown must lie inside the cost view.
    const QRect shownRect(shown->mapTo(costs, QPoint(0, 0)), shown->size());
    EXPECT_TRUE(costs->rect().contains(shownRect)) << where;
    if (!fits) {
      // Every amount of the sum row is in the text, named by its column.
      const QString text = costs->SumText()->Text();
      // Column 0 is skipped. ParseListCell strips the cell's markup, so only the shown amount is
      // searched for in the text.
      for (int c = 1; c < costs->SumLine()->Model().columnCount(); ++c) {
        const QString cell = QString::fromStdString(
            toolkit::ParseListCell(costs->SumLine()->Model().Cell(0, c).toStdString()).text);
        if (!cell.isEmpty()) {
          EXPECT_TRUE(text.contains(cell)) << cell.toStdString();
        }
      }
      // The text widget must be at least as tall as its content measured at its width, so no line
      // is cut off.
      EXPECT_GE(costs->SumText()->height(), costs->SumText()->MeasureHeight(shown->width()));
    }
  }
}

// The fuel view's sums are never cut short: a sum wider than its column (hundreds of litres in
// the narrow litre column) moves the sums into the line of text, where it stands whole.
TEST_F(MainFrameTest, FuelSumsTooWideForTheirColumnsAreShownWhole) {
  Create(false, "F-AB 1234");
  ASSERT_TRUE(Enter({{"Köln", 171, {6, 1, 2026}}}).changed);
  CEreignis receipt(ctx.files.LogbookFile);
  // The receipt is put in the fuel group, so it appears in the fuel view's sums.
  receipt.groupId = static_cast<int>(ctx.document.groups.FuelGroupId(ctx.shell.localization));
  receipt.date = {6, 1, 2026};
  receipt.quantity = 36167;  // 361,67 L
  receipt.amountGross = 70012;
  // Append(true) writes the receipt to the logbook file.
  ASSERT_TRUE(receipt.Append(true));
  ctx.document.receipts.Add(receipt);  // as the receipt commands keep the open logbook's list
  // Both screens are wide enough for the cost view's columns. Only the width of the litre sum
  // decides which display is used.
  for (const QSize screen : {QSize(1280, 800), QSize(2560, 1440)}) {
    const std::string where = std::to_string(screen.width()) + " ";
    ui::CMainFrame frame(ctx);
    frame.resize(screen);
    ASSERT_TRUE(frame.ShowView(view::kFuel));
    frame.show();
    QApplication::processEvents();
    auto* fuel = dynamic_cast<ui::CKostenDlg*>(frame.CurrentView());
    ASSERT_NE(fuel, nullptr);
    ui::CNewListCtrl5* sums = fuel->SumLine();
    ASSERT_EQ(sums->Model().rowCount(), 1);
    // In the sum line every amount must fit its column. Otherwise the text must hold the litre sum
    // whole.
    if (sums->isVisible()) {
      for (int c = 1; c < sums->Model().columnCount(); ++c) {
        EXPECT_LE(TextWidth(*sums, 0, c, 6), sums->columnWidth(c))
            << where << sums->Model().Cell(0, c).toStdString();
      }
    } else {
      EXPECT_TRUE(fuel->SumText()->isVisible()) << where;
      EXPECT_TRUE(fuel->SumText()->Text().contains(QString::fromUtf8("361,67 L"))) << where;
    }
  }
}

}  // namespace
}  // namespace odolux
