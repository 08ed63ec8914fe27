#pragma once
// The interaction of the logic with the user, on the toolkit's message box and the program's
// dialogs. Dialogs that do not exist yet answer "cancelled".
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/Interaction.h"
#include "toolkit/ui/CUniBoxDlg.h"

namespace odolux::ui {

class UiInteraction : public Interaction {
 public:
  UiInteraction();

  // The translation and the window the dialogs belong to (both exist only after the program
  // context is built).
  void Attach(const TextSource& texts, QWidget* parent);

  int Show(const Message& message) override;
  std::optional<std::string> AskPassword(const std::string& fileName) override;
  std::optional<std::string> AskPasswordChecked(const std::string& fileName,
                                                const PasswordCheck& accepts) override;
  bool EnterTrip(TripEntryRequest& request) override;
  bool AskCurrentLocation(Place& place, int& odometer, bool odometerEditable) override;
  bool EditDriver(CFahrer& driver) override;
  std::optional<std::string> ChooseSaveFile(const SaveFileRequest& request) override;
  bool EditStandardTrip(CStandardFahrt& trip) override;
  std::optional<std::string> ChooseLogbookFile() override;
  std::optional<std::string> ConvertLegacyLogbook(const std::string& path) override;

  // Dialogs provided by their own modules once they exist.
  std::function<std::optional<std::string>(QWidget*, const std::string&)> passwordDialog;
  // The prompt that stays open after a wrong entry (used wherever the logic checks the entry).
  std::function<std::optional<std::string>(QWidget*, const std::string&, const PasswordCheck&)>
      checkedPasswordDialog;
  std::function<bool(QWidget*, CFahrer&)> driverDialog;
  // Converts a logbook of the older text format at start-up; the path of the new logbook.
  std::function<std::optional<std::string>(const std::string&)> legacyConversion;
  std::function<bool(QWidget*, TripEntryRequest&)> tripDialog;
  std::function<bool(QWidget*, Place&, int&, bool)> locationDialog;
  std::function<bool(QWidget*, CStandardFahrt&)> standardTripDialog;
  std::function<std::optional<std::string>(QWidget*)> logbookFileChooser;

 private:
  const TextSource* m_texts;
  QPointer<QWidget> m_parent;
  UniMessageService m_messages;
};

// Shows file errors of the record file as the "Dateifehler" message.
class FileErrorMessage : public FileErrorReporter {
 public:
  FileErrorMessage(MessageService& messages, const TextSource& texts)
      : m_messages(messages), m_texts(texts) {}
  void ReportFileError(const std::string& systemText, const std::string& fileName) override;
  void ReportFileMessage(int stringId, const std::string& fileName) override;

 private:
  MessageService& m_messages;
  const TextSource& m_texts;
};

}  // namespace odolux::ui
