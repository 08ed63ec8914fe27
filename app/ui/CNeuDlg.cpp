/*
 * Builds the dialog that collects a new logbook's vehicle data, plus the helpers it uses for the
 * vehicle photo and for file-dialog filters. The constructor wires the generated form's controls,
 * seeds values_ from the regional defaults, and starts in tax-office mode with no photo. While the
 * dialog is open, choosing a photo only records photoPath_ and shows a preview, and the
 * extended-options editor changes only the non-text fields of values_. accept() checks make, plate
 * and owner, then writes the scaled photo copy into the data folder, so after OK Values() reports
 * the copy's path instead of the chosen source.
 */
#include "app/ui/CNeuDlg.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "app/ApplicationContext.h"
#include "app/ShellMessages.h"
#include "app/UniqueFileName.h"
#include "app/ui/COptionErweitertDlg.h"
#include "common/Messages.h"
#include "common/StringIds.h"
#include "toolkit/ui/ToolkitControls.h"
#include "ui_135.h"

namespace odolux::ui {

namespace {

// The texts beside each mode box: a click on them chooses the mode as well.
constexpr int kTaxOfficeTexts[] = {1014, 1016};
constexpr int kFreeTexts[] = {1015, 1017};

// Applies the orientation stored in the file, so the preview and the copy show the picture as it
// is meant to be seen; a null image is how callers tell that the file could not be read.
QImage LoadPicture(const QString& path) {
  QImageReader reader(path);
  reader.setAutoTransform(true);
  return reader.read();
}

}  // namespace

QImage VehiclePhotoImage(const QImage& picture) {
  QImage out(kVehiclePhotoWidth, kVehiclePhotoHeight, QImage::Format_RGB32);
  out.fill(Qt::white);
  if (picture.isNull()) return out;
  QSize size = picture.size();
  // The picture is only ever shrunk: 336 × 113 scales to 168 × 56 and is centred at y = 28, while
  // 100 × 50 stays as it is and is drawn at (34, 31).
  if (size.width() > kVehiclePhotoWidth || size.height() > kVehiclePhotoHeight)
    size.scale(kVehiclePhotoWidth, kVehiclePhotoHeight, Qt::KeepAspectRatio);
  // Scaling a very thin picture can round one side to zero (1000 × 1 becomes 168 × 0); at least
  // one pixel keeps the picture visible.
  size = size.expandedTo(QSize(1, 1));
  QPainter p(&out);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  QRect target((kVehiclePhotoWidth - size.width()) / 2, (kVehiclePhotoHeight - size.height()) / 2,
               size.width(), size.height());
  p.drawImage(target, picture);
  return out;
}

std::string SaveVehiclePhotoCopy(const std::string& source, const std::string& folder) {
  QImage picture = LoadPicture(QString::fromStdString(source));
  if (picture.isNull()) return "";
  std::string name = QFileInfo(QString::fromStdString(source)).fileName().toStdString();
  // UniqueFileName picks a name that does not clash in folder; an empty answer abandons the copy
  // before anything is written.
  std::string unique = UniqueFileName(folder, name);
  if (unique.empty()) return "";
  std::string path = folder;
  // A slash is added only when folder lacks a trailing one; an empty folder leaves a bare name,
  // which QImage::save resolves against the working directory.
  if (!path.empty() && path.back() != '/') path += '/';
  path += unique;
  QImage copy = VehiclePhotoImage(picture);
  QString target = QString::fromStdString(path);
  // The copy keeps the chosen name; a name without a known picture suffix is written as PNG.
  if (!copy.save(target) && !copy.save(target, "PNG")) return "";
  return path;
}

QString FileDialogFilter(const QString& filter) {
  // Walks the parts as text/pattern pairs, and the empty text before the closing "||" ends the
  // walk. For example, "Bilder|*.jpg;*.png||" gives "Bilder (*.jpg *.png)".
  QStringList parts = filter.split('|');
  QStringList entries;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty()) break;
    QString text = parts[i];
    QString patterns = parts[i + 1];
    // Within one entry Qt separates patterns by spaces, while the input separates them by
    // semicolons.
    patterns.replace(';', ' ');
    // The text usually names the patterns already ("Bilddateien (*.jpg)"); Qt reads the
    // patterns from the last parentheses, so they must be the real ones.
    if (!text.endsWith('(' + patterns + ')')) text += " (" + patterns + ')';
    entries << text;
  }
  // QFileDialog separates whole entries by ";;".
  return entries.join(QStringLiteral(";;"));
}

