#include "ledger/ui/FahrtShowDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ApplicationContext.h"
#include "common/Amount.h"
#include "common/KmFormat.h"
#include "common/LiteralMarkup.h"
#include "ledger/TripShowText.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/CodeBuiltControls.h"
#include "toolkit/ui/ListControls.h"

namespace odolux::ui {

FahrtShowDlg::FahrtShowDlg(ApplicationContext& ctx, std::uint32_t tripId, QWidget* parent)
    : CNewDialog(kTemplateId, parent) {
  setModal(true);
  SetTextSource(&ctx.shell.localization);
  InitDialog();
  setWindowTitle(Tr("Fahrt anzeigen"));
  CFahrt trip(ctx.files.LogbookFile);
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

  const TripEntry& entry = ctx.document.ledger.EntryOfId(tripId);
  const std::vector<int> costs = CostEntriesOfTrip(ctx.document.receipts, entry);
  if (costs.empty()) {
    auto* none = new CHtmlTextCtrl(this);
    none->SetText("<h1><gray>" + Tr("Keine Ereignisse vorhanden"));
    layout->addWidget(none);
  } else {
    auto* list = new CMultiListCtrl(this, kCostEntries, 2);
    list->setObjectName(QString::number(kCostEntries));
    list->SetColumns({{Tr("Info"), 300}, {QString(), 120, Qt::AlignRight}});
    for (int i : costs) {
      const CEreignisItem& r = ctx.document.receipts.Items()[static_cast<std::size_t>(i)];
      list->AddRow({Q("<b>" + LiteralMarkup(ctx.document.groups.Get(r.groupId).name) + "\n" +
                      AmountText(r.amountGross, f.decimalSeparator, f.currency)),
                    Q("\n" + OdometerText(r.odometer, f.decimalSeparator, ctx.shell.localization))},
                   ctx.document.groups.Get(r.groupId).symbol, static_cast<qint64>(r.id));
    }
    list->setMinimumHeight(140);
    layout->addWidget(list, 1);
  }

  auto* buttons = new QHBoxLayout;
  auto* edit = new QPushButton(Tr("Bearbeiten"), this);
  edit->setObjectName(QString::number(kEdit));
  edit->setEnabled(!trip.struck);
  auto* close = new QPushButton(Tr("Schliessen"), this);
  close->setObjectName("2");
  close->setDefault(true);
  buttons->addStretch(1);
  buttons->addWidget(edit);
  buttons->addWidget(close);
  layout->addLayout(buttons);
  connect(edit, &QPushButton::clicked, this, [this] { done(kEditRequested); });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  resize(640, sizeHint().height());
}

}  // namespace odolux::ui
