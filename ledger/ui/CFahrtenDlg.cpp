#include "ledger/ui/CFahrtenDlg.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QVBoxLayout>
#include <algorithm>

#include "app/ApplicationContext.h"
#include "common/CommandIds.h"
#include "common/TextFormat.h"
#include "common/Zeitraum.h"
#include "costs/ui/CZeitraum2EditDlg.h"
#include "data/OptionTable.h"
#include "ledger/TripListMessages.h"
#include "ledger/ui/FahrtShowDlg.h"
#include "output/LogbookReport.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/ListControls.h"

namespace odolux::ui {
namespace {

constexpr int kTextLogbook = 246;  // "Fahrtenbuch"
// The column widths are relative units: the visible columns share the list's width, with at
// least this many pixels per unit.
constexpr int kMinColumnUnit = 9;

// The trip selected when the view was last closed, for the next time it is shown.
std::uint32_t g_rememberedTrip = 0;

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

}  // namespace

const std::vector<TripViewToggle>& TripViewToggles() {
  static const std::vector<TripViewToggle> toggles = {
      {32856, OptionKey::kShowDayNumbers},   {32858, OptionKey::kShowTripType},
      {32887, OptionKey::kShowLocation},     {32854, OptionKey::kShowDriver},
      {32889, OptionKey::kShowRoutePurpose}, {32891, OptionKey::kShowNote},
      {32901, OptionKey::kShowEntryDate},    {32922, OptionKey::kShowReceipts},
      {32893, OptionKey::kShowOdometer},     {32819, OptionKey::kShowStruck},
      {32928, OptionKey::kShowPieChart}};
  return toggles;
}

CFahrtenDlg::CFahrtenDlg(ApplicationContext& ctx, QWidget* parent)
    : MainView(0, parent),
      m_ctx(ctx),
      m_model(ctx.document.ledger, ctx.document.drivers, ctx.document.receipts, ctx.document.groups,
              ctx.shell.localization) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(28, 20, 28, 16);
  layout->setSpacing(8);

  auto* top = new QHBoxLayout;
  auto* titles = new QVBoxLayout;
  m_vehicle = new CHtmlTextCtrl(this);
  m_period = new CHtmlTextCtrl(this);
  m_periodMenu = new QMenu(this);
  titles->addWidget(m_vehicle);
  titles->addWidget(m_period);
  titles->addStretch(1);
  top->addLayout(titles, 1);
  m_summary = new CNewListCtrl5(this, 1066);
  m_summary->setFixedHeight(128);
  m_summary->setMaximumWidth(380);
  m_summary->setMinimumWidth(200);
  m_summary->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_summary->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  top->addWidget(m_summary);
  layout->addLayout(top);

  m_list = new CMultiListCtrl(this, 1023, 2);
  m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  layout->addWidget(m_list, 1);
  m_status = new CHtmlTextCtrl(this);
  layout->addWidget(m_status);

  const LogbookFormats& f = ctx.document.Formats();
  m_model.SetFormats(TripListFormats{f.decimalSeparator, ctx.shell.localization.DateFormat(),
                                     ctx.shell.localization.Language(), f.currency});
  m_model.SetSettings(TripListSettings::FromOptions(ctx.options, false));

  connect(m_period, &CHtmlTextCtrl::command, this, [this](int) {
    const Date today = m_ctx.shell.clock.Today();
    const auto entries = CZeitraum::MenuEntries(today, m_ctx.shell.localization);
    m_periodMenu->clear();
    for (const PeriodMenuEntry& e : entries) {
      if (e.type == PeriodMenuEntry::Type::Separator) {
        m_periodMenu->addSeparator();
        continue;
      }
      QAction* a = m_periodMenu->addAction(Q(e.label));
      connect(a, &QAction::triggered, this, [this, e] {
        if (e.type == PeriodMenuEntry::Type::Dialog) {
          HandleCommand(trip_command::kChoosePeriod);
        } else if (m_ctx.shell.tripPeriod.ApplyMenuEntry(e)) {
          ReloadList(FirstSelectedTrip());
        }
      });
    }
    m_periodMenu->popup(m_period->LinkMenuPoint());
  });
  connect(m_list, &CListBase::rowActivated, this,
          [this](int) { HandleCommand(trip_command::kShowTrip); });
  connect(m_list, &CListBase::keyCommand, this, [this](int key) {
    if (key == Qt::Key_Delete) HandleCommand(trip_command::kDeleteTrips);
    if (key == Qt::Key_Insert) HandleCommand(trip_command::kInsertTrip);
    if (key == Qt::Key_Plus) HandleCommand(trip_command::kNewTrip);
  });
  m_list->SetContextMenuCallback([this](const QPoint& global, int) {
    QMenu menu(this);
    const std::pair<int, const char*> entries[] = {
        {trip_command::kNewTrip, "&Neue Fahrt eintragen"},
        {trip_command::kShowTrip, "Fahrt anzeigen"},
        {trip_command::kEditTrip, "Fahrt &bearbeiten"},
        {trip_command::kDeleteTrips, "Fahrten &löschen"},
        {trip_command::kInsertTrip, "Fahrt &einfügen"},
        {command::kPrint, "&Drucken"}};
    const bool selected = !SelectedTrips().empty();
    for (const auto& [id, text] : entries) {
      QAction* a = menu.addAction(QString::fromUtf8(text));
      a->setEnabled(id == trip_command::kNewTrip || id == command::kPrint || selected);
      connect(a, &QAction::triggered, this, [this, id] { HandleCommand(id); });
    }
    menu.exec(global);
  });

