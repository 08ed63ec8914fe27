/*
 * The trip list view: a heading with the vehicle and a period link with step arrows, a summary
 * list beside a pie chart of kilometres by trip type, the trip list and a status line with a
 * drafts button. The list reads its cells from the trip list model on demand, with each row's data
 * holding its trip id. Commands from the context menu, the drop-downs, keys and buttons end in
 * HandleCommand, which sends them to the trip commands and passes each result to Apply. Apply
 * either redraws one row or calls ReloadList, which reloads the model for the shell's period and
 * then rebuilds the heading, summary, status and drafts button. Column widths are kept as relative
 * units in m_units and written back on destruction only after the user resized a column.
 */
#include "ledger/ui/CFahrtenDlg.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/ApplicationContext.h"
#include "common/CommandIds.h"
#include "common/LiteralMarkup.h"
#include "common/TextFormat.h"
#include "common/Zeitraum.h"
#include "costs/TripStatistics.h"
#include "costs/ui/CZeitraum2EditDlg.h"
#include "data/OptionTable.h"
#include "ledger/ImportMessages.h"
#include "ledger/TripListMessages.h"
#include "ledger/ui/DraftDialogs.h"
#include "ledger/ui/FahrtShowDlg.h"
#include "ledger/ui/JournalDlg.h"
#include "ledger/ui/YearCloseCommands.h"
#include "output/LogbookReport.h"
#include "output/TripExportCommands.h"
#include "toolkit/ListCellMarkup.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/ChartControls.h"
#include "toolkit/ui/CodeBuiltControls.h"
#include "toolkit/ui/ListControls.h"

