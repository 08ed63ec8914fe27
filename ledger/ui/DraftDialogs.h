#pragma once
// The drafts of the trip view ("Entwürfe (N)"): the list with what each lacks, "Eintragen"
// enters the selected one through the new-trip command with the entry dialog prefilled; and
// "Fahrten importieren…": the column mapping, mappings kept by name, the preview of the first
// 20 rows with the reason of every row that cannot be read, and the import.
#include <QDialog>
#include <array>
#include <memory>

#include "app/TripImportSession.h"
#include "ledger/Drafts.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace odolux {
class ApplicationContext;
}

namespace odolux::ui {

// Fills a table with import rows (at most `limit`), with the columns of the import report.
void FillImportTable(QTableWidget& table, const std::vector<ImportRow>& rows,
                     ApplicationContext& ctx, std::size_t limit);

class CEntwurfListDlg : public QDialog {
  Q_OBJECT
 public:
  CEntwurfListDlg(ApplicationContext& ctx, QWidget* parent = nullptr);

  QTableWidget* Table() const { return m_table; }
  QPushButton* EnterButton() const { return m_enter; }
  QPushButton* DeleteButton() const { return m_delete; }
  // Whether a draft became a trip while the dialog was open.
  bool TripsEntered() const { return m_entered; }

 private:
  void Reload();
  void EnterSelected();
  void DeleteSelected();
  // The id of the selected draft; 0 when none is.
  std::uint32_t SelectedDraft() const;

  ApplicationContext& m_ctx;
  DraftList m_drafts;
  QTableWidget* m_table = nullptr;
  QPushButton* m_enter = nullptr;
  QPushButton* m_delete = nullptr;
  bool m_entered = false;
};

class CImportDlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr std::size_t kPreviewRows = 20;

  CImportDlg(ApplicationContext& ctx, const std::string& path, QWidget* parent = nullptr);
  // False when the file cannot be read at all (the error was shown).
  bool Valid() const { return m_valid; }

  QComboBox* FieldCombo(ImportField field) const {
    return m_fields[static_cast<std::size_t>(field)];
  }
  QComboBox* MappingName() const { return m_mappingName; }
  QPushButton* SaveMappingButton() const { return m_saveMapping; }
  QTableWidget* Preview() const { return m_preview; }
  QLabel* Problem() const { return m_problem; }
  QCheckBox* AcceptConflicts() const { return m_acceptConflicts; }
  QPushButton* ImportButton() const { return m_import; }
  const ImportResult& Result() const { return m_result; }

 private:
  void ShowPreview(const std::optional<std::string>& problem);
  void MappingChosen();
  void LoadNamedMapping();
  void SaveNamedMapping();
  void Import();

  ApplicationContext& m_ctx;
  TripImportSession m_session;
  bool m_valid = false;
  bool m_filling = false;
  std::array<QComboBox*, kImportFieldCount> m_fields{};
  QComboBox* m_mappingName = nullptr;
  QPushButton* m_saveMapping = nullptr;
  QTableWidget* m_preview = nullptr;
  QLabel* m_problem = nullptr;
  QCheckBox* m_acceptConflicts = nullptr;
  QPushButton* m_import = nullptr;
  ImportResult m_result;
};

}  // namespace odolux::ui
