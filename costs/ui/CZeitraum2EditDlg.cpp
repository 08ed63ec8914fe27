/*
 * Runs a modal dialog that edits a copy of a CZeitraum. Two check boxes act as radio buttons for
 * "all" or a date range, and two date fields, each with a calendar button, hold start and end.
 * m_period is the single state: SetAll and ShowDates push it into the controls, while ReadDate and
 * the calendar pull values back into it. Choose runs the dialog and writes Period() back to the
 * caller's period only on OK.
 */
#include "costs/ui/CZeitraum2EditDlg.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/DateFormat.h"
#include "common/DateRules.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/CUniKalenderDlg.h"
#include "toolkit/ui/CodeBuiltControls.h"

namespace odolux::ui {
namespace {
// Object names for the two calendar buttons, alongside the ControlId values of the other controls.
constexpr int kCalendarFrom = 32811;
constexpr int kCalendarUntil = 32812;
}  // namespace

CZeitraum2EditDlg::CZeitraum2EditDlg(const CZeitraum& period, int dateFormat, const Date& today,
                                     QWidget* parent)
    : CNewDialog(kTemplateId, parent), m_period(period), m_dateFormat(dateFormat), m_today(today) {
  setModal(true);
  InitDialog();
  setWindowTitle(Tr("Zeitraum wählen"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 16, 20, 16);
  auto* heading = new CHtmlTextCtrl(this);
  heading->SetText("<h1><blue>" + Tr("Zeitraum wählen"));
  auto* subtitle = new CHtmlTextCtrl(this);
  subtitle->SetText(Tr("Bitte wählen Sie den gewünschten Zeitraum"));
  layout->addWidget(heading);
  layout->addWidget(subtitle);

  m_all = new QCheckBox(Tr("Alles anzeigen"), this);
  m_all->setObjectName(QString::number(kAll));
  m_all->setToolTip(Tr("Alle vorhandenen Fahrten und Ereignisse anzeigen"));
  m_range = new QCheckBox(Tr("nur den gewählten Zeitraum anzeigen"), this);
  m_range->setObjectName(QString::number(kRange));
  layout->addWidget(m_all);
  layout->addWidget(m_range);

  auto* grid = new QGridLayout;
  m_from = LineEdit(this, kFrom);
  m_until = LineEdit(this, kUntil);
  auto* fromButton = new QPushButton(QString::fromUtf8("…"), this);
  fromButton->setObjectName(QString::number(kCalendarFrom));
  auto* untilButton = new QPushButton(QString::fromUtf8("…"), this);
  untilButton->setObjectName(QString::number(kCalendarUntil));
  fromButton->setFixedWidth(32);
  untilButton->setFixedWidth(32);
  grid->addWidget(new QLabel(Tr("Von:"), this), 0, 0);
  grid->addWidget(m_from, 0, 1);
  grid->addWidget(fromButton, 0, 2);
  grid->addWidget(new QLabel(Tr("Bis:"), this), 1, 0);
  grid->addWidget(m_until, 1, 1);
  grid->addWidget(untilButton, 1, 2);
  layout->addLayout(grid);

  AddOkCancelRow(this, layout);

  // The two boxes work as a pair of radio buttons.
  connect(m_all, &QCheckBox::clicked, this, [this] { SetAll(true); });
  connect(m_range, &QCheckBox::clicked, this, [this] { SetAll(false); });
  // Parses the field and then redraws both fields from m_period, so unreadable text snaps back to
  // the previous date and readable text shows in the set date format.
  connect(m_from, &QLineEdit::editingFinished, this, [this] {
    ReadDate(m_from, m_period.start);
    ShowDates();
  });
  connect(m_until, &QLineEdit::editingFinished, this, [this] {
    ReadDate(m_until, m_period.end);
    ShowDates();
  });
  // Works on a copy so a cancelled calendar leaves the date alone; a picked date switches to range
  // mode, which also redraws the fields.
  auto pick = [this](Date& date) {
    Date picked = date;
    if (!CUniKalenderDlg::Pick(picked, this)) return;
    date = picked;
    SetAll(false);
  };
  connect(fromButton, &QPushButton::clicked, this, [this, pick] { pick(m_period.start); });
  connect(untilButton, &QPushButton::clicked, this, [this, pick] { pick(m_period.end); });
  // The initial mode comes from the given period; SetAll also fills both date fields.
  SetAll(m_period.all);
  m_all->installEventFilter(this);
}

bool CZeitraum2EditDlg::eventFilter(QObject* watched, QEvent* event) {
  // A double click on "Alles anzeigen" selects everything and accepts; returning true keeps the
  // event from the box.
  if (watched == m_all && event->type() == QEvent::MouseButtonDblClick) {
    SetAll(true);
    accept();
    return true;
  }
  return CNewDialog::eventFilter(watched, event);
}

// The only place that switches mode; the dates stay in m_period while the fields are disabled, so
// switching back restores them.
void CZeitraum2EditDlg::SetAll(bool all) {
  m_period.all = all;
  m_all->setChecked(all);
  m_range->setChecked(!all);
  m_from->setEnabled(!all);
  m_until->setEnabled(!all);
  ShowDates();
}

void CZeitraum2EditDlg::ReadDate(QLineEdit* edit, Date& date) {
  const Date read = ParseUserDate(edit->text().trimmed().toStdString(), m_dateFormat, m_today);
  // An empty parse result means unreadable text, which leaves the date unchanged; `today` is
  // passed along to ParseUserDate.
  if (!read.IsEmpty()) date = read;
}

void CZeitraum2EditDlg::ShowDates() {
  m_from->setText(QString::fromStdString(FormatDate(m_period.start, m_dateFormat)));
  m_until->setText(QString::fromStdString(FormatDate(m_period.end, m_dateFormat)));
}

CZeitraum CZeitraum2EditDlg::Period() {
  // In "all" mode the fields are not read; otherwise they are read again so the text in them
  // counts even if no editingFinished has taken it over.
  if (!m_period.all) {
    ReadDate(m_from, m_period.start);
    ReadDate(m_until, m_period.end);
  }
  return m_period;
}

bool CZeitraum2EditDlg::Choose(CZeitraum& period, int dateFormat, const Date& today,
                               QWidget* parent) {
  CZeitraum2EditDlg dialog(period, dateFormat, today, parent);
  // On cancel the caller's period is left untouched.
  if (dialog.exec() != QDialog::Accepted) return false;
  period = dialog.Period();
  return true;
}

}  // namespace odolux::ui