namespace odolux::ui {
namespace {

// Text id looked up through the localization for the heading before the period link in
// RebuildHeader.
constexpr int kTextLogbook = 246;  // "Fahrtenbuch"
// The column widths are relative units: the visible columns share the list's width, with at
// least this many pixels per unit.
constexpr int kMinColumnUnit = 9;

// A column is never narrower than its header and the texts of the first rows need, up to this
// width: dates, kilometres and places stay whole where the list can scroll sideways; longer
// free texts (route, notes) end in "…".
constexpr int kMaxMeasuredColumnWidth = 240;
// Only the first 200 rows and the selected rows are measured in RebuildColumns, so a longer text
// further down is cut rather than widening its column.
constexpr int kMeasuredRows = 200;

// Slot passed to ReadListWidths and WriteListWidths for this list's stored units.
constexpr int kTripListWidths = 0;  // "ListWidth0"
// Side of the square pie chart in pixels; the chart has a fixed size.
constexpr int kPieSize = 112;
// Narrower views leave the summary too little room beside the pie chart: the chart is left out.
constexpr int kMinWidthForPie = 600;
// Below this width the vehicle and the period wrap onto more lines.
constexpr int kMinTitleWidth = 150;

// The trip selected when the view was last closed, for the next time it is shown.
std::uint32_t g_rememberedTrip = 0;

// The entries of the context menu and of the "Bearbeiten" drop-down; 0 is a separator.
struct MenuEntry {
  // The menu loops check this before reading text, so separators can carry a null text.
  int commandId;
  const char* text;
};
// Shared by the list's context menu, which adds a "Drucken" entry at its end, and the "Bearbeiten"
// drop-down; each entry is enabled by SelectionCommandEnabled.
constexpr MenuEntry kTripMenu[] = {{trip_command::kNewTrip, "&Neue Fahrt eintragen"},
                                   {trip_command::kShowTrip, "Fahrt anzeigen"},
                                   {trip_command::kEditTrip, "Fahrt &bearbeiten"},
                                   {trip_command::kDeleteTrips, "Fahrten &löschen"},
                                   {trip_command::kInsertTrip, "Fahrt &einfügen"},
                                   {trip_command::kAddCostEntry, "Ereignis hinzufügen"},
                                   {0, nullptr},
                                   {trip_command::kImportTrips, "Fahrten importieren…"}};
// The "Ansicht" drop-down: the view toggles with their menu texts, then the period.
constexpr MenuEntry kViewMenu[] = {{trip_command::kShowDayNumbers, "&Nummerierung"},
                                   {trip_command::kShowTripType, "Fahrt-&Typ"},
                                   {trip_command::kShowLocation, "St&andort"},
                                   {trip_command::kShowDriver, "&Fahrer"},
                                   {trip_command::kShowRoutePurpose, "&Route && Anlass"},
                                   {trip_command::kShowNote, "N&otiz"},
                                   {trip_command::kShowEntryDate, "Eingabedatum"},
                                   {trip_command::kShowReceipts, "Ereignisse"},
                                   {0, nullptr},
                                   {trip_command::kShowOdometer, "Anfang- und En&d-Tachostand"},
                                   {trip_command::kShowStruck, "&Gestrichene Fahrten anzeigen"},
                                   {trip_command::kShowPieChart, "Kreisdiagramm"},
                                   {0, nullptr},
                                   {trip_command::kShowChanges, "Änderungen anzeigen"},
                                   {trip_command::kChoosePeriod, "&Zeitraum wählen"}};
// The "Ausgabe" drop-down.
constexpr MenuEntry kOutputMenu[] = {{trip_command::kPrint, "&Drucken"},
                                     {0, nullptr},
                                     {command::kTripCsvExport, "CSV-Export"},
                                     {command::kTripGdpduExport, "GDPdU-Export"}};
// Added to "Ausgabe" in the tax-office mode.
constexpr MenuEntry kYearCloseMenu[] = {{0, nullptr},
                                        {year_command::kCloseYear, "Jahr abschließen…"},
                                        {year_command::kReopenYear, "Jahr wieder öffnen…"},
                                        {year_command::kAuditorPackage, "Prüferpaket erstellen…"}};

// Whether a toggle is on in the current settings.
bool ToggleState(const TripListSettings& s, int optionKey) {
  // Option keys not listed here read as off: their menu entry shows unchecked and HandleCommand
  // would then write 1 for them.
  switch (optionKey) {
    case OptionKey::kShowOdometer:
      return s.startAndEndOdometer;
    case OptionKey::kShowStruck:
      return s.showStruck;
    case OptionKey::kShowPieChart:
      return s.pieChart;
    case OptionKey::kShowDayNumbers:
      return s.column[kColumnNumber];
    case OptionKey::kShowTripType:
      return s.column[kColumnType];
    case OptionKey::kShowLocation:
      return s.column[kColumnStart];
    case OptionKey::kShowDriver:
      return s.column[kColumnDriver];
    case OptionKey::kShowRoutePurpose:
      return s.column[kColumnRouteAndPurpose];
    case OptionKey::kShowNote:
      return s.column[kColumnNote];
    case OptionKey::kShowEntryDate:
      return s.column[kColumnEntryDate];
    case OptionKey::kShowReceipts:
      return s.column[kColumnCostEntries];
    default:
      return false;
  }
}

// The width a list column needs for its header and its texts (the first column also holds the
// row's symbol), at most `limit`.
int NeededWidth(CListBase& list, int column, const QList<int>& rows, int limit) {
  // Cells can hold bold lines (SplitRowLines reports a bold flag per line), so both fonts are
  // measured.
  QFont boldFont = list.font();
  boldFont.setBold(true);
  const QFontMetrics plain(list.font()), bold(boldFont);
  const QFontMetrics header(list.horizontalHeader()->font());
  // The caption plus 16 pixels of padding is the starting need; QList::value yields an empty
  // caption for a column index out of range.
  int need = header.horizontalAdvance(list.Model().Columns().value(column).caption) + 16;
  for (int row : rows) {
    for (const toolkit::RowLine& line :
         toolkit::SplitRowLines(list.Model().Cell(row, column).toStdString())) {
      const QString text = QString::fromStdString(line.text);
      need = std::max(need, (line.bold ? bold : plain).horizontalAdvance(text) + 12);
      // Stops scanning as soon as the limit is reached, since the result cannot grow past it.
      if (need >= limit) return limit;
    }
  }
  // The symbol's width is added after the texts. Example: header 40 px gives 56, a 80 px line
  // gives 92, a 16 px symbol gives 116, below a limit of 240.
  if (column == 0) need += list.Images().Image(0).width() + 8;
  return std::min(need, limit);
}

// Settings are derived from the options, with the default for day numbering depending on the
// regional locale id; called again after every toggle.
TripListSettings SettingsOf(ApplicationContext& ctx) {
  return TripListSettings::FromOptions(ctx.options, NumbersTripsByDefault(ctx.shell.regional.lcid));
}

}  // namespace

// Empty unless set elsewhere: then "Ereignis hinzufügen" stays disabled and ShowTrip passes an
// empty add callback to the trip dialog.
std::function<bool(ApplicationContext&, std::uint32_t, QWidget*)> CFahrtenDlg::addCostEntryToTrip;
// When set, replaces the file dialog in ImportTrips; an empty path returned cancels the import.
std::function<std::string(QWidget*)> CFahrtenDlg::chooseImportFile;

// Built once on first call. Pairs each view toggle's command with its option key; FillDropDown
// uses it for check marks and HandleCommand to flip the option.
const std::vector<TripViewToggle>& TripViewToggles() {
  static const std::vector<TripViewToggle> toggles = {
      {trip_command::kShowDayNumbers, OptionKey::kShowDayNumbers},
      {trip_command::kShowTripType, OptionKey::kShowTripType},
      {trip_command::kShowLocation, OptionKey::kShowLocation},
      {trip_command::kShowDriver, OptionKey::kShowDriver},
      {trip_command::kShowRoutePurpose, OptionKey::kShowRoutePurpose},
      {trip_command::kShowNote, OptionKey::kShowNote},
      {trip_command::kShowEntryDate, OptionKey::kShowEntryDate},
      {trip_command::kShowReceipts, OptionKey::kShowReceipts},
      {trip_command::kShowOdometer, OptionKey::kShowOdometer},
      {trip_command::kShowStruck, OptionKey::kShowStruck},
      {trip_command::kShowPieChart, OptionKey::kShowPieChart}};
  return toggles;
}

// Order matters: the model gets its formats and settings and m_units is read before
// RebuildColumns, which indexes m_units by column; ReloadList then selects the trip remembered
// from the last view if it is still listed.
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
  m_vehicle = new CHtmlTextCtrl(this, 1001);
  m_period = new CHtmlTextCtrl(this, 1062);
  // Both titles are filtered so eventFilter can fit their minimum height to their wrapped text on
  // every resize.
  m_vehicle->installEventFilter(this);
  m_period->installEventFilter(this);
  m_periodMenu = new QMenu(this);
  titles->addWidget(m_vehicle);
  auto* periodRow = new QHBoxLayout;
  periodRow->setSpacing(4);
  periodRow->addWidget(m_period);
  m_stepBack = new QToolButton(this);
  m_stepBack->setArrowType(Qt::LeftArrow);
  m_stepBack->setObjectName("periodBack");
  m_stepBack->setAutoRaise(true);
  m_stepForward = new QToolButton(this);
  m_stepForward->setArrowType(Qt::RightArrow);
  m_stepForward->setObjectName("periodForward");
  m_stepForward->setAutoRaise(true);
  periodRow->addWidget(m_stepBack);
  periodRow->addWidget(m_stepForward);
  periodRow->addStretch(1);
  titles->addLayout(periodRow);
  titles->addStretch(1);
  top->addLayout(titles, 1);
  // Fixed in height with scroll bars off; the width bounds set here are widened by
  // SizeSummaryColumns when its texts need more, which runs on each of its resizes through
  // eventFilter.
  m_summary = new CNewListCtrl5(this, 1066);
  m_summary->setFixedHeight(128);
  m_summary->setMaximumWidth(460);
  m_summary->installEventFilter(this);
  m_summary->setMinimumWidth(170);
  m_summary->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_summary->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  top->addWidget(m_summary);
  auto* pie = new Stat::StatCtrl(this);
  pie->setObjectName("1172");
  pie->setFixedSize(kPieSize, kPieSize);
  m_pie = pie;
  top->addWidget(m_pie);
  layout->addLayout(top);