  RebuildColumns();
  ReloadList(g_rememberedTrip);
  connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { UpdateStatus(); });
}

CFahrtenDlg::~CFahrtenDlg() {
  g_rememberedTrip = FirstSelectedTrip();
}

void CFahrtenDlg::RebuildColumns() {
  QList<ListColumn> columns;
  int units = 0;
  for (int c : m_model.VisibleColumns()) units += ColumnInfo(c).defaultWidth;
  const int unit = std::max(kMinColumnUnit, (width() - 100) / std::max(units, 1));
  for (int c : m_model.VisibleColumns()) {
    const TripListColumnInfo& info = ColumnInfo(c);
    columns.append({Q(m_model.Header(c)), info.defaultWidth * unit,
                    info.rightAligned ? Qt::AlignRight : Qt::AlignLeft});
  }
  m_list->SetColumns(columns);
  m_summary->SetColumns(
      {{Q(m_ctx.shell.localization.Text(msg::kTextFirstSummaryColumn)), 130},
       {Q(m_ctx.shell.localization.Text(msg::kTextFirstSummaryColumn + 1)), 75, Qt::AlignRight},
       {Q(m_ctx.shell.localization.Text(msg::kTextFirstSummaryColumn + 2)), 105, Qt::AlignRight}});
}

void CFahrtenDlg::RebuildHeader() {
  m_vehicle->SetText(Q(FormatText("<h1><b>%s %s", {m_ctx.options.GetText(OptionKey::kMake),
                                                   m_ctx.options.GetText(OptionKey::kPlate)})));
  m_period->SetText(
      Q(FormatText("<h1>%s  <link>%s</link>",
                   {m_ctx.shell.localization.Text(kTextLogbook),
                    m_ctx.shell.tripPeriod.Text(m_ctx.shell.localization,
                                                m_ctx.shell.localization.DateFormat())})));
  m_period->setMinimumWidth(m_period->MeasureWidth() + 8);
  m_vehicle->setMinimumWidth(m_vehicle->MeasureWidth() + 8);
}

void CFahrtenDlg::resizeEvent(QResizeEvent* event) {
  MainView::resizeEvent(event);
  RebuildColumns();
}

void CFahrtenDlg::ReloadList(std::uint32_t selectTrip) {
  m_model.Reload(m_ctx.shell.tripPeriod);
  const std::vector<int> visible = m_model.VisibleColumns();
  CListModel::OwnerData owner;
  owner.cell = [this, visible](int row, int column) {
    if (column < 0 || column >= static_cast<int>(visible.size())) return QString();
    return Q(m_model.Cell(row, visible[static_cast<std::size_t>(column)]));
  };
  owner.image = [this](int row) { return m_model.RowSymbol(row); };
  owner.data = [this](int row) { return static_cast<qint64>(m_model.TripIdAt(row)); };
  m_list->Model().SetOwnerData(m_model.RowCount(), owner);
  const int row = m_model.RowOfTrip(selectTrip);
  if (row >= 0) m_list->SelectRow(row);

  RebuildHeader();
  m_summary->Model().Clear();
  for (const auto& cells : m_model.SummaryRows()) {
    m_summary->AddRow({Q(cells[0]), Q(cells[1]), Q(cells[2])});
  }
  UpdateStatus();
}

void CFahrtenDlg::UpdateStatus() {
  std::vector<int> rows;
  for (int r : m_list->SelectedRows()) rows.push_back(r);
  m_status->SetText(Q(m_model.StatusText(rows)));
}

