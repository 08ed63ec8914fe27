/*
 * Replays the display lists built by the toolkit's label, rich-text and report layouts onto a
 * QPainter. Each op's rectangle, colour and font are converted with ToQRect, ToQColor and ToQFont.
 * Each Paint function walks its ops in list order, so later ops draw over earlier ones, and
 * switches on the op kind. DrawTextAt is the single-line text primitive used for label text. Rich
 * and report text call drawText directly. Text drawing wraps its painter changes in save/restore,
 * but the pens set for squares and report lines stay on the painter afterwards.
 */
#include "toolkit/ui/ToolkitPainter.h"

#include <QFontMetrics>

#include "toolkit/ui/QtTextMeasurer.h"

namespace odolux::ui {

void DrawTextAt(QPainter& p, const QFont& font, const QColor& colour, const QRect& box, int top,
                const QString& text, Qt::Alignment align) {
  // save/restore keeps the clip, font and pen changes local, so the caller's painter state is
  // unchanged when this returns.
  p.save();
  // IntersectClip narrows any clip the caller already set instead of replacing it, so text stays
  // inside both regions.
  p.setClipRect(box, Qt::IntersectClip);
  p.setFont(font);
  p.setPen(colour);
  QFontMetrics fm(font);
  // The rect spans box horizontally but starts at `top` and is exactly one font height tall. For
  // example, box (10,20,100,30) with top 24 and font height 15 gives rect (10,24,100,15).
  QRect r(box.left(), top, box.width(), fm.height());
  // AlignTop pins the glyph box to `top`, and TextSingleLine stops embedded newlines from
  // producing extra lines.
  p.drawText(r, int(align | Qt::AlignTop | Qt::TextSingleLine), text);
  p.restore();
}

void PaintLabelOps(QPainter& p, const toolkit::LabelLayout& layout, const ImageStrip& images,
                   const QRect& clip) {
  using Kind = toolkit::LabelOp::Kind;
  for (const toolkit::LabelOp& op : layout.ops) {
    QRect r = ToQRect(op.rect);
    switch (op.kind) {
      case Kind::kText: {
        // Clipped at the line's right edge; the glyph box may reach below the line box.
        QRect box(r.left(), std::min(r.top(), op.textTop), r.width(), r.height() + 16);
        // The paint clip is also extended 16 pixels down, so the enlarged box is not cut again by
        // it. For example, r (0,40,80,20) with textTop 38 gives box (0,38,80,36) before the
        // intersection.
        DrawTextAt(p, ToQFont(op.font), ToQColor(op.color),
                   box.intersected(clip.adjusted(0, 0, 0, 16)), op.textTop,
                   QString::fromStdString(op.text), op.alignRight ? Qt::AlignRight : Qt::AlignLeft);
        break;
      }
      // kFill and kLine ops are painted identically, as solid rectangles.
      case Kind::kFill:
        p.fillRect(r, ToQColor(op.color));
        break;
      case Kind::kLine:
        p.fillRect(r, ToQColor(op.color));
        break;
      case Kind::kSquare:
        p.setPen(QColor(160, 160, 160));
        p.setBrush(ToQColor(op.color));
        // Shrinking by one pixel keeps the 1-pixel outline within r, since a QRect outlined with
        // drawRect covers one pixel beyond its right and bottom edges.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setBrush(Qt::NoBrush);
        break;
      case Kind::kImage: {
        // A null pixmap is skipped rather than drawn.
        QPixmap pm = images.Image(op.image);
        if (!pm.isNull()) {
          // The pixmap is scaled to r, so smooth filtering is switched on; the hint stays set on
          // the painter.
          p.setRenderHint(QPainter::SmoothPixmapTransform);
          p.drawPixmap(r, pm);
        }
        break;
      }
    }
  }
}

// Every resource in res is optional: a null images pointer, an empty bitmap function or a null
// panelBitmap silently drops the matching ops.
void PaintRichOps(QPainter& p, const toolkit::RichTextLayout& layout,
                  const RichPaintResources& res) {
  using Kind = toolkit::RichTextOp::Kind;
  for (const toolkit::RichTextOp& op : layout.ops) {
    QRect r = ToQRect(op.rect);
    switch (op.kind) {
      case Kind::kText: {
        QFont f = ToQFont(op.font);
        QFontMetrics fm(f);
        // Words of a line share its bottom: smaller fonts sit on the line's baseline.
        int top = r.bottom() + 1 - fm.height();
        p.setFont(f);
        p.setPen(ToQColor(op.color));
        // No clip is set here, and the rect is two pixels wider than the op's.
        p.drawText(QRect(r.left(), top, r.width() + 2, fm.height()),
                   int(Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine),
                   QString::fromStdString(op.text));
        break;
      }
      case Kind::kFill:
        p.fillRect(r, ToQColor(op.color));
        break;
      case Kind::kLine:
        p.fillRect(r, ToQColor(op.color));
        break;
      case Kind::kImage:
        if (res.images) {
          QPixmap pm = res.images->Image(op.id);
          if (!pm.isNull()) p.drawPixmap(r, pm);
        }
        break;
      case Kind::kBitmap:
        if (res.bitmap) {
          QPixmap pm = res.bitmap(op.id);
          if (!pm.isNull()) p.drawPixmap(r, pm);
        }
        break;
      case Kind::kPanelBitmap:
        // The single panel bitmap is stretched into every kPanelBitmap op's rect.
        if (!res.panelBitmap.isNull()) p.drawPixmap(r, res.panelBitmap);
        break;
    }
  }
}

void PaintReportOps(QPainter& p, const std::vector<toolkit::ReportOp>& ops) {
  using Kind = toolkit::ReportOp::Kind;
  for (const toolkit::ReportOp& op : ops) {
    QRect r = ToQRect(op.rect);
    switch (op.kind) {
      // Bars and fills share the same solid fill.
      case Kind::kFill:
      case Kind::kBar:
        p.fillRect(r, ToQColor(op.color));
        break;
      case Kind::kLine:
      case Kind::kDottedLine: {
        QPen pen(ToQColor(op.color));
        pen.setStyle(op.kind == Kind::kLine ? Qt::SolidLine : Qt::DotLine);
        p.setPen(pen);
        // Lines run along the top edge of the op rect only; its height is ignored.
        p.drawLine(r.left(), r.top(), r.right(), r.top());
        break;
      }
      case Kind::kText: {
        // Any alignment other than right or centre falls back to left.
        Qt::Alignment a = op.align == toolkit::CellAlign::kRight    ? Qt::AlignRight
                          : op.align == toolkit::CellAlign::kCenter ? Qt::AlignHCenter
                                                                    : Qt::AlignLeft;
        p.save();
        p.setClipRect(r, Qt::IntersectClip);
        p.setFont(ToQFont(op.font));
        p.setPen(ToQColor(op.color));
        // AlignVCenter centres the text vertically within the row's rect, and the clip cuts text
        // wider than the cell.
        p.drawText(r, int(a | Qt::AlignVCenter | Qt::TextSingleLine),
                   QString::fromStdString(op.text));
        p.restore();
        break;
      }
    }
  }
}

}  // namespace odolux::ui