  m_list = new CMultiListCtrl(this, 1023, 2);
  // Extended selection lets delete and the status text work on several trips at once.
  m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  layout->addWidget(m_list, 1);
  m_status = new CHtmlTextCtrl(this);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(m_status, 1);
  m_drafts = new QToolButton(this);
  m_drafts->setObjectName(QString::number(trip_command::kShowDrafts));
  bottom->addWidget(m_drafts);
  layout->addLayout(bottom);
  // The drafts button goes through HandleCommand like any menu command.
  connect(m_drafts, &QToolButton::clicked, this,
          [this] { HandleCommand(trip_command::kShowDrafts); });

  const LogbookFormats& f = ctx.document.Formats();
  m_model.SetFormats(TripListFormats{f.decimalSeparator, ctx.shell.localization.DateFormat(),
                                     ctx.shell.localization.Language(), f.currency});
  m_model.SetSettings(SettingsOf(ctx));
  // Stored relative units, one per column constant; RebuildColumns turns them into pixels.
  m_units = TripListColumnWidths(ctx.shell.settings.ReadListWidths(kTripListWidths));

  // The period menu is built anew on each click from today's date, so its entries follow the
  // current day.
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
      // The entry is captured by value: the vector it comes from is local to the outer lambda and
      // gone when the action fires. The list is reloaded only when ApplyMenuEntry returns true.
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
  // Delete, Insert and Plus map to delete, insert and new trip; other keys do nothing here.
  connect(m_list, &CListBase::keyCommand, this, [this](int key) {
    if (key == Qt::Key_Delete) HandleCommand(trip_command::kDeleteTrips);
    if (key == Qt::Key_Insert) HandleCommand(trip_command::kInsertTrip);
    if (key == Qt::Key_Plus) HandleCommand(trip_command::kNewTrip);
  });
  // Context menu entries emit command rather than calling HandleCommand, so the command reaches
  // the view through its owner like the drop-down entries.
  m_list->SetContextMenuCallback([this](const QPoint& global, int) {
    QMenu menu(this);
    for (const MenuEntry& e : kTripMenu) {
      if (e.commandId == 0) {
        menu.addSeparator();
        continue;
      }
      QAction* a = menu.addAction(QString::fromUtf8(e.text));
      a->setEnabled(SelectionCommandEnabled(e.commandId));
      connect(a, &QAction::triggered, this, [this, id = e.commandId] { emit command(id); });
    }
    QAction* print = menu.addAction(QString::fromUtf8("&Drucken"));
    connect(print, &QAction::triggered, this, [this] { emit command(trip_command::kPrint); });
    menu.exec(global);
  });
  connect(m_stepBack, &QToolButton::clicked, this, [this] { StepPeriod(false); });
  connect(m_stepForward, &QToolButton::clicked, this, [this] { StepPeriod(true); });
  // Every header resize is reported; ColumnResized ignores those caused while columns are being
  // rebuilt.
  connect(m_list->horizontalHeader(), &QHeaderView::sectionResized, this,
          [this](int section, int, int newSize) { ColumnResized(section, newSize); });

