#pragma once
// The toolkit's lists as Qt item views. Rows come either from the list itself (AddRow) or from
// the owner on demand (owner data: only visible rows are asked for, so 100,000 rows scroll
// without delay). Cells carry the list markup: row markers, cell prefixes, multi-line rows with
// line tags and struck rows.
#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

#include "toolkit/Color.h"
#include "toolkit/ui/ImageStrip.h"

namespace odolux::ui {

struct ListColumn {
  QString caption;
  int width = 100;
  Qt::Alignment align = Qt::AlignLeft;
};

// Rows of cell texts with an image and item data (the record id), or owner data.
class CListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  static constexpr int kItemDataRole = Qt::UserRole + 1;
  static constexpr int kImageRole = Qt::UserRole + 2;

  struct Row {
    QStringList cells;
    int image = -1;
    qint64 data = 0;
    QStringList sortKeys;  // per cell; empty: the cell's text without its tags sorts
  };
  struct OwnerData {
    std::function<QString(int row, int column)> cell;
    std::function<int(int row)> image;
    std::function<qint64(int row)> data;
  };

  void SetColumns(const QList<ListColumn>& columns);
  const QList<ListColumn>& Columns() const { return columns_; }
  int AddRow(const QStringList& cells, int image = -1, qint64 data = 0);
  void SetRow(int row, const QStringList& cells, int image);
  // Keys that sort the row's cells in place of their texts (numbers and dates as such).
  void SetSortKeys(int row, const QStringList& keys);
  // Redraws one row (owner data: its cells are asked for again).
  void RowChanged(int row);
  void Clear();
  // Switches to owner data with `count` rows.
  void SetOwnerData(int count, OwnerData owner);
  bool IsOwnerData() const { return owner_.cell != nullptr; }

  QString Cell(int row, int column) const;
  int Image(int row) const;
  qint64 ItemData(int row) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  // Sorts own rows by a column (numbers as numbers, texts without their tags).
  void sort(int column, Qt::SortOrder order) override;

 private:
  QList<ListColumn> columns_;
  QVector<Row> rows_;
  OwnerData owner_;
  int ownerCount_ = 0;
};

class CListBase : public QTableView {
  Q_OBJECT
 public:
  explicit CListBase(QWidget* parent = nullptr, int controlId = 0);

  CListModel& Model() { return model_; }
  void SetColumns(const QList<ListColumn>& columns);
  int AddRow(const QStringList& cells, int image = -1, qint64 data = 0) {
    return model_.AddRow(cells, image, data);
  }
  void SetImageStrip(int stripId, int size);
  const ImageStrip& Images() const { return images_; }
  // Row height in pixels (all rows share it).
  void SetRowHeight(int h);
  // Selected rows in ascending order.
  QList<int> SelectedRows() const;
  void SelectRow(int row);
  // Column widths as "w1,w2,..." for the settings file, and back.
  QString SaveColumnWidths() const;
  void RestoreColumnWidths(const QString& saved);
  void SetContextMenuCallback(std::function<void(const QPoint& global, int row)> cb) {
    contextMenu_ = std::move(cb);
  }
  int ControlId() const { return id_; }

 signals:
  void rowActivated(int row);  // double click or Return
  void keyCommand(int key);    // Delete, Insert, "+" for the owner

 protected:
  void contextMenuEvent(QContextMenuEvent*) override;
  void keyPressEvent(QKeyEvent*) override;

 private:
  int id_;
  int sortSection_ = -1;  // the column the rows were last sorted by
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
  CListModel model_;
  ImageStrip images_;
  std::function<void(const QPoint&, int)> contextMenu_;
};

// Draws single-line cells with the list cell prefixes and row markers.
class ListCellDelegate : public QStyledItemDelegate {
 public:
  enum class Variant { kList5, kList6 };
  ListCellDelegate(CListBase* list, Variant v)
      : QStyledItemDelegate(list), list_(list), variant_(v) {}
  void paint(QPainter* p, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

  toolkit::Colorref red = toolkit::Rgb(192, 0, 0), green = toolkit::Rgb(0, 129, 0);
  toolkit::Colorref blue, text = toolkit::Rgb(30, 30, 30);
  toolkit::Colorref groupBackground = toolkit::Rgb(232, 240, 250);
  toolkit::Colorref groupText = toolkit::Rgb(0, 51, 153);
  toolkit::Colorref subGroupBackground = toolkit::Rgb(246, 248, 251);
  bool cellColours = true;  // CNewListCtrl6: colour tags anywhere

 private:
  CListBase* list_;
  Variant variant_;
};

// List with row markers and cell prefixes.
class CNewListCtrl5 : public CListBase {
  Q_OBJECT
 public:
  explicit CNewListCtrl5(QWidget* parent = nullptr, int controlId = 0);
  ListCellDelegate* Cells() const { return delegate_; }

 private:
  ListCellDelegate* delegate_;
};

// Owner-data list with cell colour tags.
class CNewListCtrl6 : public CListBase {
  Q_OBJECT
 public:
  explicit CNewListCtrl6(QWidget* parent = nullptr, int controlId = 0);
  ListCellDelegate* Cells() const { return delegate_; }

 private:
  ListCellDelegate* delegate_;
};

// List whose rows hold several lines per cell (trips, suggestions, destinations).
class CMultiListCtrl : public CListBase {
  Q_OBJECT
 public:
  explicit CMultiListCtrl(QWidget* parent = nullptr, int controlId = 0, int linesPerRow = 2);
  toolkit::Colorref accent;
};

}  // namespace odolux::ui
