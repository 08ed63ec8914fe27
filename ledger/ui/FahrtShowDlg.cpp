/*
 * Shows one trip read by id from the logbook file: five text blocks built from it, the cost
 * entries linked to it and the change-journal rows that name it. Each list is swapped for a gray
 * note when empty. "Bearbeiten" closes the dialog with kEditRequested, and "Hinzufügen" runs the
 * caller's callback and refreshes the cost list when an entry was stored.
 */
#include "ledger/ui/FahrtShowDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ApplicationContext.h"
#include "common/Amount.h"
#include "common/KmFormat.h"
#include "common/LiteralMarkup.h"
#include "ledger/JournalListing.h"
#include "ledger/JournalTexts.h"
#include "ledger/TripShowText.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/CodeBuiltControls.h"
#include "toolkit/ui/ListControls.h"

namespace odolux::ui {

FahrtShowDlg::FahrtShowDlg(ApplicationContext& ctx, std::uint32_t tripId,
                           std::function<bool()> addCostEntry, QWidget* parent)
    : CNewDialog(kTemplateId, parent), m_ctx(ctx), m_tripId(tripId) {
  setModal(true);
  SetTextSource(&ctx.shell.localization);
  InitDialog();
  setWindowTitle(Tr("Fahrt anzeigen"));
  CFahrt trip(ctx.files.LogbookFile);
  // A failed read only clears m_valid; the dialog is still built in full from trip as it stands.
  m_valid = trip.ReadById(tripId);
  const LogbookFormats& f = ctx.document.Formats();
  const TripShowBlocks blocks =
      BuildTripShowBlocks(trip, ctx.shell.localization,
                          TripShowFormats{f.decimalSeparator, ctx.shell.localization.DateFormat(),
                                          ctx.shell.localization.Language()});

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 16, 20, 16);
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(24);
  grid->setVerticalSpacing(16);
  // Each block is a text control named by its id in a two-column grid: date and purpose on top,
  // then start and distance, then the destination alone.
  auto block = [this, grid](int id, const std::string& text, int row, int column) {
    auto* label = new CHtmlTextCtrl(this, id);
    label->setObjectName(QString::number(id));
    label->SetText(Q(text));
    grid->addWidget(label, row, column);
  };
  block(kDateBlock, blocks.date, 0, 0);
  block(kPurposeBlock, blocks.purpose, 0, 1);
  block(kStartBlock, blocks.start, 1, 0);
  block(kDistanceBlock, blocks.distance, 1, 1);
  block(kDestinationBlock, blocks.destination, 2, 0);
  layout->addLayout(grid);

  m_none = new CHtmlTextCtrl(this);
  // The note and the list take turns, and ShowCostEntries shows exactly one of them.
  m_none->SetText("<h1><gray>" + Tr("Keine Ereignisse vorhanden"));
  layout->addWidget(m_none);
  m_costs = new CMultiListCtrl(this, kCostEntries, 2);
  m_costs->setObjectName(QString::number(kCostEntries));
  m_costs->SetColumns({{Tr("Info"), 300}, {QString(), 120, Qt::AlignRight}});
  m_costs->setMinimumHeight(140);
  layout->addWidget(m_costs, 1);
  ShowCostEntries();

  auto* changesHeading = new CHtmlTextCtrl(this);
  changesHeading->SetText("<h1>" + Tr("Änderungen"));
  layout->addWidget(changesHeading);
  m_noChanges = new CHtmlTextCtrl(this);
  m_noChanges->SetText("<gray>" + Tr("Keine Änderungen protokolliert"));
  layout->addWidget(m_noChanges);
  m_changes = new CMultiListCtrl(this, kChanges, 2);
  m_changes->setObjectName(QString::number(kChanges));
  m_changes->SetColumns({{Tr("Zeit"), 220}, {Tr("Änderung"), 300}});
  m_changes->setMinimumHeight(120);
  layout->addWidget(m_changes, 1);
  ShowChanges();

