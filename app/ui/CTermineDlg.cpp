/*
 * Builds the reminders dialog and keeps its list in step with the logbook. Reload fetches the open
 * reminders into m_rows and gives each list row its index there as user data, which Current and
 * Select read back. Every action button works on Current's reminder and runs a child dialog or the
 * delete call. When the action succeeds it calls Reload, so the rows are rebuilt rather than
 * patched. UpdateButtons runs after each reload and each change of the current row, so "Erledigt"
 * and delete stay off for an offer or when no row is chosen.
 */
#include "app/ui/CTermineDlg.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/ApplicationContext.h"
#include "app/ReminderAnnouncement.h"
#include "app/ui/CTerminDlg.h"
#include "app/ui/DialogFrame.h"
#include "common/Messages.h"
#include "costs/ReminderMessages.h"
#include "toolkit/UiAppearance.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/CodeBuiltControls.h"

namespace odolux::ui {
namespace {

// The Colorref holds red in its low byte, green in the next and blue in the third: 0x2040C0
// becomes QColor(0xC0, 0x40, 0x20).
QColor RedOfPalette() {
  const toolkit::Colorref c = toolkit::UiAppearance::Current().Palette(toolkit::kPaletteRed);
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

}  // namespace

CTermineDlg::CTermineDlg(ApplicationContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx) {
  setWindowTitle(Tr("Termine"));
  DialogFrame frame = MakeDialogFrame(this);
  auto* outer = new QVBoxLayout(frame.panel);
  outer->setContentsMargins(22, 18, 22, 18);
  auto* heading = new CHtmlTextCtrl(this, 1001);
  heading->SetText("<h1><blue>" + Tr("Termine des Fahrzeugs"));
  outer->addWidget(heading);
  m_list = new QTreeWidget(this);
  m_list->setObjectName(QString::number(kRemindersList));
  m_list->setRootIsDecorated(false);
  m_list->setUniformRowHeights(true);
  m_list->setHeaderLabels({Tr("Termin"), Tr("Fällig"), Tr("Notiz")});
  m_list->setMinimumSize(640, 260);
  outer->addWidget(m_list);

  // Each action button takes its id as object name, so that UpdateButtons can find it again with
  // findChild.
  auto button = [&](int id, const char* caption, void (CTermineDlg::*slot)()) {
    QPushButton* b = AddDialogButton(frame, Tr(caption));
    b->setObjectName(QString::number(id));
    connect(b, &QPushButton::clicked, this, slot);
    return b;
  };
  button(kReminderNew, "Neu...", &CTermineDlg::NewReminder);
  button(kReminderEdit, "Bearbeiten...", &CTermineDlg::EditReminder);
  button(kReminderDone, "Erledigt...", &CTermineDlg::MarkDone);
  button(kReminderDelete, "Löschen", &CTermineDlg::DeleteReminder);
  // Close accepts the dialog; each action has already written its change through its own dialog or
  // the delete call.
  QPushButton* close = AddDialogButton(frame, Tr("Schließen"), true);
  close->setObjectName(QString::number(kRemindersClose));
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  // The lambda drops the signal's item arguments; UpdateButtons reads the current row itself
  // through Current.
  connect(m_list, &QTreeWidget::currentItemChanged, this, [this] { UpdateButtons(); });
  connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { EditReminder(); });
  Reload();
}

void CTermineDlg::Reload() {
  // Read afresh on every call; m_odometer keeps the reading that MarkDone later hands to the
  // "Erledigt" dialog.
  const LogbookReminders all = OpenLogbookReminders(m_ctx);
  m_rows = all.open;
  m_odometer = all.odometer;
  const TextSource& texts = m_ctx.shell.localization;
  const ReminderTextFormat format = ReminderTextFormatOf(m_ctx);
  m_list->clear();
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    const DueReminder& r = m_rows[i];
    auto* item = new QTreeWidgetItem({Q(ReminderTitle(r.fields, texts)),
                                      Q(ReminderDueText(r, texts, format)), Q(r.fields.note)});
    // Column 0's user data holds the row's index in m_rows; Current and Select map an item back
    // through it.
    item->setData(0, Qt::UserRole, static_cast<int>(i));
    // Each cell's tooltip repeats its text, because FitColumns may cut a long title or note.
    for (int c = 0; c < 3; ++c) item->setToolTip(c, item->text(c));
    if (r.overdue) {
      for (int c = 0; c < 3; ++c) item->setForeground(c, RedOfPalette());
    }
    m_list->addTopLevelItem(item);
  }
  // Setting the first row current fires currentItemChanged and so UpdateButtons; the explicit call
  // below also covers an empty list.
  if (m_list->topLevelItemCount() > 0) m_list->setCurrentItem(m_list->topLevelItem(0));
  FitColumns();
  UpdateButtons();
}

