/*
 * Builds the logbook options dialog in code from ReadLogbookOptions and the options store, and
 * saves the edited values on OK. accept collects all the fields into m_values, lets
 * CheckLogbookOptions pick out a wrong field, then copies a pending photo into the data folder and
 * calls SaveLogbookOptions. A chosen photo stays a mere path in m_newPhoto until then. Removing
 * the photo, by contrast, writes to the options and syncs the logbook file at once. A password
 * change is only recorded in m_values for the save. m_refresh gathers whether the caller must
 * refresh after OK.
 */
#include "app/ui/COptionStammDlg.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/ApplicationContext.h"
#include "app/Paths.h"
#include "app/ShellMessages.h"
#include "app/ui/CKennwortFestlegenDlg.h"
#include "app/ui/CNeuDlg.h"
#include "app/ui/CSteuerdatenDlg.h"
#include "app/ui/DialogFrame.h"
#include "common/Messages.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/CodeBuiltControls.h"
#include "toolkit/ui/LiteralText.h"
#include "toolkit/ui/ToolkitControls.h"

namespace odolux::ui {
namespace {
// Control ids of the mode label and the tax-data link. Neither control is kept as a member.
constexpr int kModeText = 1164;
constexpr int kTaxDataLink = 1310;
}  // namespace

COptionStammDlg::COptionStammDlg(ApplicationContext& ctx, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_values(ReadLogbookOptions(ctx)) {
  setWindowTitle(Tr("Fahrtenbuch Optionen"));
  DialogFrame frame = MakeDialogFrame(this);
  auto* outer = new QVBoxLayout(frame.panel);
  outer->setContentsMargins(22, 18, 22, 18);
  auto* heading = new CHtmlTextCtrl(this, 1001);
  // The heading shows only the file-name part of the open document's path.
  heading->SetText("<h1><blue>" + LiteralMarkupText(FileNamePart(ctx.document.Path())));
  outer->addWidget(heading);

  auto* columns = new QHBoxLayout();
  auto* form = new QFormLayout();
  // A stored text longer than the field's limit (from an older logbook) is not cut on opening.
  auto field = [&](int id, const std::string& value, int maxLength = 0) {
    auto* edit = new QLineEdit(Q(value), this);
    // The object name is the control id, which lets Field(id) find the edit with findChild after
    // CheckLogbookOptions names a wrong field.
    edit->setObjectName(QString::number(id));
    // Example: a make limit of 20 and a stored make of 25 characters give a maximum of 25. A
    // maxLength of 0 sets no limit at all, which is the case for the password and VAT fields.
    if (maxLength > 0) edit->setMaxLength(std::max<int>(maxLength, int(edit->text().size())));
    return edit;
  };
  m_make = field(1006, m_values.make, kMaxMakeLength);
  m_plate = field(1005, m_values.plate, kMaxPlateLength);
  m_owner = field(1008, m_values.owner, kMaxOwnerLength);
  form->addRow(Tr("Marke:"), m_make);
  form->addRow(Tr("Kennzeichen:"), m_plate);
  form->addRow(Tr("Halter:"), m_owner);
  // The stored password is never shown. The field holds eight asterisks when one is set and is
  // disabled, so it changes only through the "Kennwort festlegen..." link.
  m_password = field(1019, ctx.options.GetText(OptionKey::kPassword).empty() ? "" : "********");
  m_password->setEchoMode(QLineEdit::Password);
  m_password->setEnabled(false);
  auto* passwordRow = new QHBoxLayout();
  passwordRow->addWidget(m_password, 1);
  auto* setPassword = new CHtmlTextCtrl(this, 1151);
  setPassword->setObjectName(QString::number(1151));
  setPassword->SetText("<link>" + Tr("Kennwort festlegen...") + "</link>");
  setPassword->setMinimumWidth(setPassword->MeasureWidth() + 4);
  passwordRow->addWidget(setPassword);
  form->addRow(Tr("Kennwort:"), passwordRow);
  // Only the free mode (0) reads "Normaler Modus"; every other value is the tax-office mode.
  int mode = ctx.options.GetNumber(OptionKey::kMode, 0);
  auto* modeText = new QLabel(
      Q(ctx.shell.localization.Text(mode == 0 ? msg::kTextFreeMode : msg::kTextTaxOfficeMode)),
      this);
  modeText->setObjectName(QString::number(kModeText));
  form->addRow(Tr("Modus:"), modeText);
  m_currency = field(1135, m_values.currency, kMaxCurrencyLength);
  form->addRow(Tr("Währung:"), m_currency);
  m_separator = new QComboBox(this);
  m_separator->setObjectName(QString::number(1148));
  form->addRow(Tr("Trennzeichen:"), m_separator);
  // The VAT field keeps the stored text as is. It is checked only in accept.
  m_vat = field(1088, m_values.vatText);
  form->addRow(Tr("Umsatzsteuer:"), m_vat);
  m_fuel = new QComboBox(this);
  m_fuel->setObjectName(QString::number(1092));
  m_fuel->addItem(Q(ctx.shell.localization.Text(msg::kTextLitres)));
  m_fuel->addItem(Q(ctx.shell.localization.Text(msg::kTextKilowattHours)));
  // The stored fuel unit is used directly as the combo index: 0 for litres, 1 for kilowatt hours.
  m_fuel->setCurrentIndex(m_values.fuelUnit);
  form->addRow(Tr("Tankeinheit:"), m_fuel);
  // Wide enough for a make or owner of usual length without scrolling inside the field.
  for (QLineEdit* edit : {m_make, m_plate, m_owner}) edit->setMinimumWidth(220);
  columns->addLayout(form, 1);

  auto* photoBox = new QVBoxLayout();
  photoBox->addWidget(new QLabel(Tr("Foto"), this));
  m_photo = new QLabel(this);
  // The extra 2 pixels leave room for the 1-pixel border on each side of the photo.
  m_photo->setFixedSize(kVehiclePhotoWidth + 2, kVehiclePhotoHeight + 2);
  m_photo->setAlignment(Qt::AlignCenter);
  m_photo->setStyleSheet("border: 1px solid #e0e0e0; background: white; border-radius: 0;");
  photoBox->addWidget(m_photo);
  auto* photoButtons = new QHBoxLayout();
  auto* choose = new CNewButtonCtrl2(Tr("Wählen..."), this);
  choose->setObjectName(QString::number(1009));
  m_removePhoto = new CNewButtonCtrl2(Tr("Entfernen"), this);
  m_removePhoto->setObjectName(QString::number(1013));
  photoButtons->addWidget(choose);
  photoButtons->addWidget(m_removePhoto);
  photoBox->addLayout(photoButtons);
  photoBox->addStretch(1);
  // The tax data have a dialog of their own, which stores them when it is confirmed.
  auto* taxData = new CHtmlTextCtrl(this, kTaxDataLink);
  taxData->setObjectName(QString::number(kTaxDataLink));
  taxData->SetText("<link>" + Tr("Steuerdaten...") + "</link>");
  taxData->setMinimumWidth(taxData->MeasureWidth() + 4);
  photoBox->addWidget(taxData);
  columns->addSpacing(18);
  columns->addLayout(photoBox);
  outer->addLayout(columns);

  QPushButton* ok = AddDialogButton(frame, Tr("OK"), true);
  QPushButton* cancel = AddDialogButton(frame, Tr("Abbrechen"));
  // The buttons are named with the IDOK and IDCANCEL ids, like the other controls that carry their
  // ids as object names.
  ok->setObjectName(QString::number(IDOK));
  cancel->setObjectName(QString::number(IDCANCEL));

  connect(ok, &QPushButton::clicked, this, &COptionStammDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(choose, &QPushButton::clicked, this, &COptionStammDlg::ChoosePhoto);
  connect(m_removePhoto, &QPushButton::clicked, this, &COptionStammDlg::RemovePhoto);
  connect(setPassword, &CHtmlTextCtrl::command, this, [this](int) { SetPassword(); });
  connect(taxData, &CHtmlTextCtrl::command, this, [this](int) {
    CSteuerdatenDlg dialog(m_ctx, this);
    dialog.exec();
  });
  // The separator entries are built from the currency text, so they are rebuilt whenever editing
  // of the currency finishes.
  connect(m_currency, &QLineEdit::editingFinished, this, &COptionStammDlg::FillSeparators);
  // The first fill must come before the stored separator index is selected; on the empty combo,
  // FillSeparators keeps index 0.
  FillSeparators();
  m_separator->setCurrentIndex(m_values.decimalIndex);
  ShowPhoto();
}

QLineEdit* COptionStammDlg::Field(int id) const {
  // Returns null when no QLineEdit carries that id, for example for the combo ids 1148 and 1092.
  return findChild<QLineEdit*>(QString::number(id));
}

void COptionStammDlg::FillSeparators() {
  // An empty combo reports -1; that index is clamped to 0 so the refill selects the first entry.
  int current = std::max(0, m_separator->currentIndex());
  m_separator->clear();
  // Exactly two entries are built, indices 0 and 1, each from the current currency text. The
  // previous selection is restored afterwards.
  for (int i = 0; i < 2; ++i) {
    m_separator->addItem(Q(DecimalSeparatorEntry(i, m_currency->text().toStdString(), m_ctx)));
  }
  m_separator->setCurrentIndex(current);
}

void COptionStammDlg::ShowPhoto() {
  QPixmap pixmap;
  // A pending chosen picture takes precedence over the stored photo. It is read with automatic
  // transformation and passed through VehiclePhotoImage.
  if (!m_newPhoto.empty()) {
    QImageReader reader(Q(m_newPhoto));
    reader.setAutoTransform(true);
    pixmap = QPixmap::fromImage(VehiclePhotoImage(reader.read()));
  } else {
    const auto& bytes = m_ctx.options.Photo();
    // Otherwise the stored photo bytes are decoded. No bytes leave the pixmap null.
    if (!bytes.empty()) pixmap.loadFromData(bytes.data(), static_cast<uint>(bytes.size()));
  }
  m_photo->setPixmap(pixmap);
  // "Entfernen" is enabled only when a picture is actually shown. An unreadable file or a missing
  // photo disables it.
  m_removePhoto->setEnabled(!pixmap.isNull());
}

void COptionStammDlg::ChoosePhoto() {
  QString chosen = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                PictureFileFilter(m_ctx.shell.localization));
  // A cancelled file dialog returns an empty string, and nothing changes.
  if (!chosen.isEmpty()) TakeChosenPhoto(chosen.toStdString());
}

bool COptionStammDlg::TakeChosenPhoto(const std::string& path) {
  QImageReader reader(Q(path));
  // An unreadable file returns false and keeps any earlier choice and its preview.
  if (!reader.canRead()) return false;
  m_newPhoto = path;
  ShowPhoto();
  return true;
}

void COptionStammDlg::RemovePhoto() {
  // MB_DEFBUTTON2 makes Cancel the default button. Any answer other than OK leaves the photo
  // alone.
  unsigned style = MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2;
  if (m_ctx.Messages().Show(msg::kAskRemovePhoto, style) != IDOK) return;
  m_newPhoto.clear();
  // Unlike a newly chosen picture, the removal is stored in the options and synced to the logbook
  // file right away. Cancelling the dialog afterwards does not bring the photo back.
  m_ctx.options.SetPhotoFromFile("");
  m_ctx.files.LogbookFile.Sync();
  m_refresh = true;
  ShowPhoto();
}

void COptionStammDlg::SetPassword() {
  bool has = !m_ctx.options.GetText(OptionKey::kPassword).empty();
  // The password dialog is told whether a password already exists.
  CKennwortFestlegenDlg dialog(has, m_ctx.interaction, m_ctx.shell.localization, this);
  if (dialog.exec() != QDialog::Accepted) return;
  const PasswordChange& change = dialog.Change();
  // kSet records the new password and kRemove records an empty one. Any other kind changes
  // nothing. In every case the change is only written by SaveLogbookOptions in accept.
  if (change.kind == PasswordChange::kSet) {
    m_values.newPassword = change.password;
    m_password->setText(QStringLiteral("********"));
  } else if (change.kind == PasswordChange::kRemove) {
    m_values.newPassword = std::string();
    m_password->clear();
  }
}

void COptionStammDlg::accept() {
  // All the fields are copied into m_values first, because CheckLogbookOptions validates m_values
  // and not the controls.
  m_values.make = m_make->text().toStdString();
  m_values.plate = m_plate->text().toStdString();
  m_values.owner = m_owner->text().toStdString();
  m_values.currency = m_currency->text().toStdString();
  m_values.decimalIndex = m_separator->currentIndex();
  m_values.vatText = m_vat->text().toStdString();
  m_values.fuelUnit = m_fuel->currentIndex();
  int focus = CheckLogbookOptions(m_values, m_ctx.Messages());
  if (focus != 0) {
    // The returned id may name a control that is not a line edit. In that case no field is
    // focused, but the dialog still stays open.
    if (QLineEdit* f = Field(focus)) {
      f->setFocus();
      f->selectAll();
    }
    return;
  }
  if (!m_newPhoto.empty()) {
    // Copied only now, so that a cancelled dialog leaves nothing behind in the data folder.
    std::string copy = SaveVehiclePhotoCopy(m_newPhoto, m_ctx.shell.paths.DataFolder());
    // If the copy fails and returns an empty path, the stored photo and the refresh flag are left
    // as they were.
    if (!copy.empty()) {
      m_ctx.options.SetPhotoFromFile(copy);
      m_refresh = true;
    }
  }
  // The |= keeps a refresh requested by the photo even when SaveLogbookOptions reports no change.
  m_refresh |= SaveLogbookOptions(m_values, m_ctx);
  QDialog::accept();
}

}  // namespace odolux::ui