  RebuildColumns();
  ReloadList(g_rememberedTrip);
  // Connected after the first ReloadList, which updates the status itself.
  connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { UpdateStatus(); });
}

CFahrtenDlg::~CFahrtenDlg() {
  // Kept in a global so the next view opened selects the same trip; 0 when nothing is selected.
  g_rememberedTrip = FirstSelectedTrip();
  // Widths are written only after a user resize changed a stored unit.
  if (m_widthsChanged) {
    m_ctx.shell.settings.WriteListWidths(kTripListWidths,
                                         std::vector<int>(m_units.begin(), m_units.end()));
  }
}

QWidget* CFahrtenDlg::PieChart() const {
  return m_pie;
}

// Pixels per unit are (width − 100) / sum of visible units, at least 9. Example: width 1000 and 60
// units give 15 px, so an 8-unit column is 120 px; width 400 gives 5, raised to 9.
void CFahrtenDlg::RebuildColumns() {
  QList<ListColumn> columns;
  int units = 0;
  const std::vector<int> visible = m_model.VisibleColumns();
  for (int c : visible) units += m_units[static_cast<std::size_t>(c)];
  m_unitPixels = std::max(kMinColumnUnit, (width() - 100) / std::max(units, 1));
  for (int c : visible) {
    const TripListColumnInfo& info = ColumnInfo(c);
    columns.append({Q(m_model.Header(c)), m_units[static_cast<std::size_t>(c)] * m_unitPixels,
                    info.rightAligned ? Qt::AlignRight : Qt::AlignLeft});
  }
  // While set, ColumnResized ignores the widths set by SetColumns and setColumnWidth, so they are
  // not stored as user choices.
  m_buildingColumns = true;
  m_list->SetColumns(columns);
  QList<int> measured = m_list->SelectedRows();
  // Selected rows come first and may repeat among the first rows; a repeat only measures a row
  // twice.
  for (int r = 0; r < std::min(m_list->Model().rowCount(), kMeasuredRows); ++r) measured.append(r);
  for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
    const int need = NeededWidth(*m_list, i, measured, kMaxMeasuredColumnWidth);
    // Columns are only widened to their measured need, never narrowed below their unit width.
    if (need > columns[i].width) m_list->setColumnWidth(i, need);
  }
  m_buildingColumns = false;
  // The fixed widths here are replaced right away by SizeSummaryColumns.
  m_summary->SetColumns(
      {{Q(m_ctx.shell.localization.Text(msg::kTextFirstSummaryColumn)), 130},
       {Q(m_ctx.shell.localization.Text(msg::kTextFirstSummaryColumn + 1)), 75, Qt::AlignRight},
       {Q(m_ctx.shell.localization.Text(msg::kTextFirstSummaryColumn + 2)), 105, Qt::AlignRight}});
  SizeSummaryColumns();
}