  auto* buttons = new QHBoxLayout;
  auto* edit = new QPushButton(Tr("Bearbeiten"), this);
  edit->setObjectName(QString::number(kEdit));
  // A struck trip can be neither edited nor given cost entries.
  edit->setEnabled(!trip.struck);
  auto* close = new QPushButton(Tr("Schliessen"), this);
  close->setObjectName("2");
  close->setDefault(true);
  auto* add = new QPushButton(Tr("Hinzufügen"), this);
  add->setObjectName(QString::number(kAdd));
  add->setVisible(static_cast<bool>(addCostEntry));
  add->setEnabled(!trip.struck);
  buttons->addWidget(add);
  buttons->addStretch(1);
  buttons->addWidget(edit);
  buttons->addWidget(close);
  layout->addLayout(buttons);
  // done() with kEditRequested makes exec() return 3, which the caller can tell apart from a plain
  // close.
  connect(edit, &QPushButton::clicked, this, [this] { done(kEditRequested); });
  connect(add, &QPushButton::clicked, this, [this, addCostEntry] {
    // A callback returning false changes nothing; true marks the dialog and refreshes the cost
    // list.
    if (!addCostEntry()) return;
    m_added = true;
    ShowCostEntries();
  });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  resize(640, sizeHint().height());
}

void FahrtShowDlg::ShowChanges() {
  JournalFilter filter;
  filter.tripId = m_tripId;
  // Only journal rows with this trip's id are kept.
  const std::vector<JournalRow> rows =
      JournalRows(ChangeJournal(m_ctx.files.LogbookFile).ReadAll(), filter);
  m_changes->Model().Clear();
  for (const JournalRow& row : rows) {
    // The time is cut to 16 characters, so a 19-character stamp loses its last 3, and the 11th
    // character becomes a space.
    std::string when = row.time.substr(0, 16);
    if (when.size() > 10) when[10] = ' ';
    // Each journal text is wrapped in LiteralMarkup while the <b> tag and the \n that splits a
    // cell into two lines stay outside; -1 goes as the symbol and the entry id as the row's
    // number.
    m_changes->AddRow({Q("<b>" + LiteralMarkup(when) + "\n" +
                         LiteralMarkup(row.user + " (" + row.computer + "), " +
                                       JournalActionText(row.action, m_ctx.shell.localization))),
                       Q(LiteralMarkup(row.field) + "\n" + LiteralMarkup(row.oldValue) + " → " +
                         LiteralMarkup(row.newValue))},
                      -1, static_cast<qint64>(row.entryId));
  }
  m_noChanges->setVisible(rows.empty());
  m_changes->setVisible(!rows.empty());
}

void FahrtShowDlg::ShowCostEntries() {
  const LogbookFormats& f = m_ctx.document.Formats();
  const TripEntry& entry = m_ctx.document.ledger.EntryOfId(m_tripId);
  // CostEntriesOfTrip returns indexes into receipts.Items(), which is how each row finds its
  // receipt.
  const std::vector<int> costs = CostEntriesOfTrip(m_ctx.document.receipts, entry);
  m_costs->Model().Clear();
  for (int i : costs) {
    const CEreignisItem& r = m_ctx.document.receipts.Items()[static_cast<std::size_t>(i)];
    const CGruppenItem& group = m_ctx.document.groups.Get(r.groupId);
    // The second cell starts with a line break so the odometer sits on the same line as the
    // amount.
    m_costs->AddRow(
        {Q("<b>" + LiteralMarkup(group.name) + "\n" +
           AmountText(r.amountGross, f.decimalSeparator, f.currency)),
         Q("\n" + OdometerText(r.odometer, f.decimalSeparator, m_ctx.shell.localization))},
        group.symbol, static_cast<qint64>(r.id));
  }
  m_none->setVisible(costs.empty());
  m_costs->setVisible(!costs.empty());
}

}  // namespace odolux::ui
