#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>

#include "app/ui/QtTranslation.h"

namespace odolux {
namespace {

// Qt's own texts and month names follow the chosen language, and a change of language replaces
// them.
TEST(QtTranslation, QtsOwnTextsFollowTheChosenLanguage) {
  const struct {
    int language;
    bool translated;  // English is Qt's own language: nothing to load
    const char* cancel;
    const char* january;
  } cases[] = {{0, true, "Abbrechen", "Januar"},
               {1, true, "Annuleren", "januari"},
               {2, false, "Cancel", "January"},
               {3, true, "Annuler", "janvier"},
               {0, true, "Abbrechen", "Januar"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ui::InstallQtTranslation(c.language), c.translated) << c.language;
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), c.cancel)
        << c.language;
    EXPECT_NE(QLocale().language(), QLocale::C) << c.language;
    EXPECT_EQ(QLocale().standaloneMonthName(1).toStdString(), c.january) << c.language;
  }
}

}  // namespace
}  // namespace odolux
