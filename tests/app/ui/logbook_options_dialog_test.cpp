#include <gtest/gtest.h>

#include <QLineEdit>

#include "app/ShellMessages.h"
#include "app/ui/COptionStammDlg.h"
#include "support/LogbookFixture.h"

namespace odolux {
namespace {

class LogbookOptionsDialogTest : public test::LogbookFixture {};

TEST_F(LogbookOptionsDialogTest, AnEmptyPlateKeepsTheDialogOpenWithTheCursorThere) {
  Create(true);
  ui::COptionStammDlg dialog(ctx);
  dialog.show();
  dialog.Field(1005)->clear();
  dialog.accept();
  EXPECT_EQ(ui.ShownIds(), std::vector<int>{msg::kPlateMissing});
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.focusWidget(), dialog.Field(1005));
  EXPECT_EQ(ctx.options.GetText(OptionKey::kPlate), "K-AB 1");
  dialog.Field(1005)->setText("K-ZZ 9");
  dialog.accept();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(dialog.NeedsRefresh());
  EXPECT_EQ(ctx.options.GetText(OptionKey::kPlate), "K-ZZ 9");
}

}  // namespace
}  // namespace odolux
