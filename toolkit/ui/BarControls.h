#pragma once
// Column strip, button bar and group list of the toolkit.
#include <QPointer>
#include <QWidget>

#include "toolkit/ui/ImageStrip.h"
#include "toolkit/ui/ListControls.h"

namespace odolux::ui {

// Caption strip above a list: the list's column captions (or its own), following the column
// widths. Captions: "<big>" at the start, "<h1>" anywhere else "<b>" at the start, "<red>" or
// "<green>" at the start.
class CColumnWnd : public QWidget {
  Q_OBJECT
 public:
  explicit CColumnWnd(QWidget* parent = nullptr);
  // Binds the strip to a list; `takeColumns` false keeps the strip's own captions.
  void Bind(CListBase* list, bool takeColumns = true);
  void SetCaptions(const QStringList& captions) {
    captions_ = captions;
    update();
  }
  CListBase* BoundList() const { return list_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QPointer<CListBase> list_;
  QStringList captions_;
  bool takeColumns_ = true;
};

// A row of command buttons (image over caption); a click sends the command id. Where the row
// does not fit, the owner switches it to compact: image only, the caption kept as the button's
// accessible name and, without a tooltip of its own, as its tooltip. A button without an image
// keeps its caption.
class CButtonBar : public QWidget {
  Q_OBJECT
 public:
  explicit CButtonBar(QWidget* parent = nullptr, int imageSize = 24);
  // The image comes from the command image map.
  void AddCommand(int commandId, const QString& caption, const QString& tooltip = QString());
  void SetEnabled(int commandId, bool on);
  void SetCompact(bool compact);
  bool Compact() const { return compact_; }
  // The width the row takes with captions (`compact` false) or with images only.
  int WidthFor(bool compact) const;
  // Where a popup of `popupWidth` opens for a drop-down button: directly below the button,
  // left-aligned with it or, for `rightAligned`, right-aligned under it (global coordinates).
  QPoint PopupPosition(int commandId, int popupWidth, bool rightAligned) const;

 signals:
  void command(int commandId);

 private:
  QSize ButtonSize(const QString& caption, bool compact) const;

  int imageSize_;
  bool compact_ = false;
};

// Group list: entries with an image, a bold title and a description; one is selected.
class CNewGroupList : public QWidget {
  Q_OBJECT
 public:
  explicit CNewGroupList(QWidget* parent = nullptr);
  void SetImageStrip(int stripId, int size);
  int AddEntry(const QString& title, const QString& description, int image);
  void Clear();
  int Selected() const { return selected_; }
  void SetSelected(int index);
  int EntryAt(QPoint p) const;
  QSize sizeHint() const override;

 signals:
  void selectionChanged(int index);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void leaveEvent(QEvent*) override;
  void keyPressEvent(QKeyEvent*) override;

 private:
  int EntryHeight() const;
  struct Entry {
    QString title, description;
    int image;
  };
  QList<Entry> entries_;
  ImageStrip images_;
  int selected_ = -1, hover_ = -1;
};

}  // namespace odolux::ui
