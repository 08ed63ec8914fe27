#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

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
  EXPECT_EQ(ui.ShownIds(), std::vector<int>{132});
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.focusWidget(), dialog.Field(1005));
  EXPECT_EQ(ctx.options.GetText(OptionKey::kPlate), "K-AB 1");
  dialog.Field(1005)->setText("K-ZZ 9");
  dialog.accept();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(dialog.NeedsRefresh());
  EXPECT_EQ(ctx.options.GetText(OptionKey::kPlate), "K-ZZ 9");
}

TEST_F(LogbookOptionsDialogTest, OnlyModeZeroReadsAsTheFreeMode) {
  Create(true);
  const struct {
    int mode;
    const char* text;
  } cases[] = {{0, "Normaler Modus"}, {1, "Finanzamtkonform"}, {2, "Finanzamtkonform"}};
  for (const auto& c : cases) {
    ctx.options.SetNumber(OptionKey::kMode, c.mode);
    ui::COptionStammDlg dialog(ctx);
    auto* mode = dialog.findChild<QLabel*>("1164");
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->text().toStdString(), c.text) << "option 15 = " << c.mode;
  }
}

}  // namespace
}  // namespace odolux
