/*
 * Shows the trip drafts and the trip import, both through one table filler that turns import rows
 * into the columns of the import report. The draft list reloads from the logbook file after every
 * enter or delete, so table rows and the loaded drafts stay in the same order. The import dialog
 * loads the file into a TripImportSession and lets the user map each import field to a header
 * column, except for GPX files. It previews after every mapping change and applies the session on
 * Import.
 */
#include "ledger/ui/DraftDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/ApplicationContext.h"
#include "app/ImportCommandLine.h"
#include "app/ImportSettings.h"
#include "ledger/ImportMessages.h"
#include "toolkit/ui/CodeBuiltControls.h"

namespace odolux::ui {
namespace {

// The labels of the mapping, in the order of ImportField.
QString FieldLabel(ImportField field) {
  // Every field without its own case, kStruck among them, gets the label "Gestrichen".
  switch (field) {
    case ImportField::kDate:
      return Tr("Datum");
    case ImportField::kEndDate:
      return Tr("Enddatum");
    case ImportField::kStartTime:
      return Tr("Abfahrt");
    case ImportField::kEndTime:
      return Tr("Ankunft");
    case ImportField::kStartOdometer:
      return Tr("Anfangsstand KM");
    case ImportField::kEndOdometer:
      return Tr("Endstand KM");
    case ImportField::kDistance:
      return Tr("Strecke KM");
    case ImportField::kStartPlace:
      return Tr("Start-Ort");
    case ImportField::kStartStreet:
      return Tr("Start-Strasse");
    case ImportField::kDestinationPlace:
      return Tr("Ziel-Ort");
    case ImportField::kDestinationStreet:
      return Tr("Ziel-Strasse");
    case ImportField::kPurpose:
      return Tr("Fahrtzweck");
    case ImportField::kPartner:
      return Tr("Geschäftspartner");
    case ImportField::kRoute:
      return Tr("Route");
    case ImportField::kTripType:
      return Tr("Fahrt-Typ");
    case ImportField::kDriver:
      return Tr("Fahrer");
    default:
      return Tr("Gestrichen");
  }
}

// The eleven header titles are fixed; FillImportTable sets them after taking the column count from
// the table section.
QStringList ImportColumnTitles() {
  return {Tr("Zeile"), Tr("Ergebnis"), Tr("Datum"), Tr("Abfahrt"), Tr("Ankunft"), Tr("Start"),
          Tr("Ziel"),  Tr("km"),       Tr("Typ"),   Tr("Zweck"),   Tr("Hinweis")};
}

QTableWidget* NewTable(QWidget* parent, int id) {
  auto* t = new QTableWidget(parent);
  t->setObjectName(QString::number(id));
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setSelectionBehavior(QAbstractItemView::SelectRows);
  t->setSelectionMode(QAbstractItemView::SingleSelection);
  t->verticalHeader()->hide();
  t->horizontalHeader()->setStretchLastSection(true);
  return t;
}

}  // namespace

void FillImportTable(QTableWidget& table, const std::vector<ImportRow>& rows,
                     ApplicationContext& ctx, std::size_t limit) {
  const TableSection section =
      ImportRowsTable(rows, ctx.shell.localization, ctx.shell.localization.DateFormat(),
                      ctx.document.Formats().decimalSeparator, limit);
  table.clear();
  // clear() removes items and header labels, so the column count and titles are set anew on each
  // fill.
  table.setColumnCount(static_cast<int>(section.columns.size()));
  table.setHorizontalHeaderLabels(ImportColumnTitles());
  table.setRowCount(static_cast<int>(section.rows.size()));
  for (std::size_t r = 0; r < section.rows.size(); ++r) {
    // Table row r is paired with input row r; rows whose state is not kTrip get their last cell,
    // the Hinweis column, drawn dark red, so every draft row is marked.
    const bool marked = rows[r].state != RowState::kTrip;
    for (std::size_t c = 0; c < section.rows[r].size(); ++c) {
      // Texts of the file are shown as written: a table item is plain text, never markup.
      auto* item = new QTableWidgetItem(Q(section.rows[r][c]));
      if (marked && c + 1 == section.rows[r].size()) item->setForeground(Qt::darkRed);
      table.setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
  }
  table.resizeColumnsToContents();
}

CEntwurfListDlg::CEntwurfListDlg(ApplicationContext& ctx, QWidget* parent)
    : QDialog(parent), m_ctx(ctx) {
  setWindowTitle(Tr("Entwürfe"));
  auto* layout = new QVBoxLayout(this);
  m_table = NewTable(this, 1001);
  layout->addWidget(m_table, 1);
  auto* buttons = new QDialogButtonBox(this);
  m_enter = buttons->addButton(Q(ctx.shell.localization.Text(msg::kTextEnterDraft)),
                               QDialogButtonBox::ActionRole);
  m_enter->setObjectName("1");
  m_delete = buttons->addButton(Tr("Löschen"), QDialogButtonBox::DestructiveRole);
  m_delete->setObjectName("2001");
  buttons->addButton(QDialogButtonBox::Close);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_enter, &QPushButton::clicked, this, [this] { EnterSelected(); });
  connect(m_delete, &QPushButton::clicked, this, [this] { DeleteSelected(); });
  connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int, int) { EnterSelected(); });
  // The buttons follow the selection, so with nothing selected neither can be pressed.
  connect(m_table, &QTableWidget::itemSelectionChanged, this, [this] {
    m_enter->setEnabled(!m_table->selectedItems().isEmpty());
    m_delete->setEnabled(!m_table->selectedItems().isEmpty());
  });
  resize(780, 400);
  Reload();
}

