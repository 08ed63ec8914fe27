/*
 * Translates popup menu captions as menus appear. An application-wide event filter catches each
 * Show event of a QMenu and passes the menu to TranslateMenu. TranslateMenu runs the text of every
 * action not yet marked through the program text source, then marks the action so later showings
 * leave it alone.
 */
#include "toolkit/ui/MenuTranslation.h"

#include <QAction>
#include <QEvent>
#include <QMenu>

#include "common/TextSource.h"
#include "toolkit/ui/CNewDialog.h"

namespace odolux::ui {

namespace {

constexpr const char* kTranslatedMark = "odoluxTranslated";

class MenuTranslationFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      if (auto* menu = qobject_cast<QMenu*>(watched)) TranslateMenu(menu);
    }
    // Returning false lets the menu still receive and handle its own Show event.
    return false;
  }
};

}  // namespace

void TranslateMenu(QMenu* menu) {
  // Without a text source nothing is marked, so the same menus are translated on a later showing
  // once a source exists.
  const odolux::TextSource* texts = CNewDialog::ProgramTextSource();
  if (!menu || !texts) return;
  for (QAction* action : menu->actions()) {
    if (action->isSeparator() || action->property(kTranslatedMark).toBool()) continue;
    action->setProperty(kTranslatedMark, true);
    const QString text = action->text();
    if (text.isEmpty()) continue;
    action->setText(QString::fromStdString(texts->Translate(text.toStdString())));
  }
}

void InstallMenuTranslation(QObject* application) {
  application->installEventFilter(new MenuTranslationFilter(application));
}

}  // namespace odolux::ui
