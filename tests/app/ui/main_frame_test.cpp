#include <gtest/gtest.h>

#include "app/ShellMessages.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/Views.h"
#include "support/LogbookFixture.h"

namespace odolux {
namespace {

class MainFrameTest : public test::LogbookFixture {};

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
  frame.OnCommand(command::kBack);
  EXPECT_EQ(frame.History().Current(), view::kOptions);
  ASSERT_NE(frame.CurrentView(), nullptr);
}

TEST(OptionsView, OffersSixEntriesWithoutALogbookAndTenWithOne) {
  auto without = ui::OptionEntries(false);
  auto with = ui::OptionEntries(true);
  ASSERT_EQ(without.size(), 6u);
  ASSERT_EQ(with.size(), 10u);
  EXPECT_EQ(without.front().commandId, command::kNewLogbookEntry);
  EXPECT_EQ(without.back().commandId, command::kManualEntry);
  EXPECT_EQ(with.front().stringId, msg::kTextEntryCurrentLogbook);
  EXPECT_EQ(with[1].commandId, command::kDrivers);
}

}  // namespace
}  // namespace odolux
