/*
 * Shows an overview of the logbooks found in a chosen folder, optionally with its subfolders.
 * Reload builds the overview through BuildFleetOverview, turns it into a FleetTable and fills the
 * list. Each row's item data is its index in m_overview.rows, which PathOfRow and Print follow
 * back after the user has sorted. The folder and the subfolder choice live in the program
 * settings, and changing either reloads at once. Activating a row opens that logbook; the print
 * command prints the list in its current order.
 */
#include "app/ui/FleetView.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <algorithm>

#include "app/ApplicationContext.h"
#include "app/FleetMessages.h"
#include "app/FleetTable.h"
#include "common/CommandIds.h"
#include "common/LiteralMarkup.h"
#include "common/PathText.h"
#include "common/TextFormat.h"
#include "output/Printouts.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/ListControls.h"

namespace odolux::ui {
namespace {

// Where the overview looked last (program settings, GLOBAL).
constexpr const char* kFolderKey = "FuhrparkOrdner";
constexpr const char* kRecursiveKey = "FuhrparkUnterordner";

QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// A row without a plate (a protected logbook, one that cannot be read, or a plate never
// entered) names its file in the plate column, so that no row of the list or the printout is
// blank where the vehicle is named.
std::string PlateOrFileName(const FleetTable::Row& row) {
  const std::string& plate = row.cells[kFleetPlate];
  return plate.empty() ? FileNamePart(row.path) : plate;
}

// Cells that hold what a user typed are shown literally; the state of a logbook that needs a
// look is red, as are the day count of one that is not kept and a reminder that is overdue.
QString CellMarkup(const FleetTable::Row& row, int column) {
  const std::string text =
      column == kFleetPlate ? PlateOrFileName(row) : row.cells[static_cast<std::size_t>(column)];
  bool red = false;
  switch (column) {
    case kFleetState:
      red = row.attention;
      break;
    case kFleetDaysSince:
      red = row.notKept;
      break;
    case kFleetReminder:
      red = row.reminderOverdue;
      break;
    default:
      break;
  }
  // Red markup is added only to a non-empty cell, and the text goes through LiteralMarkup so that
  // typed characters are not read as tags.
  return Q((red && !text.empty() ? "<red>" : "") + LiteralMarkup(text));
}

// A column as wide as its title (with room for the sort arrow) and its longest text, within
// bounds: a long folder path or list of drivers is cut rather than pushing the others away.
int ColumnWidth(const QFontMetrics& header, const QFontMetrics& cells, const FleetTable& table,
                int column) {
  constexpr int kCellMargins = 24;
  constexpr int kHeaderMargins = 40;
  constexpr int kNarrowest = 60;
  constexpr int kWidest = 360;
  int width = header.horizontalAdvance(Q(table.columns[static_cast<std::size_t>(column)].title)) +
              kHeaderMargins;
  for (const FleetTable::Row& row : table.rows) {
    const std::string text =
        column == kFleetPlate ? PlateOrFileName(row) : row.cells[static_cast<std::size_t>(column)];
    width = std::max(width, cells.horizontalAdvance(Q(text)) + kCellMargins);
  }
  // Example: a title 80 pixels wide starts the width at 120; a cell text of 400 pixels raises it
  // to 424, which the clamp cuts to 360.
  return std::clamp(width, kNarrowest, kWidest);
}

}  // namespace

FleetView::FleetView(ApplicationContext& ctx, QWidget* parent) : MainView(0, parent), m_ctx(ctx) {
  ProgramSettings& settings = ctx.shell.settings;
  m_folder = settings.ReadString(SettingsSection::Global, kFolderKey);
  // With no saved folder, the view starts at the open logbook's folder, or at the data folder when
  // no logbook is open.
  if (m_folder.empty()) {
    m_folder =
        ctx.document.IsOpen() ? FolderPart(ctx.document.Path()) : ctx.shell.paths.DataFolder();
  }
  const TextSource& texts = ctx.shell.localization;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(28, 24, 28, 24);
  layout->setSpacing(12);
  auto* heading = new CHtmlTextCtrl(this, kHeading);
  heading->SetText("<h1><blue>" + Q(texts.Text(msg::kTextFleetHeading)));
  layout->addWidget(heading);
  auto* line = new QHBoxLayout;
  m_folderLink = new CHtmlTextCtrl(this, kFolderLink);
  line->addWidget(m_folderLink, 1);
  m_recursive = new QCheckBox(Q(texts.Text(msg::kTextFleetRecursive)), this);
  // Subfolders are searched only when the stored value is nonzero; it defaults to 0.
  m_recursive->setChecked(settings.ReadInt(SettingsSection::Global, kRecursiveKey, 0) != 0);
  line->addWidget(m_recursive);
  layout->addLayout(line);
  m_list = new CNewListCtrl5(this, kList);
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  layout->addWidget(m_list, 1);
  m_status = new CHtmlTextCtrl(this, kStatus);
  layout->addWidget(m_status);

  connect(m_folderLink, &CHtmlTextCtrl::command, this, [this](int) { ChooseFolder(); });
  // The choice is stored before reloading, so the new scan and the next start agree.
  connect(m_recursive, &QCheckBox::toggled, this, [this](bool on) {
    m_ctx.shell.settings.WriteInt(SettingsSection::Global, kRecursiveKey, on ? 1 : 0);
    Reload();
  });
  connect(m_list, &CListBase::rowActivated, this, &FleetView::OpenRow);
  Reload();
}

std::string FleetView::PathOfRow(int row) const {
  const qint64 index = m_list->Model().ItemData(row);
  // An index outside the overview gives an empty path, which OpenRow treats as nothing to open.
  return index >= 0 && index < static_cast<qint64>(m_overview.rows.size())
             ? m_overview.rows[static_cast<std::size_t>(index)].path
             : std::string();
}

void FleetView::Reload() {
  const TextSource& texts = m_ctx.shell.localization;
  m_folderLink->SetText(Q(FormatText(texts.Text(msg::kTextFleetFolder),
                                     {"<link>" + LiteralMarkup(m_folder) + "</link>"})));
  FleetRequest request;
  request.folder = m_folder;
  request.recursive = m_recursive->isChecked();
  request.today = m_ctx.shell.clock.Today();
  // The cache file is derived from the folder and the subfolder choice, so each combination has a
  // cache of its own.
  request.cacheFile = FleetCacheFile(m_ctx.shell, m_folder, request.recursive);
  request.thisProgramLogbook = m_ctx.document.Path();
  // The wait cursor covers the scan, which runs on the calling thread.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  m_overview = BuildFleetOverview(request, m_ctx.shell);
  QApplication::restoreOverrideCursor();
  // An unreadable folder is reported, yet the list is still filled from the overview that came
  // back.
  if (!m_overview.folderReadable) {
    m_ctx.Messages().Show(msg::kFleetFolderUnreadable, MessageStyle::kWarning,
                          {m_folder, m_overview.folderError});
  }
  const FleetTable table =
      MakeFleetTable(m_overview, request.today.year, texts, m_ctx.shell.localization.DateFormat());
  QList<ListColumn> columns;
  const QFontMetrics headerFont = m_list->horizontalHeader()->fontMetrics();
  const QFontMetrics cellFont = m_list->fontMetrics();
  for (int c = 0; c < kFleetColumnCount; ++c) {
    const FleetTable::Column& column = table.columns[static_cast<std::size_t>(c)];
    columns.push_back({Q(column.title), ColumnWidth(headerFont, cellFont, table, c),
                       column.rightAligned ? Qt::AlignRight : Qt::AlignLeft});
  }
  m_list->Model().Clear();
  m_list->SetColumns(columns);
  // The item data of a row is its index in the overview: sorting moves rows, never that.
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    const FleetTable::Row& row = table.rows[i];
    QStringList cells, keys;
    for (int c = 0; c < kFleetColumnCount; ++c) {
      cells << CellMarkup(row, c);
      keys << Q(row.sortKeys[static_cast<std::size_t>(c)]);
    }
    // A row without a plate is keyed by its file name behind a tilde, which sorts after ASCII
    // letters and digits in a code-point order.
    if (row.cells[kFleetPlate].empty()) keys[kFleetPlate] = Q("~" + PlateOrFileName(row));
    const int r = m_list->AddRow(cells, -1, static_cast<qint64>(i));
    m_list->Model().SetSortKeys(r, keys);
  }
  const int n = static_cast<int>(table.rows.size());
  // Exactly one logbook gets the singular text; any other count, zero included, is filled into the
  // plural text.
  m_status->SetText("<h1>" + Q(n == 1 ? texts.Text(msg::kTextFleetCountOne)
                                      : FormatText(texts.Text(msg::kTextFleetCount), {n})));
}

