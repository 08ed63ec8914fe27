#pragma once
// The trip list view: vehicle heading, period line with its popup, the trips as an owner-data
// list (only drawn rows are formatted), the per-type summary and the status line. Its commands
// run the trip commands; rows reach trips through their ids, never through row numbers.
#include <cstdint>
#include <vector>

#include "app/ui/Views.h"
#include "ledger/TripCommands.h"
#include "ledger/TripListModel.h"

class QMenu;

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

  // For tests and the screenshots: the list and its model.
  CMultiListCtrl* List() const { return m_list; }
  const TripListModel& Rows() const { return m_model; }
  // Rebuilds the rows and selects the trip (0: none).
  void ReloadList(std::uint32_t selectTrip);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void RebuildColumns();
  void RebuildHeader();
  void UpdateStatus();
  std::vector<std::uint32_t> SelectedTrips() const;
  std::vector<std::uint32_t> ListedTrips() const;
  std::uint32_t FirstSelectedTrip() const;
  void Apply(const TripCommandResult& result);

  ApplicationContext& m_ctx;
  TripListModel m_model;
  CHtmlTextCtrl* m_vehicle = nullptr;
  CHtmlTextCtrl* m_period = nullptr;
  QMenu* m_periodMenu = nullptr;
  CNewListCtrl5* m_summary = nullptr;
  CMultiListCtrl* m_list = nullptr;
  CHtmlTextCtrl* m_status = nullptr;
};

}  // namespace odolux::ui
