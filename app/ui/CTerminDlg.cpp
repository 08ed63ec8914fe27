/*
 * Provides two reminder dialogs. CTerminDlg creates a reminder (id 0) or edits one, turning its
 * fields into texts with ReminderTextsOf and back with ReadReminderTexts, both using the format
 * from ReminderTextFormatOf. CErledigtDlg marks a reminder done, prefilled with today's date and
 * the given odometer, and keeps the id that MarkReminderDone returns. Both dialogs write to the
 * logbook file only from accept, after validation. When writing fails they show
 * kReminderNotWritten and stay open.
 */
#include "app/ui/CTerminDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ApplicationContext.h"
#include "app/ReminderAnnouncement.h"
#include "app/ui/DialogFrame.h"
#include "common/DateFormat.h"
#include "common/Messages.h"
#include "costs/ReminderMessages.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/CodeBuiltControls.h"

namespace odolux::ui {
namespace {

// OK is wired to QDialog::accept, which dispatches to the overridden accept of the actual dialog,
// so validation always runs first.
void AddOkCancel(QDialog* dialog, DialogFrame& frame) {
  QPushButton* ok = AddDialogButton(frame, Tr("OK"), true);
  ok->setObjectName(QString::number(kReminderOk));
  QPushButton* cancel = AddDialogButton(frame, Tr("Abbrechen"));
  cancel->setObjectName(QString::number(kReminderCancel));
  QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

QLineEdit* TextField(QWidget* parent, int id, const std::string& value) {
  // LineEdit gives the edit the id used by Field and findChild to locate it later.
  QLineEdit* edit = LineEdit(parent, id);
  edit->setText(Q(value));
  edit->setMinimumWidth(200);
  return edit;
}

}  // namespace

CTerminDlg::CTerminDlg(ApplicationContext& ctx, std::uint32_t id, const ReminderFields& fields,
                       QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_id(id), m_fields(fields), m_format(ReminderTextFormatOf(ctx)) {
  setWindowTitle(Tr("Termin"));
  DialogFrame frame = MakeDialogFrame(this);
  auto* outer = new QVBoxLayout(frame.panel);
  outer->setContentsMargins(22, 18, 22, 18);
  auto* heading = new CHtmlTextCtrl(this, 1001);
  // Id 0 marks a new reminder, which changes only the heading here. accept uses the same test to
  // add instead of update.
  heading->SetText("<h1><blue>" + (id == 0 ? Tr("Neuer Termin") : Tr("Termin bearbeiten")));
  outer->addWidget(heading);

  const ReminderTexts t = ReminderTextsOf(fields, m_format.decimal, m_format.dateFormat);
  auto* form = new QFormLayout();
  m_kind = new QComboBox(this);
  m_kind->setObjectName(QString::number(ReminderField::kKind));
  // One entry for each kind, in order, so the combo index equals the kind number that is stored.
  for (int k = 0; k < kReminderKindCount; ++k) {
    m_kind->addItem(Q(ReminderKindName(k, ctx.shell.localization)));
  }
  m_kind->setCurrentIndex(t.kind);
  form->addRow(Tr("Art:"), m_kind);
  form->addRow(Tr("Bezeichnung:"), TextField(this, ReminderField::kText, t.text));
  form->addRow(Tr("Fällig am:"), TextField(this, ReminderField::kDate, t.date));
  form->addRow(Tr("Fällig bei km:"), TextField(this, ReminderField::kKm, t.km));
  form->addRow(Tr("Wiederholen alle Monate:"),
               TextField(this, ReminderField::kEveryMonths, t.everyMonths));
  form->addRow(Tr("Wiederholen alle km:"), TextField(this, ReminderField::kEveryKm, t.everyKm));
  form->addRow(Tr("Notiz:"), TextField(this, ReminderField::kNote, t.note));
  outer->addLayout(form);
  AddOkCancel(this, frame);
}

QLineEdit* CTerminDlg::Field(int id) const {
  return findChild<QLineEdit*>(QString::number(id));
}

void CTerminDlg::accept() {
  ReminderTexts t;
  auto text = [&](int id) { return Field(id)->text().toStdString(); };
  t.kind = m_kind->currentIndex();
  t.text = text(ReminderField::kText);
  t.date = text(ReminderField::kDate);
  t.km = text(ReminderField::kKm);
  t.everyMonths = text(ReminderField::kEveryMonths);
  t.everyKm = text(ReminderField::kEveryKm);
  t.note = text(ReminderField::kNote);
  // The read works on a copy, so a rejected field or a failed write leaves m_fields unchanged.
  ReminderFields fields = m_fields;
  // ReadReminderTexts yields the id of the first field it rejects, or 0.
  const int wrong = ReadReminderTexts(t, m_format.decimal, m_format.dateFormat,
                                      m_ctx.shell.clock.Today(), m_ctx.Messages(), fields);
  if (wrong != 0) {
    if (QLineEdit* f = Field(wrong)) {
      f->setFocus();
      f->selectAll();
    }
    return;
  }
  CVarBase& file = m_ctx.files.LogbookFile;
  bool written = true;
  if (m_id == 0) {
    // AddReminder returns the new reminder's id; a result of 0 counts as a failed write.
    m_id = AddReminder(file, fields);
    written = m_id != 0;
  } else if (!(fields == m_fields)) {
    written = UpdateReminder(file, m_id, fields);
  }
  if (!written) {
    m_ctx.Messages().Show(msg::kReminderNotWritten, MessageStyle::kWarning);
    return;
  }
  // m_fields is updated only after a successful write.
  m_fields = fields;
  QDialog::accept();
}

CErledigtDlg::CErledigtDlg(ApplicationContext& ctx, std::uint32_t id, int odometer, QWidget* parent)
    : QDialog(parent),
      m_ctx(ctx),
      m_id(id),
      m_odometer(odometer),
      m_format(ReminderTextFormatOf(ctx)) {
  setWindowTitle(Tr("Erledigt"));
  DialogFrame frame = MakeDialogFrame(this);
  auto* outer = new QVBoxLayout(frame.panel);
  outer->setContentsMargins(22, 18, 22, 18);
  auto* heading = new CHtmlTextCtrl(this, 1001);
  heading->SetText("<h1><blue>" + Tr("Termin erledigt"));
  outer->addWidget(heading);
  auto* form = new QFormLayout();
  // The done date starts as today and the kilometres as the given odometer reading, both in the
  // dialog's text format.
  form->addRow(Tr("Erledigt am:"),
               TextField(this, ReminderField::kDoneDate,
                         FormatDate(ctx.shell.clock.Today(), m_format.dateFormat)));
  form->addRow(Tr("Bei km:"),
               TextField(this, ReminderField::kDoneKm, WholeKmText(odometer, m_format.decimal)));
  outer->addLayout(form);
  AddOkCancel(this, frame);
}

void CErledigtDlg::accept() {
  auto text = [&](int id) {
    return findChild<QLineEdit*>(QString::number(id))->text().toStdString();
  };
  Date doneDate;
  int doneOdometer = 0;
  // The given odometer reading is passed to ReadDoneTexts as well. It yields the id of the
  // rejected field, or 0, and fills doneDate and doneOdometer.
  const int wrong = ReadDoneTexts(text(ReminderField::kDoneDate), text(ReminderField::kDoneKm),
                                  m_format.decimal, m_format.dateFormat, m_ctx.shell.clock.Today(),
                                  m_odometer, m_ctx.Messages(), doneDate, doneOdometer);
  if (wrong != 0) {
    if (auto* f = findChild<QLineEdit*>(QString::number(wrong))) {
      f->setFocus();
      f->selectAll();
    }
    return;
  }
  // The reminder is marked done only after both texts have been read successfully.
  const DoneResult done = MarkReminderDone(m_ctx.files.LogbookFile, m_id, doneDate, doneOdometer);
  if (!done.ok) {
    m_ctx.Messages().Show(msg::kReminderNotWritten, MessageStyle::kWarning);
    return;
  }
  // done.nextId is kept only after a successful write.
  m_nextId = done.nextId;
  QDialog::accept();
}

}  // namespace odolux::ui