void FleetView::ChooseFolder() {
  std::string chosen;
  // A chooseFolder hook, when set, takes the place of the folder dialog.
  if (chooseFolder) {
    chosen = chooseFolder(m_folder);
  } else {
    chosen = QFileDialog::getExistingDirectory(
                 this, Q(m_ctx.shell.localization.Text(msg::kTextFleetChooseFolder)), Q(m_folder))
                 .toStdString();
  }
  // An empty result, as from a cancelled dialog, keeps the old folder.
  if (chosen.empty()) return;
  m_folder = WithTrailingSlash(chosen);
  m_ctx.shell.settings.WriteString(SettingsSection::Global, kFolderKey, m_folder);
  Reload();
}

void FleetView::OpenRow(int row) {
  const std::string path = PathOfRow(row);
  // Nothing happens when the row has no path or the logbook does not open; otherwise the bars are
  // refreshed first, then the trips are shown.
  if (path.empty() || !m_ctx.document.OpenFromMainFrame(path)) return;
  emit command(command::kRefreshBars);
  emit command(command::kShowTrips);
}

void FleetView::Print() {
  // The table is rebuilt from m_overview with today's year; these are the same inputs Reload used
  // unless the year has turned since.
  const FleetTable table =
      MakeFleetTable(m_overview, m_ctx.shell.clock.Today().year, m_ctx.shell.localization,
                     m_ctx.shell.localization.DateFormat());
  // The list as it is sorted now, without the file paths (the plate names the vehicle).
  PrintList list;
  for (int c = 0; c < kFleetColumnCount; ++c) {
    // The file column is left out of both headers and cells, so they keep the same column count.
    if (c == kFleetFile) continue;
    list.headers.push_back(table.columns[static_cast<std::size_t>(c)].title);
    list.align.push_back(table.columns[static_cast<std::size_t>(c)].rightAligned
                             ? toolkit::CellAlign::kRight
                             : toolkit::CellAlign::kLeft);
  }
  // Rows are walked in the list's current sort order and mapped back through their item data; a
  // negative value turns into a huge size_t and is skipped like any index past the table.
  for (int r = 0; r < m_list->Model().rowCount(); ++r) {
    const auto index = static_cast<std::size_t>(m_list->Model().ItemData(r));
    if (index >= table.rows.size()) continue;
    std::vector<std::string> cells;
    for (int c = 0; c < kFleetColumnCount; ++c) {
      if (c == kFleetPlate) {
        cells.push_back(LiteralMarkup(PlateOrFileName(table.rows[index])));
      } else if (c != kFleetFile) {
        cells.push_back(LiteralMarkup(table.rows[index].cells[static_cast<std::size_t>(c)]));
      }
    }
    list.rows.push_back(std::move(cells));
  }
  PrintCostListOut(
      m_ctx, list,
      FormatText(m_ctx.shell.localization.Text(msg::kTextFleetPrintTitle), {m_folder}));
  emit showPrintView();
}

bool FleetView::HandleCommand(int commandId) {
  // Only the print command is handled here; any other id returns false.
  if (commandId != command::kPrint) return false;
  Print();
  return true;
}

}  // namespace odolux::ui
