#pragma once
// DrawText flags on Qt: alignment, word wrap, "&" mnemonics and the end ellipsis.
#include <QPainter>
#include <QRect>
#include <QString>

#include "toolkit/DrawTextFlags.h"

namespace odolux::ui {

// Qt text flags for a DrawText format (without the ellipsis, which Qt draws by eliding).
int ToQtTextFlags(unsigned format);

// Draws `text` into `rect` as DrawText would with `format`.
void DrawTextDT(QPainter& p, const QRect& rect, const QString& text, unsigned format);

}  // namespace odolux::ui
