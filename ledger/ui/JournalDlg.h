#pragma once
// "Änderungen anzeigen": the change journal of the trip list's period, one row per changed
// field, optionally only the changes of the selected trip.
#include <cstdint>

#include "common/Zeitraum.h"
#include "data/ChangeJournal.h"
#include "toolkit/ui/CNewDialog.h"

class QCheckBox;

namespace odolux {
class ApplicationContext;
}

namespace odolux::ui {

class CHtmlTextCtrl;
class CMultiListCtrl;

class JournalDlg : public CNewDialog {
  Q_OBJECT
 public:
  static constexpr int kTemplateId = 31060;
  enum ControlId : int {
    kChanges = 31061,   // the list
    kOnlyTrip = 31062,  // "Nur die gewählte Fahrt"
    kNone = 31063,      // "Keine Änderungen im Zeitraum"
  };

  // `tripId`: the selected trip the filter can limit the list to (0: none selected).
  JournalDlg(ApplicationContext& ctx, const CZeitraum& period, std::uint32_t tripId,
             QWidget* parent = nullptr);

  CMultiListCtrl* List() const { return m_list; }

 private:
  void Fill();

  const TextSource& m_texts;
  std::vector<JournalRecord> m_entries;
  CZeitraum m_period;
  std::uint32_t m_tripId;
  QCheckBox* m_onlyTrip = nullptr;
  CHtmlTextCtrl* m_none = nullptr;
  CMultiListCtrl* m_list = nullptr;
};

}  // namespace odolux::ui
