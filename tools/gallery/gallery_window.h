#pragma once
#include <QStackedWidget>
#include <QWidget>

namespace odolux::ui {
class CMyTabCtrl;
}

#include "common/StringTable.h"

namespace odolux::gallery {

class GalleryWindow : public QWidget {
  Q_OBJECT
 public:
  explicit GalleryWindow(QWidget* parent = nullptr);
  // Grabs the window and the message boxes into PNG files.
  bool SaveScreenshots(const QString& dir);
  // Opens the message box of a logbook that cannot be opened.
  void ShowCannotOpenMessage();

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QWidget* BuildTextPage();
  QWidget* BuildListPage();
  QWidget* BuildDialogPage();

  const TextSource& texts_ = StringTable::German();
  ui::CMyTabCtrl* tabs_ = nullptr;
  QStackedWidget* pages_ = nullptr;
};

}  // namespace odolux::gallery
