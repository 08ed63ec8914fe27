#pragma once
// "Neues Fahrtenbuch": the wizard that collects the vehicle data of a new logbook (template 135).
// On OK it checks make, plate and owner in this order and makes the 168 × 113 copy of a chosen
// vehicle photo in the data folder; creating the logbook is left to the caller.
#include <QImage>
#include <QString>
#include <functional>
#include <string>

#include "app/LogbookCreation.h"
#include "toolkit/ui/CNewDialog.h"

namespace odolux {
class ApplicationContext;
class MessageService;
}  // namespace odolux

class QLabel;
class QLineEdit;

namespace odolux::ui {

class CNewCheckBox;

// The size of the vehicle photo copy.
inline constexpr int kVehiclePhotoWidth = 168;
inline constexpr int kVehiclePhotoHeight = 113;

// The picture drawn into a 168 × 113 image with a white background: scaled to fit without
// enlarging, centred.
QImage VehiclePhotoImage(const QImage& picture);
// Saves the photo copy of `source` in `folder` under a unique name derived from the source's
// file name; the path of the copy, or "" when the picture cannot be read or saved.
std::string SaveVehiclePhotoCopy(const std::string& source, const std::string& folder);

// A file dialog filter written as "text|pattern|text|pattern||" in the form QFileDialog takes.
QString FileDialogFilter(const QString& filter);
// The filter of the picture choosers: "Bilddateien (*.jpg)" and "Alle Dateien (*.*)".
QString PictureFileFilter(const TextSource& texts);

class CNeuDlg : public CNewDialog {
  Q_OBJECT
 public:
  static constexpr int kTemplateId = 135;
  enum ControlId : int {
    kMake = 1006,
    kPlate = 1005,
    kOwner = 1008,
    kTaxOfficeMode = 1011,
    kFreeMode = 1012,
    kPreview = 1004,
    kChoosePhoto = 1009,
    kRemovePhoto = 1013,
    kExtendedOptions = 1054,
  };

  // The defaults come from the regional settings of `ctx.shell`; messages go to `messages`.
  CNeuDlg(ApplicationContext& ctx, MessageService& messages, QWidget* parent = nullptr);

  // The values entered; after OK the photo path is the saved copy.
  NewLogbookValues Values() const;

  void SetTaxOfficeMode(bool on);
  bool TaxOfficeMode() const { return taxOfficeMode_; }
  // Takes the picture as the vehicle photo when the preview can load it.
  bool ChoosePhoto(const QString& path);
  void RemovePhoto();
  const QString& PhotoPath() const { return photoPath_; }

  // The file chooser behind "Auswahl..." (a file dialog unless replaced, e.g. by tests);
  // returns "" when nothing was chosen.
  std::function<QString()> choosePhotoFile;
  // The extended options behind "Erweiterte Optionen..." (the dialog unless replaced); changes
  // currency, VAT rate, numbering, drive type and source logbook and returns true on OK.
  std::function<bool(NewLogbookValues&)> editExtendedOptions;

  // OK: the checks (make, plate, owner missing, with the focus on the field), then the photo
  // copy.
  void accept() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnChoosePhoto();
  void OnExtendedOptions();
  bool Check(QLineEdit* field, int messageId);

  ApplicationContext& ctx_;
  MessageService& messages_;
  NewLogbookValues values_;
  bool taxOfficeMode_ = true;
  QString photoPath_;
  QLineEdit *make_ = nullptr, *plate_ = nullptr, *owner_ = nullptr;
  QLabel* preview_ = nullptr;
};

}  // namespace odolux::ui
