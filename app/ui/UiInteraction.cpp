#include "app/ui/UiInteraction.h"

#include <QInputDialog>
#include <QLineEdit>

#include "common/Messages.h"
#include "common/StringTable.h"

namespace odolux::ui {

namespace {
// Until the program's translation exists, texts come from the German table.
class GermanTexts : public TextSource {
 public:
  std::string Text(int id) const override { return StringTable::German().Text(id); }
};
const GermanTexts kGerman;
}  // namespace

UiInteraction::UiInteraction() : m_texts(&kGerman), m_messages(nullptr, &kGerman) {}

void UiInteraction::Attach(const TextSource& texts, QWidget* parent) {
  m_texts = &texts;
  m_parent = parent;
  m_messages = UniMessageService(parent, &texts);
}

int UiInteraction::Show(const std::string& markup, unsigned style, int seconds) {
  return m_messages.Show(markup, style, seconds);
}

int UiInteraction::ShowId(int stringId, unsigned style, int seconds) {
  return m_messages.ShowId(stringId, style, seconds);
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

bool UiInteraction::EnterTrip(TripEntryRequest& request) {
  return tripDialog ? tripDialog(m_parent, request) : false;
}

bool UiInteraction::AskCurrentLocation(Place& place, int& odometer, bool odometerEditable) {
  return locationDialog ? locationDialog(m_parent, place, odometer, odometerEditable) : false;
}

bool UiInteraction::EditDriver(CFahrer& driver) {
  return driverDialog ? driverDialog(m_parent, driver) : false;
}

void FileErrorMessage::ReportFileError(const std::string& systemText, const std::string& fileName) {
  constexpr int kFileError = 29022;
  MessageContext{m_messages, m_texts}.Show(kFileError, MessageStyle::kWarning,
                                          {systemText, fileName});
}

}  // namespace odolux::ui