void CEntwurfListDlg::Reload() {
  // The list is read anew from the logbook file on each reload, so the table matches the file
  // after an enter or delete.
  m_drafts.Load(m_ctx.files.LogbookFile);
  std::vector<ImportRow> rows;
  for (const DraftItem& d : m_drafts.Items()) {
    ImportRow row;
    row.line = d.sourceLine;
    row.state = RowState::kDraft;
    row.fields = d.FieldsOf();
    row.reason = d.findingId;
    row.reasonArgument = d.findingArgument;
    row.missing = MissingInDraft(d);
    rows.push_back(std::move(row));
  }
  // The limit is the full count, so every draft gets a table row and row indexes match
  // m_drafts.Items().
  FillImportTable(*m_table, rows, m_ctx, rows.size());
  // Selecting the first row keeps a draft ready for Eintragen after each reload; with no drafts
  // both buttons are off.
  if (!rows.empty()) m_table->selectRow(0);
  m_enter->setEnabled(!rows.empty());
  m_delete->setEnabled(!rows.empty());
}

std::uint32_t CEntwurfListDlg::SelectedDraft() const {
  const QList<QTableWidgetItem*> selected = m_table->selectedItems();
  if (selected.isEmpty()) return 0;
  const int row = selected.front()->row();
  // A row outside the loaded list gives 0, the same answer as no selection.
  if (row < 0 || row >= m_drafts.Count()) return 0;
  return m_drafts.Items()[static_cast<std::size_t>(row)].id;
}

void CEntwurfListDlg::DeleteSelected() {
  const std::uint32_t id = SelectedDraft();
  if (id == 0) return;
  // Anything but IDOK from the confirmation leaves the draft in place.
  if (m_ctx.Messages().Show(msg::kAskDeleteDraft, MessageStyle::kConfirmCancelDefault) != IDOK)
    return;
  // The file is synced only when the draft was removed; the table is reloaded either way.
  if (RemoveDraft(m_ctx.files.LogbookFile, id)) m_ctx.files.LogbookFile.Sync();
  Reload();
}

