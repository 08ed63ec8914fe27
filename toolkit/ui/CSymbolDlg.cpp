#include "toolkit/ui/CSymbolDlg.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

#include "toolkit/UiAppearance.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/ImageStrip.h"
#include "toolkit/ui/ToolkitControls.h"

namespace odolux::ui {

CSymbolDlg::CSymbolDlg(QWidget* parent, int current) : CNewDialog(0, parent), chosen_(current) {
  setWindowTitle(Tr("Symbol wählen"));
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(14, 12, 14, 12);
  auto* head = new CHtmlTextCtrl(this);
  head->SetText("<h1>" + Tr("Symbol wählen") + "</h1><br><gray>" +
                Tr("Ein Klick wählt das Symbol."));
  head->setFixedHeight(44);
  v->addWidget(head);
  list_ = new QListWidget(this);
  list_->setViewMode(QListView::IconMode);
  list_->setIconSize(QSize(32, 32));
  list_->setGridSize(QSize(48, 48));
  list_->setMovement(QListView::Static);
  list_->setResizeMode(QListView::Adjust);
  list_->setFrameShape(QFrame::NoFrame);
  list_->setStyleSheet(
      "QListWidget::item:selected { background: #cde4f7; border-radius: 4px; }"
      "QListWidget::item:hover { background: #eef5fc; border-radius: 4px; }");
  ImageStrip strip =
      ImageStrip::Load(toolkit::UiAppearance::Current().ImageSlot(toolkit::kImageSymbols32), 32);
  for (int i = 0; i < strip.Count(); ++i) {
    auto* item = new QListWidgetItem(QIcon(strip.Image(i)), QString());
    item->setData(Qt::UserRole, i);
    item->setToolTip(QString::number(i));
    list_->addItem(item);
  }
  if (current >= 0 && current < list_->count()) list_->setCurrentRow(current);
  v->addWidget(list_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* ok = new CNewButtonCtrl2(Tr("OK"), this);
  ok->setDefault(true);
  auto* cancel = new CNewButtonCtrl2(Tr("Abbrechen"), this);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  v->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, [this] {
    chosen_ = list_->currentItem() ? list_->currentItem()->data(Qt::UserRole).toInt() : -1;
    accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    chosen_ = item->data(Qt::UserRole).toInt();
    accept();
  });
  resize(520, 420);
}

}  // namespace odolux::ui
