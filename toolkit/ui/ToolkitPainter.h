#pragma once
// Plays the display lists of the toolkit's layouts onto a QPainter.
#include <QPainter>
#include <functional>

#include "toolkit/MarkupLabelLayout.h"
#include "toolkit/ReportLayout.h"
#include "toolkit/RichTextLayout.h"
#include "toolkit/ui/ImageStrip.h"

namespace odolux::ui {

void PaintLabelOps(QPainter& p, const toolkit::LabelLayout& layout, const ImageStrip& images,
                   const QRect& clip);

struct RichPaintResources {
  const ImageStrip* images = nullptr;     // "<img" n ">"
  std::function<QPixmap(int id)> bitmap;  // "<bmp" n ">"
  QPixmap panelBitmap;                    // "<hbmp>"
};
void PaintRichOps(QPainter& p, const toolkit::RichTextLayout& layout,
                  const RichPaintResources& res);

void PaintReportOps(QPainter& p, const std::vector<toolkit::ReportOp>& ops);

// Draws one line of text with its glyph box top at `top`, clipped to `box`.
void DrawTextAt(QPainter& p, const QFont& font, const QColor& colour, const QRect& box, int top,
                const QString& text, Qt::Alignment align);

}  // namespace odolux::ui