std::vector<std::uint32_t> CFahrtenDlg::SelectedTrips() const {
  std::vector<std::uint32_t> ids;
  for (int r : m_list->SelectedRows()) {
    ids.push_back(static_cast<std::uint32_t>(m_list->Model().ItemData(r)));
  }
  return ids;
}

std::vector<std::uint32_t> CFahrtenDlg::ListedTrips() const {
  std::vector<std::uint32_t> ids;
  ids.reserve(static_cast<std::size_t>(m_list->Model().rowCount()));
  for (int r = 0; r < m_list->Model().rowCount(); ++r) {
    ids.push_back(static_cast<std::uint32_t>(m_list->Model().ItemData(r)));
  }
  return ids;
}

std::uint32_t CFahrtenDlg::FirstSelectedTrip() const {
  const auto ids = SelectedTrips();
  return ids.empty() ? 0 : ids.front();
}

void CFahrtenDlg::Apply(const TripCommandResult& result) {
  if (result.changed || result.reloadList) {
    ReloadList(result.selectId ? result.selectId : FirstSelectedTrip());
  }
}

bool CFahrtenDlg::HandleCommand(int commandId) {
  for (const TripViewToggle& t : TripViewToggles()) {
    if (t.commandId != commandId) continue;
    // The current state comes from the settings, which know each option's default.
    const std::vector<int> before = m_model.VisibleColumns();
    const TripListSettings& s = m_model.Settings();
    bool on = false;
    switch (t.optionKey) {
      case OptionKey::kShowOdometer:
        on = s.startAndEndOdometer;
        break;
      case OptionKey::kShowStruck:
        on = s.showStruck;
        break;
      case OptionKey::kShowPieChart:
        on = s.pieChart;
        break;
      case OptionKey::kShowDayNumbers:
        on = s.column[kColumnNumber];
        break;
      case OptionKey::kShowTripType:
        on = s.column[kColumnType];
        break;
      case OptionKey::kShowLocation:
        on = s.column[kColumnStart];
        break;
      case OptionKey::kShowDriver:
        on = s.column[kColumnDriver];
        break;
      case OptionKey::kShowRoutePurpose:
        on = s.column[kColumnRouteAndPurpose];
        break;
      case OptionKey::kShowNote:
        on = s.column[kColumnNote];
        break;
      case OptionKey::kShowEntryDate:
        on = s.column[kColumnEntryDate];
        break;
      case OptionKey::kShowReceipts:
        on = s.column[kColumnCostEntries];
        break;
      default:
        break;
    }
    m_ctx.options.SetNumber(t.optionKey, on ? 0 : 1);
    m_model.SetSettings(TripListSettings::FromOptions(m_ctx.options, false));
    RebuildColumns();
    ReloadList(FirstSelectedTrip());
    return true;
  }
  switch (commandId) {
    case trip_command::kNewTrip:
      Apply(m_ctx.Trips().NewTrips());
      return true;
    case trip_command::kEditTrip:
      if (std::uint32_t id = FirstSelectedTrip()) Apply(m_ctx.Trips().EditTrip(id));
      return true;
    case trip_command::kDeleteTrips:
      Apply(m_ctx.Trips().DeleteTrips(ListedTrips(), SelectedTrips()));
      return true;
    case trip_command::kInsertTrip:
      if (std::uint32_t id = FirstSelectedTrip()) Apply(m_ctx.Trips().InsertTrip(id));
      return true;
    case trip_command::kShowTrip:
      if (std::uint32_t id = FirstSelectedTrip()) {
        if (!m_ctx.Trips().ConsistencyCheck()) return true;
        int result = QDialog::Rejected;
        {
          FahrtShowDlg dialog(m_ctx, id, this);
          if (!dialog.Valid()) return true;
          result = dialog.exec();
        }
        if (result == FahrtShowDlg::kEditRequested) HandleCommand(trip_command::kEditTrip);
      }
      return true;
    case command::kPrint:
      LayOutLogbookReport(m_ctx, m_ctx.shell.tripPeriod, m_model.VisibleColumns());
      m_ctx.printView.StartPrintout(false);
      emit showPrintView();
      return true;
    case trip_command::kChoosePeriod:
      if (CZeitraum2EditDlg::Choose(m_ctx.shell.tripPeriod, m_ctx.shell.localization.DateFormat(),
                                    m_ctx.shell.clock.Today(), this)) {
        ReloadList(FirstSelectedTrip());
      }
      return true;
    default:
      return false;
  }
}

}  // namespace odolux::ui