QString PictureFileFilter(const TextSource& texts) {
  QString format = QStringLiteral("%1 (*.jpg)|*.jpg|%2 (*.*)|*.*||");
  return FileDialogFilter(format.arg(QString::fromStdString(texts.Text(msg::kTextImageFiles)),
                                     QString::fromStdString(texts.Text(msg::kTextAllFiles))));
}

CNeuDlg::CNeuDlg(ApplicationContext& ctx, MessageService& messages, QWidget* parent)
    : CNewDialog(kTemplateId, parent), ctx_(ctx), messages_(messages) {
  Ui::Dlg135 ui;
  ui.setupUi(this);
  setModal(true);
  SetTextSource(&ctx.shell.localization);
  InitDialog();

  const RegionalDefaults& regional = ctx.shell.regional;
  values_.currency = regional.currency;
  values_.vatRate = regional.standardRate;
  values_.dayNumbering = true;
  values_.driveType = 0;

  make_ = ControlAs<QLineEdit>(kMake);
  plate_ = ControlAs<QLineEdit>(kPlate);
  owner_ = ControlAs<QLineEdit>(kOwner);
  make_->setMaxLength(kMaxMakeLength);
  plate_->setMaxLength(kMaxPlateLength);
  owner_->setMaxLength(kMaxOwnerLength);
  preview_ = ControlAs<QLabel>(kPreview);
  preview_->setAlignment(Qt::AlignCenter);
  preview_->setStyleSheet("QLabel { background: white; border: 1px solid #c8cdd4; }");

  // The two modes are one exclusive choice: a click, the arrow keys or a click on a mode's
  // texts move it.
  auto* modes = new QButtonGroup(this);
  modes->setExclusive(true);
  auto* taxOffice = ControlAs<QAbstractButton>(kTaxOfficeMode);
  modes->addButton(taxOffice);
  modes->addButton(ControlAs<QAbstractButton>(kFreeMode));
  // Only the tax-office button is connected. In an exclusive group its toggled signal fires both
  // when it is selected and when the free mode takes over, so this one handler keeps
  // taxOfficeMode_ right for both modes.
  connect(taxOffice, &QAbstractButton::toggled, this, [this](bool on) { taxOfficeMode_ = on; });
  // Clicks on the texts beside the boxes reach eventFilter, which chooses the matching mode.
  for (int id : kTaxOfficeTexts) Control(id)->installEventFilter(this);
  for (int id : kFreeTexts) Control(id)->installEventFilter(this);
  SetTaxOfficeMode(true);

  connect(ControlAs<QAbstractButton>(kChoosePhoto), &QAbstractButton::clicked, this,
          &CNeuDlg::OnChoosePhoto);
  connect(ControlAs<QAbstractButton>(kRemovePhoto), &QAbstractButton::clicked, this,
          &CNeuDlg::RemovePhoto);
  connect(ControlAs<QAbstractButton>(kExtendedOptions), &QAbstractButton::clicked, this,
          &CNeuDlg::OnExtendedOptions);
  connect(ControlAs<QAbstractButton>(1), &QAbstractButton::clicked, this, &CNeuDlg::accept);
  connect(ControlAs<QAbstractButton>(2), &QAbstractButton::clicked, this, &CNeuDlg::reject);
  // Starts with no photo: both photo paths and the preview are cleared, and the remove button is
  // disabled.
  RemovePhoto();
  make_->setFocus();
}

NewLogbookValues CNeuDlg::Values() const {
  NewLogbookValues v = values_;
  v.make = make_->text().toStdString();
  v.plate = plate_->text().toStdString();
  v.owner = owner_->text().toStdString();
  v.taxOfficeMode = taxOfficeMode_;
  // Before OK, values_.photoPath is empty (RemovePhoto and accept clear it), so the chosen source
  // is reported. After a successful copy, the copy's path is reported instead.
  if (v.photoPath.empty()) v.photoPath = photoPath_.toStdString();
  return v;
}