void CFahrtenDlg::ColumnResized(int section, int newSize) {
  if (m_buildingColumns) return;
  const std::vector<int> visible = m_model.VisibleColumns();
  // The last column stretches over what the others leave: its width is not the user's choice.
  if (section < 0 || section + 1 >= static_cast<int>(visible.size())) return;
  // Rounds to the nearest unit, at least 1. Example: 15 px units and a new width of 128 give (128
  // + 7) / 15 = 9 units.
  const int units = std::max(1, (newSize + m_unitPixels / 2) / std::max(m_unitPixels, 1));
  int& stored = m_units[static_cast<std::size_t>(visible[static_cast<std::size_t>(section)])];
  // An unchanged unit does not mark the widths as changed, so the destructor writes nothing for
  // it.
  if (stored == units) return;
  stored = units;
  m_widthsChanged = true;
}

void CFahrtenDlg::StepPeriod(bool forward) {
  // A period covering everything has no neighbour; RebuildHeader hides the arrows then.
  if (m_ctx.shell.tripPeriod.all) return;
  // The list reloads only when Step reports that the period moved.
  if (m_ctx.shell.tripPeriod.Step(forward)) ReloadList(FirstSelectedTrip());
}

void CFahrtenDlg::SizeSummaryColumns() {
  // The summary's columns share whatever width the heading leaves it, each at least as wide as
  // its texts; the summary asks the row for that much (the heading wraps instead).
  QList<int> rows;
  for (int r = 0; r < m_summary->Model().rowCount(); ++r) rows.append(r);
  int needs[3];
  int needed = 0;
  // Each column's need is capped at 400 px.
  for (int c = 0; c < 3; ++c) needed += needs[c] = NeededWidth(*m_summary, c, rows, 400);
  // The frame is the difference between the outer width and the contents width, added so the
  // contents can hold the needed widths.
  const int frame = m_summary->width() - m_summary->contentsRect().width();
  m_summary->setMinimumWidth(std::max(170, needed + frame));
  m_summary->setMaximumWidth(std::max(460, needed + frame));
  const int summaryWidth = m_summary->contentsRect().width();
  // At 60 px or less no widths are set.
  if (summaryWidth <= 60) return;
  // Shares of 40, 27 and the rest percent. Example: 300 px gives 120, 81 and 99.
  int widths[3] = {summaryWidth * 40 / 100, summaryWidth * 27 / 100,
                   summaryWidth - summaryWidth * 67 / 100};
  // When any share is below its need, every column takes its need and the first gets what is left:
  // needs 110, 90, 95 in 300 px give 115, 90, 95. When needs exceed the width, nothing is added
  // and the columns run past the edge, which cannot scroll.
  if (widths[0] < needs[0] || widths[1] < needs[1] || widths[2] < needs[2]) {
    for (int c = 0; c < 3; ++c) widths[c] = needs[c];
    widths[0] += std::max(0, summaryWidth - needed);
  }
  QHeaderView* summaryHeader = m_summary->horizontalHeader();
  for (int c = 0; c < 3; ++c) summaryHeader->resizeSection(c, widths[c]);
}

bool CFahrtenDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_summary && event->type() == QEvent::Resize) SizeSummaryColumns();
  // The vehicle and the period wrap when the summary needs the room: as tall as their text.
  if ((watched == m_vehicle || watched == m_period) && event->type() == QEvent::Resize) {
    auto* label = static_cast<CHtmlTextCtrl*>(watched);
    const int height = label->MeasureHeight(label->width());
    // Set only when it differs, so a resize that keeps the height does not set it again.
    if (label->minimumHeight() != height) label->setMinimumHeight(height);
  }
  // The event is passed on to the base class.
  return MainView::eventFilter(watched, event);
}

void CFahrtenDlg::RebuildHeader() {
  // Make and plate go through LiteralMarkup so their text is shown as written, not read as markup.
  m_vehicle->SetText(
      Q(FormatText("<h1><b>%s %s", {LiteralMarkup(m_ctx.options.GetText(OptionKey::kMake)),
                                    LiteralMarkup(m_ctx.options.GetText(OptionKey::kPlate))})));
  // The period is a link; clicking it raises the command that opens the period menu.
  m_period->SetText(
      Q(FormatText("<h1>%s  <link>%s</link>",
                   {m_ctx.shell.localization.Text(kTextLogbook),
                    m_ctx.shell.tripPeriod.Text(m_ctx.shell.localization,
                                                m_ctx.shell.localization.DateFormat())})));
  // Full width where there is room; narrower, the texts wrap (see eventFilter).
  for (CHtmlTextCtrl* label : {m_vehicle, m_period}) {
    // Natural width plus 8, at most 150: a 100 px title asks for 108, a 300 px title only 150 and
    // wraps when narrower.
    label->setMinimumWidth(std::min(label->MeasureWidth() + 8, kMinTitleWidth));
    label->setMinimumHeight(label->MeasureHeight(label->width()));
  }
  const bool stepping = !m_ctx.shell.tripPeriod.all;
  m_stepBack->setVisible(stepping);
  m_stepForward->setVisible(stepping);
}

