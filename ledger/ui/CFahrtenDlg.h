#pragma once
// The trip list view: vehicle heading, period line with its popup, the trips as an owner-data
// list (only drawn rows are formatted), the per-type summary and the status line. Its commands
// run the trip commands; rows reach trips through their ids, never through row numbers.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "app/ui/Views.h"
#include "ledger/TripCommands.h"
#include "ledger/TripListModel.h"

class QMenu;
class QToolButton;

namespace odolux::ui {

class CHtmlTextCtrl;

class CMultiListCtrl;
class CNewListCtrl5;

namespace trip_command {
inline constexpr int kNewTrip = 32814;
inline constexpr int kEditTrip = 32816;
inline constexpr int kDeleteTrips = 32821;
inline constexpr int kInsertTrip = 32823;
inline constexpr int kShowTrip = 32920;
inline constexpr int kChoosePeriod = 32827;
inline constexpr int kAddCostEntry = 32838;
inline constexpr int kPrint = 32825;
// The view toggles of the "Ansicht" drop-down, each switching one list option.
inline constexpr int kShowDayNumbers = 32856;
inline constexpr int kShowTripType = 32858;
inline constexpr int kShowLocation = 32887;
inline constexpr int kShowDriver = 32854;
inline constexpr int kShowRoutePurpose = 32889;
inline constexpr int kShowNote = 32891;
inline constexpr int kShowEntryDate = 32901;
inline constexpr int kShowReceipts = 32922;
inline constexpr int kShowOdometer = 32893;
inline constexpr int kShowStruck = 32819;
inline constexpr int kShowPieChart = 32928;
// "Änderungen anzeigen": the change journal of the period.
inline constexpr int kShowChanges = 31050;
// Drafts and the import: the ids of their texts.
inline constexpr int kShowDrafts = 31200;   // "Entwürfe (N)"
inline constexpr int kImportTrips = 31201;  // "Fahrten importieren…"
}  // namespace trip_command

// The view toggles of the trip list and the logbook options that keep them.
struct TripViewToggle {
  int commandId;
  int optionKey;
};
const std::vector<TripViewToggle>& TripViewToggles();

class CFahrtenDlg : public MainView {
  Q_OBJECT
 public:
  CFahrtenDlg(ApplicationContext& ctx, QWidget* parent);
  ~CFahrtenDlg() override;

  bool HandleCommand(int commandId) override;
  bool FillDropDown(int commandId, QMenu* menu) override;

  // "Ereignis hinzufügen" for a trip: set by the receipt dialog's module; true when a cost entry
  // was stored (the trip's row is then redrawn). Unset: the command is not offered.
  static std::function<bool(ApplicationContext&, std::uint32_t tripId, QWidget* parent)>
      addCostEntryToTrip;
  // The file "Fahrten importieren…" reads; empty when cancelled. Tests set it; unset: the open
  // file dialog.
  static std::function<std::string(QWidget* parent)> chooseImportFile;
  // The button that opens the drafts; hidden while there are none.
  QToolButton* DraftsButton() const { return m_drafts; }

  // For tests and the screenshots: the list and its model.
  CMultiListCtrl* List() const { return m_list; }
  // The kilometres by trip type beside the heading.
  CNewListCtrl5* Summary() const { return m_summary; }
  const TripListModel& Rows() const { return m_model; }
  // Rebuilds the rows and selects the trip (0: none).
  void ReloadList(std::uint32_t selectTrip);
  // Draws the trip's row again with summary and status; the rows stay as they are.
  void RedrawTrip(std::uint32_t id);
  // The period arrows (hidden while the period is "Alles").
  QToolButton* StepButton(bool forward) const { return forward ? m_stepForward : m_stepBack; }
  QWidget* PieChart() const;
  // The relative column widths kept in "ListWidth0".
  const std::array<int, kTripListColumnCount>& ColumnUnits() const { return m_units; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RebuildColumns();
  void RebuildHeader();
  void RebuildSummary();
  void SizeSummaryColumns();
  void UpdateStatus();
  void UpdateDraftsButton();
  void ImportTrips();
  void StepPeriod(bool forward);
  void ColumnResized(int section, int newSize);
  bool SelectionCommandEnabled(int commandId) const;
  std::vector<std::uint32_t> SelectedTrips() const;
  std::vector<std::uint32_t> ListedTrips() const;
  std::uint32_t FirstSelectedTrip() const;
  void Apply(const TripCommandResult& result);
  // "Fahrt anzeigen" for one trip, with its "Bearbeiten" and "Hinzufügen".
  void ShowTrip(std::uint32_t id);

  ApplicationContext& m_ctx;
  TripListModel m_model;
  CHtmlTextCtrl* m_vehicle = nullptr;
  CHtmlTextCtrl* m_period = nullptr;
  QMenu* m_periodMenu = nullptr;
  CNewListCtrl5* m_summary = nullptr;
  QWidget* m_pie = nullptr;
  QToolButton* m_stepBack = nullptr;
  QToolButton* m_stepForward = nullptr;
  QToolButton* m_drafts = nullptr;
  std::array<int, kTripListColumnCount> m_units{};
  int m_unitPixels = 1;
  bool m_buildingColumns = false;
  bool m_widthsChanged = false;
  CMultiListCtrl* m_list = nullptr;
  CHtmlTextCtrl* m_status = nullptr;
};

}  // namespace odolux::ui
