#include "app/ui/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "common/Translation.h"

namespace odolux::ui {

bool InstallQtTranslation(int languageIndex) {
  static QTranslator* installed = nullptr;
  if (installed) {
    QCoreApplication::removeTranslator(installed);
    delete installed;
    installed = nullptr;
  }
  // Month and weekday names of the toolkit's own widgets (the calendar) follow the language too.
  const QString code = QString::fromLatin1(LanguageCode(languageIndex));
  // The English language file is named "com"; its locale is British English.
  QLocale::setDefault(QLocale(code == QLatin1String("com") ? QStringLiteral("en_GB") : code));
  auto* translator = new QTranslator;
  const QString name = QStringLiteral("qtbase_") + code;
  if (!translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  installed = translator;
  return true;
}

}  // namespace odolux::ui
