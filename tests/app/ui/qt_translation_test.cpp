#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app/ui/QtTranslation.h"

namespace odolux {
namespace {

// Qt's own texts follow the chosen language, and a change of language replaces them.
TEST(QtTranslation, QtsOwnTextsFollowTheChosenLanguage) {
  const struct {
    int language;
    bool translated;  // English is Qt's own language: nothing to load
    const char* cancel;
  } cases[] = {{0, true, "Abbrechen"},
               {1, true, "Annuleren"},
               {2, false, "Cancel"},
               {3, true, "Annuler"},
               {0, true, "Abbrechen"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ui::InstallQtTranslation(c.language), c.translated) << c.language;
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), c.cancel)
        << c.language;
  }
}

}  // namespace
}  // namespace odolux
