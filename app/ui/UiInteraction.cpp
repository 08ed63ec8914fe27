/*
 * Implements the program's Interaction on Qt. Messages go through a UniMessageService. Password
 * prompts and save-file selection fall back to a Qt dialog or to the base Interaction, and every
 * other dialog is a std::function hook that answers false or nullopt while unset. Attach must run
 * once the translation and the frame exist, replacing the German texts and the parentless message
 * service set by the constructor. FileErrorMessage turns record-file errors into warning messages
 * that carry the file name.
 */
#include "app/ui/UiInteraction.h"

#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>

#include "app/ui/CNeuDlg.h"
#include "common/Messages.h"
#include "common/StringIds.h"
#include "common/StringTable.h"
#include "data/RecordFileMessages.h"
#include "toolkit/ui/CodeBuiltControls.h"

namespace odolux::ui {

// Until the program's translation exists, texts come from the German table.
UiInteraction::UiInteraction()
    : m_texts(&StringTable::German()), m_messages(nullptr, &StringTable::German()) {}

void UiInteraction::Attach(const TextSource& texts, QWidget* parent) {
  m_texts = &texts;
  m_parent = parent;
  // The message service is rebuilt so that message boxes get the new parent window and texts.
  m_messages = UniMessageService(parent, &texts);
}

int UiInteraction::Show(const Message& message) {
  return m_messages.Show(message);
}

std::optional<std::string> UiInteraction::AskPassword(const std::string& fileName) {
  // A set passwordDialog hook takes precedence; otherwise a masked Qt input field asks, with the
  // file name as its label.
  if (passwordDialog) return passwordDialog(m_parent, fileName);
  bool ok = false;
  QString entered = QInputDialog::getText(m_parent, Tr("Kennwort"), QString::fromUtf8(fileName),
                                          QLineEdit::Password, QString(), &ok);
  // Cancel gives nullopt, which differs from an empty password that was confirmed.
  if (!ok) return std::nullopt;
  return entered.toStdString();
}

std::optional<std::string> UiInteraction::AskPasswordChecked(const std::string& fileName,
                                                             const PasswordCheck& accepts) {
  if (checkedPasswordDialog) return checkedPasswordDialog(m_parent, fileName, accepts);
  // Without the hook, the base Interaction's checked prompt runs.
  return Interaction::AskPasswordChecked(fileName, accepts);
}

bool UiInteraction::EnterTrip(TripEntryRequest& request) {
  return tripDialog ? tripDialog(m_parent, request) : false;
}

bool UiInteraction::AskCurrentLocation(Place& place, int& odometer, bool odometerEditable) {
  return locationDialog ? locationDialog(m_parent, place, odometer, odometerEditable) : false;
}

bool UiInteraction::EditDriver(CFahrer& driver) {
  return driverDialog ? driverDialog(m_parent, driver) : false;
}

std::optional<std::string> UiInteraction::ChooseSaveFile(const SaveFileRequest& request) {
  QString start = QString::fromStdString(request.initialFolder);
  // With folder "/data" and proposed name "a", the dialog opens on "/data/a"; without a name it
  // opens on the folder.
  if (!request.proposedName.empty()) {
    start = QDir(start).filePath(QString::fromStdString(request.proposedName));
  }
  QFileDialog dialog(m_parent, QString(), start,
                     FileDialogFilter(QString::fromStdString(request.filter)));
  dialog.setAcceptMode(QFileDialog::AcceptSave);  // asks before an existing file is replaced
  dialog.setFileMode(QFileDialog::AnyFile);
  if (!request.defaultExtension.empty()) {
    // Qt appends this suffix to a typed name that has none.
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
  }
  // A dialog accepted with no selection also counts as cancelled.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first().toStdString();
}

bool UiInteraction::EditStandardTrip(CStandardFahrt& trip) {
  return standardTripDialog ? standardTripDialog(m_parent, trip) : false;
}

std::optional<std::string> UiInteraction::ChooseLogbookFile() {
  return logbookFileChooser ? logbookFileChooser(m_parent) : std::nullopt;
}

std::optional<std::string> UiInteraction::ConvertLegacyLogbook(const std::string& path) {
  return legacyConversion ? legacyConversion(path) : std::nullopt;
}

void FileErrorMessage::ReportFileError(const std::string& systemText, const std::string& fileName) {
  // The system text and the file name fill the two arguments of the kFileError message.
  MessageContext{m_messages, m_texts}.Show(msg::kFileError, MessageStyle::kWarning,
                                           {systemText, fileName});
}

void FileErrorMessage::ReportFileMessage(int stringId, const std::string& fileName) {
  MessageContext{m_messages, m_texts}.Show(stringId, MessageStyle::kWarning, {fileName});
}

}  // namespace odolux::ui