void CEntwurfListDlg::EnterSelected() {
  const std::uint32_t id = SelectedDraft();
  if (id == 0) return;
  // TripsEntered turns true only when the command added at least one trip; the reload then shows
  // the drafts as the file holds them.
  const TripCommandResult result = CompleteDraft(m_ctx.TripContext(), id);
  if (!result.added.empty()) m_entered = true;
  Reload();
}

CImportDlg::CImportDlg(ApplicationContext& ctx, const std::string& path, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_session(ctx) {
  setWindowTitle(Q(ctx.shell.localization.Text(msg::kTextImportTrips)));
  // On a load error the warning is shown and the constructor returns before any widget is built,
  // leaving m_valid false and every control pointer null.
  const std::optional<std::string> error = m_session.Load(path);
  if (error) {
    QMessageBox::warning(parent, windowTitle(), Q(*error));
    return;
  }
  m_valid = true;
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(Q(path), this));
  // GPX files get no mapping controls, so their m_fields entries stay null and MappingChosen is
  // never connected.
  if (!m_session.IsGpx()) {
    auto* grid = new QGridLayout;
    for (int f = 0; f < kImportFieldCount; ++f) {
      const auto field = static_cast<ImportField>(f);
      // kStruck gets no combo; its slot in m_fields stays null and its grid cell stays empty.
      if (field == ImportField::kStruck) continue;
      auto* combo = new QComboBox(this);
      combo->setObjectName(QString::number(1100 + f));
      // Index 0 means no column and index i + 1 stands for header column i, which is why mappings
      // add and subtract one.
      combo->addItem(QStringLiteral("—"));
      for (const std::string& cell : m_session.Header()) combo->addItem(Q(cell));
      m_fields[static_cast<std::size_t>(f)] = combo;
      // Three fields per grid row, label then combo: field 4 lands in row 1, its label in column 2
      // and its combo in column 3.
      grid->addWidget(new QLabel(FieldLabel(field), this), f / 3, (f % 3) * 2);
      grid->addWidget(combo, f / 3, (f % 3) * 2 + 1);
      connect(combo, &QComboBox::currentIndexChanged, this, [this](int) { MappingChosen(); });
    }
    layout->addLayout(grid);
    auto* named = new QHBoxLayout;
    named->addWidget(new QLabel(Tr("Zuordnung:"), this));
    m_mappingName = Combo(this, 1200);
    for (const std::string& name : ImportMappingNames(ctx.shell.settings))
      m_mappingName->addItem(Q(name));
    // No name is chosen at first, and activated fires only on a user choice, so nothing is loaded
    // until the user picks a name.
    m_mappingName->setCurrentIndex(-1);
    named->addWidget(m_mappingName, 1);
    m_saveMapping = new QPushButton(Tr("Speichern"), this);
    m_saveMapping->setObjectName("1201");
    named->addWidget(m_saveMapping);
    layout->addLayout(named);
    connect(m_mappingName, &QComboBox::activated, this, [this](int) { LoadNamedMapping(); });
    connect(m_saveMapping, &QPushButton::clicked, this, [this] { SaveNamedMapping(); });
  }
  m_problem = new QLabel(this);
  m_problem->setObjectName("1300");
  m_problem->setTextFormat(Qt::PlainText);
  layout->addWidget(m_problem);
  m_preview = NewTable(this, 1301);
  layout->addWidget(m_preview, 1);
  m_acceptConflicts = new QCheckBox(Tr("Zeilen mit Konflikt als Entwürfe übernehmen"), this);
  m_acceptConflicts->setObjectName("1302");
  layout->addWidget(m_acceptConflicts);
  auto* buttons = new QDialogButtonBox(this);
  m_import = buttons->addButton(Tr("Importieren"), QDialogButtonBox::AcceptRole);
  m_import->setObjectName("1");
  buttons->addButton(QDialogButtonBox::Cancel);
  layout->addWidget(buttons);
  connect(m_import, &QPushButton::clicked, this, [this] { Import(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  resize(780, 560);
  // Setting the combos fires currentIndexChanged; the guard stops MappingChosen from pushing a
  // mapping per combo, and the single preview below uses the session's own error.
  m_filling = true;
  for (int f = 0; f < kImportFieldCount; ++f) {
    // A column of -1, unmapped, selects index 0, the "—" entry; column 2 selects index 3.
    if (QComboBox* combo = m_fields[static_cast<std::size_t>(f)])
      combo->setCurrentIndex(m_session.Mapping().column[static_cast<std::size_t>(f)] + 1);
  }
  m_filling = false;
  ShowPreview(m_session.PreviewError());
}

void CImportDlg::ShowPreview(const std::optional<std::string>& problem) {
  const std::vector<ImportRow>& rows = m_session.Rows();
  std::size_t unreadable = 0;
  // Each unreadable row adds one, as the bool converts to 0 or 1.
  for (const ImportRow& row : rows) unreadable += row.state == RowState::kUnreadable;
  QString text =
      problem
          ? Q(*problem)
          : Tr("%1 Zeilen, davon %2 nicht lesbar; die ersten 20:").arg(rows.size()).arg(unreadable);
  m_problem->setText(text);
  // With a problem the table is emptied and Import stays off; otherwise at most kPreviewRows rows
  // are shown while the count above covers all rows.
  FillImportTable(*m_preview, problem ? std::vector<ImportRow>{} : rows, m_ctx, kPreviewRows);
  m_import->setEnabled(!problem && !rows.empty());
}

void CImportDlg::MappingChosen() {
  if (m_filling) return;
  ColumnMapping mapping;
  // ownExport cannot be chosen here, so it is carried over from the session's mapping.
  mapping.ownExport = m_session.Mapping().ownExport;
  for (int f = 0; f < kImportFieldCount; ++f) {
    // Fields without a combo keep the session's column, so kStruck's mapping survives every
    // change.
    if (QComboBox* combo = m_fields[static_cast<std::size_t>(f)])
      mapping.column[static_cast<std::size_t>(f)] = combo->currentIndex() - 1;
    else
      mapping.column[static_cast<std::size_t>(f)] =
          m_session.Mapping().column[static_cast<std::size_t>(f)];
  }
  ShowPreview(m_session.SetMapping(mapping));
}

void CImportDlg::LoadNamedMapping() {
  const std::optional<std::string> text =
      LoadImportMapping(m_ctx.shell.settings, S(m_mappingName->currentText()));
  // An unknown name, or a text ParseMapping rejects, leaves the combos unchanged with no message.
  if (!text) return;
  int error = 0;
  std::string argument;
  const auto mapping = ParseMapping(*text, m_session.Header(), &error, &argument);
  if (!mapping) return;
  // The guard holds while all combos change, then one MappingChosen sends the whole mapping to the
  // session and refreshes the preview.
  m_filling = true;
  for (int f = 0; f < kImportFieldCount; ++f) {
    if (QComboBox* combo = m_fields[static_cast<std::size_t>(f)])
      combo->setCurrentIndex(mapping->column[static_cast<std::size_t>(f)] + 1);
  }
  m_filling = false;
  MappingChosen();
}

void CImportDlg::SaveNamedMapping() {
  const std::string name = S(m_mappingName->currentText());
  // An empty name saves nothing; a new name is added to the list once, so a name never appears
  // twice in the combo.
  if (name.empty()) return;
  // What is saved is the session's current mapping, which MappingChosen keeps equal to the combos.
  SaveImportMapping(m_ctx.shell.settings, name, MappingText(m_session.Mapping()));
  if (m_mappingName->findText(Q(name)) < 0) m_mappingName->addItem(Q(name));
}

void CImportDlg::Import() {
  // Result() holds the outcome after exec(); the checkbox decides whether rows with a conflict are
  // kept as drafts.
  m_result = m_session.Apply(m_acceptConflicts->isChecked());
  accept();
}

}  // namespace odolux::ui