// The summary rows come from the model; the pie has one slice per trip type, from the kilometres
// by type, with labels taken from the first cell of summary rows 0 to 2.
void CFahrtenDlg::RebuildSummary() {
  m_summary->Model().Clear();
  for (const auto& cells : m_model.SummaryRows()) {
    m_summary->AddRow({Q(cells[0]), Q(cells[1]), Q(cells[2])});
  }
  Stat::ChartArray slices;
  const auto rows = m_model.SummaryRows();
  for (int t = 0; t < 3; ++t) {
    slices.push_back({static_cast<double>(m_model.Summary().kmByType[t]), kTripTypeColours[t],
                      rows[static_cast<std::size_t>(t)][0]});
  }
  auto* pie = static_cast<Stat::StatCtrl*>(m_pie);
  pie->SetItems(slices);
  SizeSummaryColumns();
  // The pie shows only when the setting is on and the view is at least 600 px wide.
  m_pie->setVisible(m_model.Settings().pieChart && width() >= kMinWidthForPie);
}

void CFahrtenDlg::RedrawTrip(std::uint32_t id) {
  const int row = m_model.RowOfTrip(id);
  // A trip not in the list, for example outside the period, leads to a full reload that selects it
  // if it is listed.
  if (row < 0) {
    ReloadList(id);
    return;
  }
  // Totals are refreshed before the row is redrawn; the heading and drafts button stay as they
  // are.
  m_model.RefreshTotals(m_ctx.shell.tripPeriod);
  m_list->Model().RowChanged(row);
  RebuildSummary();
  UpdateStatus();
}

void CFahrtenDlg::resizeEvent(QResizeEvent* event) {
  MainView::resizeEvent(event);
  // Unit pixels and pie visibility depend on the width, so both are worked out again on each
  // resize.
  m_pie->setVisible(m_model.Settings().pieChart && width() >= kMinWidthForPie);
  RebuildColumns();
}

void CFahrtenDlg::ReloadList(std::uint32_t selectTrip) {
  m_model.Reload(m_ctx.shell.tripPeriod);
  const std::vector<int> visible = m_model.VisibleColumns();
  CListModel::OwnerData owner;
  // The visible columns are captured by value: cells follow the column set of this reload, and an
  // index outside it gives an empty text.
  owner.cell = [this, visible](int row, int column) {
    if (column < 0 || column >= static_cast<int>(visible.size())) return QString();
    return Q(m_model.Cell(row, visible[static_cast<std::size_t>(column)]));
  };
  owner.image = [this](int row) { return m_model.RowSymbol(row); };
  // Each row's data is its trip id, which SelectedTrips and ListedTrips read back.
  owner.data = [this](int row) { return static_cast<qint64>(m_model.TripIdAt(row)); };
  m_list->Model().SetOwnerData(m_model.RowCount(), owner);
  const int row = m_model.RowOfTrip(selectTrip);
  // Nothing is selected when the trip is not among the listed rows.
  if (row >= 0) m_list->SelectRow(row);

  RebuildHeader();
  RebuildSummary();
  UpdateStatus();
  UpdateDraftsButton();
}

void CFahrtenDlg::UpdateDraftsButton() {
  DraftList drafts;
  // The drafts are loaded from the logbook file on each call; the button is hidden when there are
  // none.
  drafts.Load(m_ctx.files.LogbookFile);
  m_drafts->setText(
      Q(FormatText(m_ctx.shell.localization.Text(msg::kTextDrafts), {drafts.Count()})));
  m_drafts->setVisible(drafts.Count() > 0);
}

void CFahrtenDlg::ImportTrips() {
  std::string path;
  if (chooseImportFile) {
    path = chooseImportFile(this);
  } else {
    path = S(
        QFileDialog::getOpenFileName(this, Q(m_ctx.shell.localization.Text(msg::kTextImportTrips)),
                                     QString(), Tr("Fahrten (*.csv *.gpx);;Alle Dateien (*)")));
  }
  // An empty path means the choice was cancelled.
  if (path.empty()) return;
  const TripCommandResult check = m_ctx.Trips().CheckConsistency();
  if (check.reloadList) ReloadList(FirstSelectedTrip());
  // The consistency check runs first and may reload the list; the import stops when it fails.
  if (!check.passed) return;
  CImportDlg dialog(m_ctx, path, this);
  if (!dialog.Valid() || dialog.exec() != QDialog::Accepted) return;
  const ImportResult& result = dialog.Result();
  // Selects the last imported trip, or keeps the current selection when none was added.
  ReloadList(result.tripIds.empty() ? FirstSelectedTrip() : result.tripIds.back());
}

