#pragma once
#include <QStackedWidget>
#include <QWidget>

namespace odolux::ui {
class CMyTabCtrl;
}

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
  QWidget* BuildTextPage();
  QWidget* BuildListPage();
  QWidget* BuildDialogPage();

  GalleryTexts texts_;
  ui::CMyTabCtrl* tabs_ = nullptr;
  QStackedWidget* pages_ = nullptr;
};

}  // namespace odolux::gallery
