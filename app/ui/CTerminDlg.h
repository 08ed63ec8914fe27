#pragma once
// The reminder dialog ("Termin"): kind, own text, due date and/or odometer reading, repeat and
// note. Confirmed, it stores a new reminder or writes what changed; `Id()` then names the
// record. The small dialog "Erledigt" asks for the day and the reading a reminder was done at.
#include <QDialog>
#include <cstdint>

#include "costs/ReminderForm.h"

class QComboBox;
class QLineEdit;

namespace odolux {
class ApplicationContext;
}

namespace odolux::ui {

// Object names of the dialogs' buttons.
inline constexpr int kReminderOk = 1;
inline constexpr int kReminderCancel = 2;

class CTerminDlg : public QDialog {
  Q_OBJECT
 public:
  // id 0: a new reminder with `fields` as its values (an offer taken from a receipt).
  CTerminDlg(ApplicationContext& ctx, std::uint32_t id, const ReminderFields& fields,
             QWidget* parent = nullptr);

  std::uint32_t Id() const { return m_id; }
  void accept() override;

 private:
  QLineEdit* Field(int id) const;

  ApplicationContext& m_ctx;
  std::uint32_t m_id;
  ReminderFields m_fields;
  ReminderTextFormat m_format;
  QComboBox* m_kind = nullptr;
};

class CErledigtDlg : public QDialog {
  Q_OBJECT
 public:
  CErledigtDlg(ApplicationContext& ctx, std::uint32_t id, int odometer, QWidget* parent = nullptr);

  // The reminder scheduled next after it was confirmed; 0 when it does not repeat.
  std::uint32_t NextId() const { return m_nextId; }
  void accept() override;

 private:
  ApplicationContext& m_ctx;
  std::uint32_t m_id;
  int m_odometer;
  std::uint32_t m_nextId = 0;
  ReminderTextFormat m_format;
};

}  // namespace odolux::ui
