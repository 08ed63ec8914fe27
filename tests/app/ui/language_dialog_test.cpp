#include <gtest/gtest.h>

#include <QComboBox>
#include <fstream>

#include "app/ui/CUniSpracheWaehlenDlg.h"
#include "support/LogbookFixture.h"

namespace odolux {
namespace {

class LanguageDialogTest : public test::LogbookFixture {};

// Only German (built in) and the languages whose file is installed are offered; Italiano and
// Polski never are.
TEST_F(LanguageDialogTest, OffersTheInstalledLanguagesAndTheDateFormatsOnToday) {
  {
    ui::CUniSpracheWaehlenDlg german(ctx);
    ASSERT_EQ(german.Languages()->count(), 1);
    EXPECT_EQ(german.Languages()->itemText(0), "Deutsch");
  }
  for (const char* code : {"com", "it"}) {
    std::ofstream(ctx.shell.paths.ProgramFolder() + "/lang_odolux3_" + code + ".ini") << "utf8=1\n";
  }
  ui::CUniSpracheWaehlenDlg dialog(ctx);
  ASSERT_EQ(dialog.Languages()->count(), 2);
  EXPECT_EQ(dialog.Languages()->itemText(0), "Deutsch");
  EXPECT_EQ(dialog.Languages()->itemData(1).toInt(), 2);  // English
  EXPECT_FALSE(dialog.Languages()->itemIcon(1).isNull());
  ASSERT_EQ(dialog.DateFormats()->count(), 6);
  EXPECT_EQ(dialog.DateFormats()->itemText(0), "15.12.2026");  // the fixture's today
  EXPECT_EQ(dialog.DateFormats()->itemText(3), "12/15/2026");
  dialog.DateFormats()->setCurrentIndex(5);
  dialog.accept();
  EXPECT_FALSE(dialog.LanguageChanged());
  EXPECT_EQ(ctx.shell.localization.DateFormat(), 5);
}

}  // namespace
}  // namespace odolux
