#pragma once
#include <QWidget>

#include "tools/gallery/gallery_texts.h"

namespace odolux::gallery {

class GalleryWindow : public QWidget {
  Q_OBJECT
 public:
  explicit GalleryWindow(QWidget* parent = nullptr);
  // Grabs the window and the message boxes into PNG files.
  bool SaveScreenshots(const QString& dir);
  // Opens the message box with message 135.
  void ShowMessage135();

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  GalleryTexts texts_;
  QList<QRect> panels_;
};

}  // namespace odolux::gallery
