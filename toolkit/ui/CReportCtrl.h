#pragma once
// The report control of the evaluation views: rows of tab-separated cells with attribute tags,
// scrolled by rows, with selectable rows (data != 0), links and keyboard handling.
#include <QAbstractScrollArea>
#include <QPointer>
#include <QStringList>
#include <QVector>

#include "toolkit/ReportLayout.h"

#include <QMenu>

namespace odolux::ui {

class CReportCtrl : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit CReportCtrl(QWidget* parent = nullptr, int controlId = 0);

  // "|" in the text becomes a cell separator. Returns the row index.
  int AddRow(const QString& text, int data = 0);
  // A row whose cells are already separated by tabs; a "|" stays text.
  int AddCells(const QString& text, int data = 0);
  void Clear();
  // Reads a text file line by line as rows with data 0; false when it cannot be read.
  bool Load(const QString& fileName);
  void RefreshLayout();
  void SelectRow(int index);

  int SelectedRow() const { return selected_; }
  int SelectedData() const;
  int PressedLink() const { return pressedLink_; }
  int FirstRow() const { return firstRow_; }
  int LastFirstRow() const { return lastFirstRow_; }
  int RowCount() const { return rows_.size(); }
  QString Row(int i) const { return rows_.value(i); }

  toolkit::ReportStyle& Style() { return style_; }
  void SetHorizontalScrolling(bool on);
  void SetContextMenu(QMenu* menu) { contextMenu_ = menu; }
  // Commands sent to the owner for Return and Delete (0 = none).
  void SetKeyCommands(int enterCommand, int deleteCommand) {
    enterCommand_ = enterCommand;
    deleteCommand_ = deleteCommand;
  }
  // Report width as laid out (for printing and horizontal scrolling).
  int ReportWidth() const { return geometry_.width; }

 signals:
  void command(int commandId);      // the Enter or Delete command
  void linkClicked(int linkIndex);  // a press and release on the same link
  void selectionChanged(int row);

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void wheelEvent(QWheelEvent*) override;
  void scrollContentsBy(int dx, int dy) override;
  bool viewportEvent(QEvent* e) override;

 private:
  void Relayout(bool force);
  void UpdateScrollRanges();
  int RowAt(QPoint p) const;
  int LinkAt(QPoint p) const;
  void SetSelected(int row);
  void ScrollTo(int first);
  void EnsureVisible(int row);
  int AvailableHeight() const;

  int id_;
  QStringList rows_;
  QVector<int> data_;
  int selected_ = -1, firstRow_ = 0, lastFirstRow_ = 0;
  int hOffset_ = 0, hRange_ = 0;
  bool hScroll_ = false;
  int cachedRowCount_ = -1, cachedWidth_ = -1;
  toolkit::ReportStyle style_;
  toolkit::ReportGeometry geometry_;
  QVector<QRect> links_;
  int pressedLink_ = -1;
  QPointer<QMenu> contextMenu_;
  int enterCommand_ = 0, deleteCommand_ = 0;
  static constexpr int kMarginX = 20, kMarginY = 15;
};

}  // namespace odolux::ui
