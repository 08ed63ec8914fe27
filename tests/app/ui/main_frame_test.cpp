#include <gtest/gtest.h>

#include "app/ui/CMainFrame.h"
#include "app/ui/Views.h"
#include "support/LogbookFixture.h"

namespace odolux {
namespace {

class MainFrameTest : public test::LogbookFixture {};

TEST_F(MainFrameTest, BackWalksTheHistoryAndIsDisabledAtItsEnd) {
  ui::CMainFrame frame(ctx);
  ASSERT_TRUE(frame.ShowView(view::kOptions));
  frame.OnCommand(32777);  // trips
  frame.OnCommand(32781);  // costs
  frame.OnCommand(32787);  // statistics
  frame.OnCommand(32787);  // the shown view again: re-created, no history entry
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
  EXPECT_EQ(without.front().commandId, 32878);
  EXPECT_EQ(without.back().commandId, 32924);
  EXPECT_EQ(with.front().stringId, 245);
  EXPECT_EQ(with[1].commandId, 32830);
}

}  // namespace
}  // namespace odolux
