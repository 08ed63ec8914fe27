#pragma once
// Typed text (names, plates, file names) placed into the toolkit's markup or into Qt captions
// that read "&" as a mnemonic marker: shown exactly as typed.
#include <QString>
#include <string_view>

#include "common/LiteralMarkup.h"

namespace odolux::ui {

inline QString LiteralMarkupText(std::string_view typed) {
  return QString::fromStdString(LiteralMarkup(typed));
}

inline QString LiteralMarkupText(const QString& typed) {
  return LiteralMarkupText(typed.toStdString());
}

// Menu entries, buttons and tab captions underline the letter after "&"; "&&" shows one "&".
inline QString LiteralCaption(QString typed) {
  return typed.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace odolux::ui
