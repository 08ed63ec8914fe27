#include <gtest/gtest.h>

#include "app/MainFrameModel.h"

namespace odolux {
namespace {

TEST(ViewHistory, BackReturnsThroughTheViewsLeftAndStopsAtTheStart) {
  ViewHistory h;
  ASSERT_TRUE(h.Show(view::kOptions));  // the start shows the options first
  EXPECT_FALSE(h.CanGoBack());
  h.Show(view::kTrips);
  h.Show(view::kCosts);
  h.Show(view::kStatistics);
  h.Show(view::kStatistics);  // the shown view again adds nothing
  EXPECT_EQ(h.History(), (std::vector<int>{0, 1, 2}));
  ASSERT_TRUE(h.Back());
  EXPECT_EQ(h.Current(), view::kCosts);
  ASSERT_TRUE(h.Back());
  EXPECT_EQ(h.Current(), view::kTrips);
  ASSERT_TRUE(h.Back());  // right after start, back shows the options view
  EXPECT_EQ(h.Current(), view::kOptions);
  EXPECT_FALSE(h.Back());
  EXPECT_FALSE(h.Show(42));
  EXPECT_EQ(h.Current(), view::kOptions);
  h.ShowPrintView();
  h.ShowPrintView();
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
  for (const auto& c : cases) EXPECT_EQ(ViewOfCommand(c.command), c.view) << c.command;

  auto closed = NavigationList(false);
  std::vector<std::string> captions;
  for (const auto& g : closed) {
    for (const auto& e : g.entries) captions.push_back(e.caption);
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"Neues Fahrtenbuch", "Fahrtenbuch öffnen",
                                                "Einstellungen", "Handbuch", "Beenden"}));
  EXPECT_EQ(NavigationList(true).size(), 3u);
  EXPECT_EQ(OpenEntryCommand(true), command::kOpen);
  EXPECT_EQ(OpenEntryCommand(false), command::kChooseFile);

  auto trips = ButtonsOfView(view::kTrips);
  ASSERT_EQ(trips.size(), 8u);
  EXPECT_EQ(trips[2].commandId, command::kNewTrip);
  EXPECT_TRUE(trips[1].dropDown);
  EXPECT_TRUE(trips[5].rightGroup && trips[5].dropDown);
  EXPECT_EQ(SplitCommandText("Neue Fahrt eintragen\nNeu").caption, "Neu");
  EXPECT_EQ(SplitCommandText("Neue Fahrt eintragen\nNeu").tooltip, "Neue Fahrt eintragen");
}

}  // namespace
}  // namespace odolux
