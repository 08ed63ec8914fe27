/*
 * Maps DrawText format flags onto Qt alignment and text flags, then draws text with them. A single
 * line can be cut with an ellipsis, and drawing stays inside the target rectangle.
 */
#include "toolkit/ui/DrawTextAdapter.h"

#include <QFontMetrics>

namespace odolux::ui {

using namespace toolkit;

int ToQtTextFlags(unsigned format) {
  int flags = 0;
  flags |= (format & DT_CENTER)  ? Qt::AlignHCenter
           : (format & DT_RIGHT) ? Qt::AlignRight
                                 : Qt::AlignLeft;
  // Vertical placement applies to single lines only, as with DrawText.
  if (format & DT_SINGLELINE) {
    flags |= Qt::TextSingleLine;
    flags |= (format & DT_VCENTER)  ? Qt::AlignVCenter
             : (format & DT_BOTTOM) ? Qt::AlignBottom
                                    : Qt::AlignTop;
  } else {
    // Multi-line text always starts at the top, whatever vertical flag the format carries.
    flags |= Qt::AlignTop;
    if (format & DT_WORDBREAK) flags |= Qt::TextWordWrap;
  }
  // Without DT_NOPREFIX an "&" underlines the next character, and "&&" is needed for a literal
  // ampersand.
  if (!(format & DT_NOPREFIX)) flags |= Qt::TextShowMnemonic;
  return flags;
}

void DrawTextDT(QPainter& p, const QRect& rect, const QString& text, unsigned format) {
  QString shown = text;
  // Only single lines are elided; multi-line text with DT_END_ELLIPSIS is drawn in full.
  if ((format & DT_END_ELLIPSIS) && (format & DT_SINGLELINE))
    shown = QFontMetrics(p.font()).elidedText(text, Qt::ElideRight, rect.width());
  // Saving and restoring keeps the caller's clip, and intersecting with it keeps the text from
  // spilling past rect.
  p.save();
  p.setClipRect(rect, Qt::IntersectClip);
  p.drawText(rect, ToQtTextFlags(format), shown);
  p.restore();
}

}  // namespace odolux::ui
