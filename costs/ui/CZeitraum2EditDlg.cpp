#include "costs/ui/CZeitraum2EditDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/DateFormat.h"
#include "common/DateRules.h"
#include "toolkit/ui/CHtmlTextCtrl.h"

namespace odolux::ui {

namespace {

// A double click on "Alles anzeigen" chooses everything and closes the dialog with OK.
class DoubleClickRadio : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;
  std::function<void()> onDoubleClick;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && onDoubleClick) onDoubleClick();
  }
};

}  // namespace

CZeitraum2EditDlg::CZeitraum2EditDlg(const CZeitraum& period, int dateFormat, const Date& today,
                                     QWidget* parent)
    : QDialog(parent), period_(period), dateFormat_(dateFormat), today_(today) {
  setObjectName(QString::number(kTemplateId));
  setWindowTitle(QStringLiteral("Zeitraum wählen"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 16, 20, 14);
  layout->setSpacing(10);
  auto* heading = new CHtmlTextCtrl(this);
  heading->SetText(QStringLiteral("<h1><blue>Zeitraum wählen"));
  layout->addWidget(heading);
  auto* note = new CHtmlTextCtrl(this);
  note->SetText(QStringLiteral("Bitte wählen Sie den gewünschten Zeitraum"));
  layout->addWidget(note);

  auto* allRadio = new DoubleClickRadio(QStringLiteral("Alles anzeigen"), this);
  all_ = allRadio;
  all_->setObjectName("1069");
  all_->setToolTip(QStringLiteral("Alle vorhandenen Fahrten und Ereignisse anzeigen"));
  QFont bold = all_->font();
  bold.setBold(true);
  all_->setFont(bold);
  range_ = new QRadioButton(QStringLiteral("nur den gewählten Zeitraum anzeigen"), this);
  range_->setObjectName("1070");
  range_->setFont(bold);
  layout->addWidget(all_);
  layout->addWidget(range_);

  auto* form = new QFormLayout;
  form->setContentsMargins(24, 0, 0, 0);
  start_ = new QLineEdit(this);
  start_->setObjectName("1071");
  end_ = new QLineEdit(this);
  end_->setObjectName("1072");
  form->addRow(QStringLiteral("Von:"), start_);
  form->addRow(QStringLiteral("Bis:"), end_);
  layout->addLayout(form);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
  layout->addWidget(buttons);

  connect(all_, &QRadioButton::clicked, this, [this] {
    period_.all = true;
    ShowState();
  });
  connect(range_, &QRadioButton::clicked, this, [this] {
    period_.all = false;
    ShowState();
  });
  allRadio->onDoubleClick = [this] {
    period_.all = true;
    accept();
  };
  connect(start_, &QLineEdit::editingFinished, this, [this] { ReadDate(start_, period_.start); });
  connect(end_, &QLineEdit::editingFinished, this, [this] { ReadDate(end_, period_.end); });
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    ReadDate(start_, period_.start);
    ReadDate(end_, period_.end);
    accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  start_->setText(QString::fromStdString(FormatDate(period_.start, dateFormat_)));
  end_->setText(QString::fromStdString(FormatDate(period_.end, dateFormat_)));
  ShowState();
}

void CZeitraum2EditDlg::ReadDate(QLineEdit* edit, Date& date) {
  // A text that cannot be read leaves the date as it was shown.
  Date read = ParseUserDate(edit->text().toStdString(), dateFormat_, today_);
  if (!read.IsEmpty()) date = read;
  edit->setText(QString::fromStdString(FormatDate(date, dateFormat_)));
}

void CZeitraum2EditDlg::ShowState() {
  all_->setChecked(period_.all);
  range_->setChecked(!period_.all);
  start_->setEnabled(!period_.all);
  end_->setEnabled(!period_.all);
}

bool CZeitraum2EditDlg::Choose(CZeitraum& period, int dateFormat, const Date& today,
                               QWidget* parent) {
  CZeitraum2EditDlg dialog(period, dateFormat, today, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  period = dialog.Period();
  return true;
}

}  // namespace odolux::ui
