/*
 * Tests the main window's model without a window: a view history that Back walks in reverse, and
 * the mapping of commands to views. It also covers navigation captions and toolbar buttons,
 * captions passing through a language file, and the window title built from make and plate.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/Localization.h"
#include "app/MainFrameModel.h"
#include "common/StringTable.h"
#include "support/TempDir.h"
#include "toolkit/MessageText.h"

namespace odolux {
namespace {

TEST(ViewHistory, BackReturnsThroughTheViewsLeftAndStopsAtTheStart) {
  ViewHistory h;
  ASSERT_TRUE(h.Show(view::kOptions));  // the start shows the options first
  // Nothing has been left behind yet, so there is nowhere to go back to.
  EXPECT_FALSE(h.CanGoBack());
  h.Show(view::kTrips);
  h.Show(view::kCosts);
  h.Show(view::kStatistics);
  h.Show(view::kStatistics);  // the shown view again adds nothing
  // History holds the views left behind, not the current one: options 0, trips 1 and costs 2.
  EXPECT_EQ(h.History(), (std::vector<int>{0, 1, 2}));
  ASSERT_TRUE(h.Back());
  EXPECT_EQ(h.Current(), view::kCosts);
  ASSERT_TRUE(h.Back());
  EXPECT_EQ(h.Current(), view::kTrips);
  ASSERT_TRUE(h.Back());  // right after start, back shows the options view
  EXPECT_EQ(h.Current(), view::kOptions);
  EXPECT_FALSE(h.Back());
  // 42 is no view, so Show refuses it and the current view stays.
  EXPECT_FALSE(h.Show(42));
  EXPECT_EQ(h.Current(), view::kOptions);
  h.ShowPrintView();
  h.ShowPrintView();
  // Two print views leave only one entry, the options view shown before them.
  EXPECT_EQ(h.History(), (std::vector<int>{0}));
  ASSERT_TRUE(h.Back());
  EXPECT_EQ(h.Current(), view::kOptions);
}

TEST(MainFrameModel, CommandsViewsNavigationAndButtons) {
  struct Case {
    int command, view;
  } cases[] = {{command::kShowTrips, view::kTrips},
               {command::kShowFuel, view::kFuel},
               {command::kShowCosts, view::kCosts},
               {command::kShowCostReport, view::kCostReport},
               {command::kShowConsumption, view::kConsumption},
               {command::kShowStatistics, view::kStatistics},
               {command::kShowOptions, view::kOptions},
               {command::kManual, view::kManual},
               {command::kNewTrip, -1}};
  // kNewTrip opens no view and maps to -1.
  for (const auto& c : cases) EXPECT_EQ(ViewOfCommand(c.command), c.view) << c.command;

  Localization german(StringTable::German());
  auto closed = NavigationList(false, german);
  std::vector<std::string> captions;
  for (const auto& g : closed) {
    for (const auto& e : g.entries) captions.push_back(e.caption);
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"Neues Fahrtenbuch", "Fahrtenbuch öffnen",
                                                "Einstellungen", "Handbuch", "Beenden"}));
  // An open logbook shows three groups of entries.
  EXPECT_EQ(NavigationList(true, german).size(), 3u);
  EXPECT_EQ(OpenEntryCommand(true), command::kOpen);
  EXPECT_EQ(OpenEntryCommand(false), command::kChooseFile);
  auto trips = ButtonsOfView(view::kTrips);
  ASSERT_EQ(trips.size(), 8u);
  EXPECT_EQ(trips[2].commandId, command::kNewTrip);
  EXPECT_TRUE(trips[1].dropDown);
  EXPECT_TRUE(trips[5].rightGroup && trips[5].dropDown);
  // Text after the line break is the button caption; text before it is the tooltip.
  EXPECT_EQ(SplitCommandText("Neue Fahrt eintragen\nNeu").caption, "Neu");
  EXPECT_EQ(SplitCommandText("Neue Fahrt eintragen\nNeu").tooltip, "Neue Fahrt eintragen");
}

// The navigation list and the message box's Yes/No captions pass through the language file, so a
// language change reaches them.
TEST(MainFrameModel, NavigationAndYesNoCaptionsFollowTheLanguage) {
  test::TempDir dir;
  // The file takes the name LanguageFileName(2) gives, in the folder handed over below; each item
  // line pairs a German text with its translation, split by a tab.
  std::ofstream(dir.File(LanguageFileName(2)), std::ios::binary)
      << "[lang]\nutf8=1\nitem=Fahrten\tTrips\nitem=Programm\tProgram\n"
         "item=Ja\tYes\nitem=Nein\tNo\n";
  Localization localization(StringTable::German());
  localization.SetLanguageFolders({dir.Path()});
  ASSERT_TRUE(localization.SetLanguage(2));

  auto groups = NavigationList(true, localization);
  EXPECT_EQ(groups[0].title, "Program");
  EXPECT_EQ(groups[0].entries[0].caption, "Trips");
  EXPECT_EQ(groups[0].entries[1].caption, "Tanken");  // no translation: German stays
  auto yesNo = toolkit::PlanMessageBox(MB_YESNO, &localization);
  ASSERT_EQ(yesNo.buttons.size(), 2u);
  EXPECT_EQ(yesNo.buttons[0].caption, "Yes");
  EXPECT_EQ(yesNo.buttons[1].caption, "No");

  localization.SetLanguage(0);
  // Switching to language 0 brings back the German captions.
  EXPECT_EQ(NavigationList(true, localization)[0].entries[0].caption, "Fahrten");
  EXPECT_EQ(toolkit::PlanMessageBox(MB_YESNO, &localization).buttons[0].caption, "Ja");
}

TEST(MainFrameModel, WindowTitleNamesTheVehicleFirst) {
  struct Case {
    const char* make;
    const char* plate;
    const char* title;
  };
  const Case cases[] = {
      {"VW", "F-AB 1234", "VW F-AB 1234 – Karvello Fahrtenbuch"},
      {"", "F-AB 1234", "F-AB 1234 – Karvello Fahrtenbuch"},
      {" VW ", "", "VW – Karvello Fahrtenbuch"},
      {"  ", " ", "Karvello Fahrtenbuch"},
      {"", "", "Karvello Fahrtenbuch"},
      {"<b>VW</b>", "1<2", "<b>VW</b> 1<2 – Karvello Fahrtenbuch"},  // a title is never markup
  };
  // Make and plate are trimmed and joined by one blank before the dash and the application name;
  // parts of blanks only are left out, and with none the name stands alone.
  for (const Case& c : cases)
    EXPECT_EQ(MainWindowTitle(c.make, c.plate, "Karvello Fahrtenbuch"), c.title) << c.make;
}

}  // namespace
}  // namespace odolux
