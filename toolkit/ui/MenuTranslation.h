#pragma once
// Popup menus are built in code with German captions; when a menu opens, its captions pass
// through the program's translation (the text source of CNewDialog::SetProgramTextSource), once
// per entry.
class QObject;
class QMenu;

namespace odolux::ui {

// Installs the translation of menu captions for the whole application.
void InstallMenuTranslation(QObject* application);
// Translates the captions of `menu` that were not translated before.
void TranslateMenu(QMenu* menu);

}  // namespace odolux::ui
