#include <gtest/gtest.h>

#include <QComboBox>

#include "app/ui/CUniSpracheWaehlenDlg.h"
#include "support/LogbookFixture.h"

namespace odolux {
namespace {

class LanguageDialogTest : public test::LogbookFixture {};

TEST_F(LanguageDialogTest, OffersFiveLanguagesAndTheDateFormatsOnToday) {
  ui::CUniSpracheWaehlenDlg dialog(ctx);
  ASSERT_EQ(dialog.Languages()->count(), 5);  // Italiano and Polski are not offered
  EXPECT_EQ(dialog.Languages()->itemText(0), "Deutsch");
  EXPECT_FALSE(dialog.Languages()->itemIcon(3).isNull());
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
