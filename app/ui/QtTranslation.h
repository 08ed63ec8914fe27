#pragma once
// Qt's own dialogs and menus (file dialog, edit field menus, standard buttons) speak the
// program's language through the translations the distribution ships for Qt.

namespace odolux::ui {

// Installs Qt's translation for the language `index` (replacing one installed before); false
// when the distribution has none for it, in which case Qt stays English.
bool InstallQtTranslation(int languageIndex);

}  // namespace odolux::ui