void CFahrtenDlg::ShowTrip(std::uint32_t id) {
  // The check runs as a trip command: when it reloaded another program's changes, the list is
  // rebuilt around the same trip, and the trip shown is the one edited, whatever its row is now.
  const TripCommandResult check = m_ctx.Trips().CheckConsistency();
  if (check.reloadList) ReloadList(id);
  // Stops when the trip is no longer in the ledger.
  if (!check.passed || m_ctx.document.ledger.IndexOfId(id) < 0) return;
  int result = QDialog::Rejected;
  bool added = false;
  {
    std::function<bool()> add;
    if (addCostEntryToTrip) add = [this, id] { return addCostEntryToTrip(m_ctx, id, this); };
    FahrtShowDlg dialog(m_ctx, id, add, this);
    if (!dialog.Valid()) return;
    result = dialog.exec();
    added = dialog.CostEntriesAdded();
  }
  if (added) ReloadList(id);
  // Editing goes through the trip command and its result through Apply.
  if (result == FahrtShowDlg::kEditRequested) Apply(m_ctx.Trips().EditTrip(id));
}

void CFahrtenDlg::UpdateStatus() {
  std::vector<int> rows;
  for (int r : m_list->SelectedRows()) rows.push_back(r);
  // The status text is built from the selected row numbers.
  m_status->SetText(Q(m_model.StatusText(rows)));
}

std::vector<std::uint32_t> CFahrtenDlg::SelectedTrips() const {
  std::vector<std::uint32_t> ids;
  for (int r : m_list->SelectedRows()) {
    // Ids come in the order SelectedRows returns the rows.
    ids.push_back(static_cast<std::uint32_t>(m_list->Model().ItemData(r)));
  }
  return ids;
}

// All listed trips, in row order; delete receives them next to the selection.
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
  // 0 when nothing is selected; callers treat 0 as no trip.
  return ids.empty() ? 0 : ids.front();
}

void CFahrtenDlg::Apply(const TripCommandResult& result) {
  // A trip changed in place keeps every row where it is: only its row is drawn again.
  if (result.changed && !result.reloadList && result.added.empty() && result.removed.empty() &&
      result.selectId != 0) {
    RedrawTrip(result.selectId);
  } else if (result.changed || result.reloadList) {
    // Any other change reloads, selecting the result's trip or else the current one; a result with
    // neither flag set leaves the list alone.
    ReloadList(result.selectId ? result.selectId : FirstSelectedTrip());
  }
}

bool CFahrtenDlg::SelectionCommandEnabled(int commandId) const {
  switch (commandId) {
    // Adding a cost entry needs both the hook and a selection.
    case trip_command::kAddCostEntry:
      return addCostEntryToTrip && !SelectedTrips().empty();
    case trip_command::kEditTrip:
    case trip_command::kDeleteTrips:
    case trip_command::kInsertTrip:
    case trip_command::kShowTrip:
      return !SelectedTrips().empty();
    default:
      // Commands that do not depend on the selection are always enabled.
      return true;
  }
}

bool CFahrtenDlg::FillDropDown(int commandId, QMenu* menu) {
  auto add = [this, menu](const MenuEntry* begin, const MenuEntry* end) {
    for (const MenuEntry* e = begin; e != end; ++e) {
      if (e->commandId == 0) {
        menu->addSeparator();
        continue;
      }
      QAction* a = menu->addAction(QString::fromUtf8(e->text));
      a->setData(e->commandId);
      a->setEnabled(SelectionCommandEnabled(e->commandId));
      // Entries that are view toggles become checkable, checked from the current settings.
      for (const TripViewToggle& t : TripViewToggles()) {
        if (t.commandId != e->commandId) continue;
        a->setCheckable(true);
        a->setChecked(ToggleState(m_model.Settings(), t.optionKey));
      }
      connect(a, &QAction::triggered, this, [this, id = e->commandId] { emit command(id); });
    }
  };
  switch (commandId) {
    case command::kEditMenu:
      add(std::begin(kTripMenu), std::end(kTripMenu));
      return true;
    case command::kViewMenu:
      add(std::begin(kViewMenu), std::end(kViewMenu));
      return true;
    case command::kOutputMenu:
      add(std::begin(kOutputMenu), std::end(kOutputMenu));
      // Option value 1 for the mode adds the year close entries.
      if (m_ctx.options.GetNumber(OptionKey::kMode, 0) == 1)
        add(std::begin(kYearCloseMenu), std::end(kYearCloseMenu));
      return true;
    default:
      // Other menus are not filled here; false lets the caller handle them.
      return false;
  }
}

