// Popup menus built in code with German captions open in the program's language.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "common/TextSource.h"
#include "toolkit/ui/CNewDialog.h"
#include "toolkit/ui/MenuTranslation.h"

namespace odolux::ui {
namespace {

class Dictionary : public TextSource {
 public:
  std::string Text(int) const override { return {}; }
  std::string Translate(std::string_view german) const override {
    if (german == "Fahrt &bearbeiten") return "&Edit trip";
    if (german == "Neu") return "New";
    if (german == "New") return "Neu (wrongly translated twice)";
    return std::string(german);
  }
};

TEST(MenuTranslation, CaptionsAreTranslatedOnceWhenTheMenuOpens) {
  Dictionary english;
  struct Case {
    const TextSource* program;
    std::vector<QString> shown;
  };
  const Case cases[] = {
      {&english, {"&Edit trip", "New", "VW F-AB 1234.km2"}},
      {nullptr, {"Fahrt &bearbeiten", "Neu", "VW F-AB 1234.km2"}},  // no translation set
  };
  for (const Case& c : cases) {
    CNewDialog::SetProgramTextSource(c.program);
    QMenu menu;
    menu.addAction("Fahrt &bearbeiten");
    menu.addSeparator();
    menu.addAction("Neu");
    menu.addAction("VW F-AB 1234.km2");  // a file name stays as it is
    TranslateMenu(&menu);
    TranslateMenu(&menu);  // opened a second time
    std::vector<QString> shown;
    for (QAction* a : menu.actions())
      if (!a->isSeparator()) shown.push_back(a->text());
    EXPECT_EQ(shown, c.shown);
  }
  CNewDialog::SetProgramTextSource(nullptr);
}

}  // namespace
}  // namespace odolux::ui
