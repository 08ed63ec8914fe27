#include "app/ui/UiInteraction.h"

#include <QInputDialog>
#include <QLineEdit>

#include "common/Messages.h"
#include "common/StringIds.h"
#include "common/StringTable.h"

namespace odolux::ui {

// Until the program's translation exists, texts come from the German table.
UiInteraction::UiInteraction()
    : m_texts(&StringTable::German()), m_messages(nullptr, &StringTable::German()) {}

void UiInteraction::Attach(const TextSource& texts, QWidget* parent) {
  m_texts = &texts;
  m_parent = parent;
  m_messages = UniMessageService(parent, &texts);
}

int UiInteraction::Show(const Message& message) {
  return m_messages.Show(message);
}

std::optional<std::string> UiInteraction::AskPassword(const std::string& fileName) {
  if (passwordDialog) return passwordDialog(m_parent, fileName);
  bool ok = false;
  QString entered = QInputDialog::getText(m_parent, QString::fromUtf8("Kennwort"),
                                          QString::fromUtf8(fileName), QLineEdit::Password,
                                          QString(), &ok);
  if (!ok) return std::nullopt;
  return entered.toStdString();
}

bool UiInteraction::EnterTrip(TripEntryRequest&) { return false; }

bool UiInteraction::AskCurrentLocation(Place&, int&, bool) { return false; }

bool UiInteraction::EditDriver(CFahrer& driver) {
  return driverDialog ? driverDialog(m_parent, driver) : false;
}

bool UiInteraction::EditStandardTrip(CStandardFahrt&) {
  return false;
}

std::optional<std::string> UiInteraction::ChooseLogbookFile() {
  return std::nullopt;
}

bool UiInteraction::EditGroup(CGruppen&) {
  return false;
}

// Logbooks of the older text format cannot be converted yet.
std::optional<std::string> UiInteraction::ConvertLegacyLogbook(const std::string&) {
  return std::nullopt;
}

void FileErrorMessage::ReportFileError(const std::string& systemText, const std::string& fileName) {
  MessageContext{m_messages, m_texts}.Show(msg::kFileError, MessageStyle::kWarning,
                                           {systemText, fileName});
}

}  // namespace odolux::ui