void CNeuDlg::SetTaxOfficeMode(bool on) {
  // Set directly because checking a button that is already checked emits no toggled signal.
  taxOfficeMode_ = on;
  ControlAs<QAbstractButton>(on ? kTaxOfficeMode : kFreeMode)->setChecked(true);
}

bool CNeuDlg::ChoosePhoto(const QString& path) {
  QImage picture = LoadPicture(path);
  // An unreadable file leaves the earlier photo, preview and remove button as they were.
  if (picture.isNull()) return false;
  photoPath_ = path;
  // The preview is the same 168 × 113 white-backed composition that accept will save.
  preview_->setPixmap(QPixmap::fromImage(VehiclePhotoImage(picture)));
  Control(kRemovePhoto)->setEnabled(true);
  return true;
}

void CNeuDlg::RemovePhoto() {
  photoPath_.clear();
  values_.photoPath.clear();
  preview_->setPixmap(QPixmap());
  Control(kRemovePhoto)->setEnabled(false);
}

void CNeuDlg::OnChoosePhoto() {
  QString path = choosePhotoFile
                     ? choosePhotoFile()
                     : QFileDialog::getOpenFileName(this, QString(), QString(),
                                                    PictureFileFilter(ctx_.shell.localization));
  // A cancelled chooser gives an empty path and changes nothing; a file that is not a picture is
  // dropped by ChoosePhoto without a message.
  if (!path.isEmpty()) ChoosePhoto(path);
}

void CNeuDlg::OnExtendedOptions() {
  // Edits a copy so that a cancelled editor leaves values_ untouched. Only the five option fields
  // are taken back, so the editor cannot change the names or the photo path.
  NewLogbookValues edited = values_;
  bool ok = editExtendedOptions ? editExtendedOptions(edited)
                                : COptionErweitertDlg::Edit(this, ctx_, messages_, edited);
  if (!ok) return;
  values_.currency = edited.currency;
  values_.vatRate = edited.vatRate;
  values_.dayNumbering = edited.dayNumbering;
  values_.driveType = edited.driveType;
  values_.sourceLogbook = edited.sourceLogbook;
}

bool CNeuDlg::Check(QLineEdit* field, int messageId) {
  // A text of only blanks names nothing (the owner also becomes the first driver).
  if (!field->text().trimmed().isEmpty()) return true;
  // The message is shown as information and the focus moves to the empty field. accept stops at
  // the first failing check, so each OK shows at most one message.
  MessageContext{messages_, ctx_.shell.localization}.Show(messageId, MessageStyle::kInformation);
  field->setFocus();
  return false;
}

void CNeuDlg::accept() {
  if (!Check(make_, msg::kMakeMissing) || !Check(plate_, msg::kPlateMissing) ||
      !Check(owner_, msg::kOwnerMissing))
    return;
  // Cleared first, so a failed copy leaves the photo path empty.
  values_.photoPath.clear();
  if (!photoPath_.isEmpty()) {
    // A photo that cannot be copied is dropped.
    values_.photoPath =
        SaveVehiclePhotoCopy(photoPath_.toStdString(), ctx_.shell.paths.DataFolder());
    // photoPath_ is cleared too, so that Values() reports no photo rather than falling back to the
    // source.
    if (values_.photoPath.empty()) photoPath_.clear();
  }
  // The dialog closes with OK even when the copy failed; the logbook then simply has no photo.
  CNewDialog::accept();
}

bool CNeuDlg::eventFilter(QObject* watched, QEvent* event) {
  // A mouse release on one of the mode texts selects that mode, and the event is still passed on
  // to the base class.
  if (event->type() == QEvent::MouseButtonRelease) {
    for (int id : kTaxOfficeTexts)
      if (watched == Control(id)) SetTaxOfficeMode(true);
    for (int id : kFreeTexts)
      if (watched == Control(id)) SetTaxOfficeMode(false);
  }
  return CNewDialog::eventFilter(watched, event);
}

}  // namespace odolux::ui
