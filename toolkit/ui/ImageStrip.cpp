/*
 * Loads a strip of square images from a compiled-in PNG resource and makes RGB(128,0,128)
 * transparent. It can recolour opaque pixels, then cuts the bitmap into height-by-height squares,
 * scaled when another size is asked for. InitToolkitResources registers the resources before each
 * load, doing the work once.
 */
#include "toolkit/ui/ImageStrip.h"

#include <QImage>
#include <QPainter>

#include "toolkit/ui/QtTextMeasurer.h"

// Q_INIT_RESOURCE must be used outside any namespace, hence this file-scope helper.
static void InitResourcesOutsideNamespace() {
  Q_INIT_RESOURCE(toolkit_images);
}

namespace odolux::ui {

void InitToolkitResources() {
  static bool done = false;
  if (!done) {
    InitResourcesOutsideNamespace();
    done = true;
  }
}

ImageStrip ImageStrip::Load(int id, int size, bool useTint, toolkit::Colorref tint) {
  InitToolkitResources();
  ImageStrip strip;
  QImage all(QStringLiteral(":/images/%1.png").arg(id));
  // A missing resource gives an empty strip of size 0.
  if (all.isNull() || all.height() <= 0) return strip;
  // In ARGB32 each scan line is an array of QRgb, which the loop below writes in place.
  all = all.convertToFormat(QImage::Format_ARGB32);
  const QRgb magenta = qRgb(128, 0, 128);
  QColor tintColour = ToQColor(tint);
  for (int y = 0; y < all.height(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(all.scanLine(y));
    for (int x = 0; x < all.width(); ++x) {
      // Only RGB is compared, so the key colour becomes transparent at any alpha.
      if ((line[x] & 0xFFFFFF) == (magenta & 0xFFFFFF)) {
        line[x] = 0;
      } else if (useTint && qAlpha(line[x]) > 0) {
        line[x] = qRgba(tintColour.red(), tintColour.green(), tintColour.blue(), qAlpha(line[x]));
      }
    }
  }
  int h = all.height();
  // Columns right of the last full square are dropped, e.g. a bitmap 100 wide and 16 high gives 6
  // images.
  int count = all.width() / h;
  strip.size_ = size > 0 ? size : h;
  for (int i = 0; i < count; ++i) {
    QImage one = all.copy(i * h, 0, h, h);
    if (strip.size_ != h)
      one = one.scaled(strip.size_, strip.size_, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    strip.images_.push_back(QPixmap::fromImage(one));
  }
  return strip;
}

QPixmap ImageStrip::Image(int index) const {
  if (index < 0 || index >= images_.size()) return {};
  return images_[index];
}

}  // namespace odolux::ui
