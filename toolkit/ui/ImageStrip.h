#pragma once
// Image strips: a row of square images in one bitmap resource (":/images/<id>.png"), image size
// = bitmap height. Magenta RGB(128,0,128) is transparent. A strip can be re-tinted into a
// foreground colour and scaled to another square size when it is loaded.
#include <QPixmap>
#include <QVector>

#include "toolkit/Color.h"

namespace odolux::ui {

class ImageStrip {
 public:
  ImageStrip() = default;
  // Loads resource `id`; `size` 0 keeps the strip's own size. `tint` recolours every opaque
  // pixel into that colour keeping its alpha (for symbols on coloured backgrounds).
  static ImageStrip Load(int id, int size = 0, bool useTint = false, toolkit::Colorref tint = 0);

  bool IsEmpty() const { return images_.isEmpty(); }
  int Count() const { return images_.size(); }
  int Size() const { return size_; }
  // An empty pixmap for an index out of range.
  QPixmap Image(int index) const;

 private:
  QVector<QPixmap> images_;
  int size_ = 0;
};

// Makes the compiled-in images available (static library resources).
void InitToolkitResources();

}  // namespace odolux::ui