void CTermineDlg::FitColumns() {
  // The "Fällig" column as wide as its longest line, so that the predicted date at the end of a
  // km reminder's line is seen; a long title or note is cut at a third of the list's width on a
  // small screen (its tooltip holds it whole). The list grows with the columns up to the
  // screen's width and scrolls beyond that.
  const QScreen* screen = this->screen();
  // Without a screen, 1000 pixels is assumed as the widest the list may get.
  const int widest = screen ? screen->availableGeometry().width() - 100 : 1000;
  constexpr int kDueColumn = 1;
  // The sum starts with both frame edges plus 24 pixels of margin, then adds each column's final
  // size.
  int width = 2 * m_list->frameWidth() + 24;
  for (int c = 0; c < m_list->columnCount(); ++c) {
    m_list->resizeColumnToContents(c);
    // Every column is at least 120 wide. Title and note are capped at the larger of 240 and a
    // third of widest: on a 1380-pixel screen widest is 1280 and the cap is 426.
    int size = std::max(m_list->header()->sectionSize(c), 120);
    if (c != kDueColumn) size = std::min(size, std::max(240, widest / 3));
    m_list->header()->resizeSection(c, size);
    width += size;
  }
  // When widest is below 640, the inner max keeps the upper bound at 640, so clamp always gets a
  // valid range.
  m_list->setMinimumWidth(std::clamp(width, 640, std::max(640, widest)));
}

void CTermineDlg::Select(const DueReminder& reminder) {
  for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    const DueReminder& r = m_rows[static_cast<std::size_t>(item->data(0, Qt::UserRole).toInt())];
    // Id and receipt id are compared together, so rows that share an id are told apart by their
    // receipt.
    if (r.id == reminder.id && r.fields.receiptId == reminder.fields.receiptId) {
      m_list->setCurrentItem(item);
      return;
    }
  }
}

const DueReminder* CTermineDlg::Current() const {
  const QTreeWidgetItem* item = m_list->currentItem();
  if (!item) return nullptr;
  const int index = item->data(0, Qt::UserRole).toInt();
  // An index outside m_rows yields null, just like no current item.
  if (index < 0 || index >= static_cast<int>(m_rows.size())) return nullptr;
  return &m_rows[static_cast<std::size_t>(index)];
}

void CTermineDlg::UpdateButtons() {
  const DueReminder* r = Current();
  auto enable = [this](int id, bool on) {
    if (auto* b = findChild<QPushButton*>(QString::number(id))) b->setEnabled(on);
  };
  enable(kReminderEdit, r != nullptr);
  // An offer becomes a reminder through "Bearbeiten"; only a stored one is done or deleted.
  enable(kReminderDone, r && !r->IsOffer());
  enable(kReminderDelete, r && !r->IsOffer());
}

void CTermineDlg::NewReminder() {
  // Id 0 with empty fields opens the dialog for a new reminder.
  CTerminDlg dialog(m_ctx, 0, ReminderFields{}, this);
  if (dialog.exec() == QDialog::Accepted) Reload();
}

void CTermineDlg::EditReminder() {
  const DueReminder* r = Current();
  if (!r) return;
  // r is used only before exec; after Accepted, Reload replaces m_rows, which r points into.
  CTerminDlg dialog(m_ctx, r->id, r->fields, this);
  if (dialog.exec() == QDialog::Accepted) Reload();
}

void CTermineDlg::MarkDone() {
  const DueReminder* r = Current();
  // The guard repeats the button rule, since this public slot can be called while an offer is
  // current.
  if (!r || r->IsOffer()) return;
  // The dialog is seeded with the odometer reading from the last Reload.
  CErledigtDlg dialog(m_ctx, r->id, m_odometer, this);
  if (dialog.exec() == QDialog::Accepted) Reload();
}

void CTermineDlg::DeleteReminder() {
  const DueReminder* r = Current();
  if (!r || r->IsOffer()) return;
  const std::string title = ReminderTitle(r->fields, m_ctx.shell.localization);
  if (m_ctx.Messages().Show(msg::kAskDeleteReminder, MessageStyle::kConfirmCancelDefault,
                            {title}) != IDOK) {
    return;
  }
  // A failed delete is reported, and the list is reloaded in either case, so it shows what the
  // file holds.
  if (!odolux::DeleteReminder(m_ctx.files.LogbookFile, r->id)) {
    m_ctx.Messages().Show(msg::kReminderNotWritten, MessageStyle::kWarning);
  }
  Reload();
}

}  // namespace odolux::ui
