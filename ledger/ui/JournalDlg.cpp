/*
 * Lists the change journal for the given period, read once from the logbook file when the dialog
 * is built and refiltered whenever the trip checkbox toggles. Each row shows the time and who made
 * the change, the record kind and id with the action, and the field with its old and new value.
 */
#include "ledger/ui/JournalDlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ApplicationContext.h"
#include "common/LiteralMarkup.h"
#include "ledger/JournalListing.h"
#include "ledger/JournalTexts.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/CodeBuiltControls.h"
#include "toolkit/ui/ListControls.h"

namespace odolux::ui {

JournalDlg::JournalDlg(ApplicationContext& ctx, const CZeitraum& period, std::uint32_t tripId,
                       QWidget* parent)
    : CNewDialog(kTemplateId, parent),
      m_texts(ctx.shell.localization),
      m_entries(ChangeJournal(ctx.files.LogbookFile).ReadAll()),
      m_period(period),
      m_tripId(tripId) {
  setModal(true);
  SetTextSource(&ctx.shell.localization);
  InitDialog();
  setWindowTitle(Tr("Änderungen anzeigen"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 16, 20, 16);
  m_onlyTrip = new QCheckBox(Tr("Nur die gewählte Fahrt"), this);
  m_onlyTrip->setObjectName(QString::number(kOnlyTrip));
  // Without a selected trip the box stays unchecked and disabled, so Fill always passes trip id 0.
  m_onlyTrip->setEnabled(tripId != 0);
  layout->addWidget(m_onlyTrip, 0, Qt::AlignLeft);
  m_none = new CHtmlTextCtrl(this, kNone);
  m_none->setObjectName(QString::number(kNone));
  m_none->SetText("<gray>" + Tr("Keine Änderungen im Zeitraum"));
  layout->addWidget(m_none);
  m_list = new CMultiListCtrl(this, kChanges, 3);
  m_list->setObjectName(QString::number(kChanges));
  m_list->SetColumns({{Tr("Zeit"), 200}, {Tr("Datensatz"), 160}, {Tr("Änderung"), 320}});
  m_list->setMinimumHeight(300);
  layout->addWidget(m_list, 1);
  auto* buttons = new QHBoxLayout;
  auto* close = new QPushButton(Tr("Schliessen"), this);
  close->setObjectName("2");
  close->setDefault(true);
  buttons->addStretch(1);
  buttons->addWidget(close);
  layout->addLayout(buttons);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_onlyTrip, &QCheckBox::toggled, this, [this] { Fill(); });
  Fill();
  resize(760, 480);
}

void JournalDlg::Fill() {
  JournalFilter filter;
  filter.period = m_period;
  // Trip id 0 sets no trip limit; only a checked box passes the selected trip.
  filter.tripId = m_onlyTrip->isChecked() ? m_tripId : 0;
  const std::vector<JournalRow> rows = JournalRows(m_entries, filter);
  m_list->Model().Clear();
  for (const JournalRow& row : rows) {
    // The time keeps its first 16 characters, with the 11th replaced by a space.
    std::string when = row.time.substr(0, 16);
    if (when.size() > 10) when[10] = ' ';
    // Rows without a kind get an empty record cell instead of a kind text and a bare id.
    const std::string record =
        row.kind.empty() ? std::string()
                         : JournalKindText(row.kind, m_texts) + " " + std::to_string(row.recordId);
    m_list->AddRow(
        {Q("<b>" + LiteralMarkup(when) + "\n" +
           LiteralMarkup(row.user + " (" + row.computer + ")")),
         Q(LiteralMarkup(record) + "\n" + LiteralMarkup(JournalActionText(row.action, m_texts))),
         Q(LiteralMarkup(row.field) + "\n" + LiteralMarkup(row.oldValue) + " → " +
           LiteralMarkup(row.newValue))},
        -1, static_cast<qint64>(row.entryId));
  }
  // Only one of the note and the list is visible, so an empty period shows the note.
  m_none->setVisible(rows.empty());
  m_list->setVisible(!rows.empty());
}

}  // namespace odolux::ui