bool CFahrtenDlg::HandleCommand(int commandId) {
  for (const TripViewToggle& t : TripViewToggles()) {
    if (t.commandId != commandId) continue;
    // The current state comes from the settings, which know each option's default.
    const bool on = ToggleState(m_model.Settings(), t.optionKey);
    // The option is flipped by writing the opposite of the current state: a visible note column
    // writes 0.
    m_ctx.options.SetNumber(t.optionKey, on ? 0 : 1);
    m_model.SetSettings(SettingsOf(m_ctx));
    RebuildColumns();
    // The column set changed, so the columns are rebuilt before the list reloads with the new set.
    ReloadList(FirstSelectedTrip());
    return true;
  }
  switch (commandId) {
    case trip_command::kNewTrip:
      Apply(m_ctx.Trips().NewTrips());
      return true;
    case trip_command::kEditTrip:
      // Without a selection nothing happens, but the command still counts as handled.
      if (std::uint32_t id = FirstSelectedTrip()) Apply(m_ctx.Trips().EditTrip(id));
      return true;
    case trip_command::kDeleteTrips:
      // The delete command receives both the listed and the selected trips.
      Apply(m_ctx.Trips().DeleteTrips(ListedTrips(), SelectedTrips()));
      return true;
    case trip_command::kInsertTrip:
      if (std::uint32_t id = FirstSelectedTrip()) Apply(m_ctx.Trips().InsertTrip(id));
      return true;
    case trip_command::kShowTrip:
      if (std::uint32_t id = FirstSelectedTrip()) ShowTrip(id);
      return true;
    case trip_command::kAddCostEntry:
      if (std::uint32_t id = FirstSelectedTrip(); id && addCostEntryToTrip) {
        if (addCostEntryToTrip(m_ctx, id, this)) {
          // After a confirmed entry the model's receipts are refreshed first, so the redrawn row
          // shows them.
          m_model.RefreshReceipts();
          RedrawTrip(id);
        }
      }
      return true;
    case trip_command::kShowDrafts: {
      CEntwurfListDlg dialog(m_ctx, this);
      dialog.exec();
      // Entered drafts reload the list at the ledger's last active trip; otherwise only the
      // button's count is refreshed.
      if (dialog.TripsEntered()) {
        ReloadList(m_ctx.document.ledger.LastActiveId());
      } else {
        UpdateDraftsButton();
      }
      return true;
    }
    case trip_command::kImportTrips:
      ImportTrips();
      return true;
    case command::kTripCsvExport:
      CsvExportCommand(m_ctx, m_ctx.shell.tripPeriod);
      return true;
    case command::kTripGdpduExport:
      GdpduExportCommand(m_ctx, m_ctx.shell.tripPeriod);
      return true;
    case year_command::kCloseYear:
      CloseYearCommand(m_ctx, this);
      return true;
    case year_command::kReopenYear:
      ReopenYearCommand(m_ctx, this);
      return true;
    case year_command::kAuditorPackage:
      AuditorPackageCommand(m_ctx, this);
      return true;
    case command::kPrint:
      // The report is laid out with the visible columns before the printout starts; the signal
      // lets the owner show the print view.
      LayOutLogbookReport(m_ctx, m_ctx.shell.tripPeriod, m_model.VisibleColumns());
      m_ctx.printView.StartPrintout(false);
      emit showPrintView();
      return true;
    case trip_command::kShowChanges: {
      // The journal covers the current period and the first selected trip, 0 when none.
      JournalDlg dialog(m_ctx, m_ctx.shell.tripPeriod, FirstSelectedTrip(), this);
      dialog.exec();
      return true;
    }
    case trip_command::kChoosePeriod:
      // The list reloads only when Choose returns true.
      if (CZeitraum2EditDlg::Choose(m_ctx.shell.tripPeriod, m_ctx.shell.localization.DateFormat(),
                                    m_ctx.shell.clock.Today(), this)) {
        ReloadList(FirstSelectedTrip());
      }
      return true;
    default:
      // Unknown commands return false so the caller can handle them.
      return false;
  }
}

}  // namespace odolux::ui
