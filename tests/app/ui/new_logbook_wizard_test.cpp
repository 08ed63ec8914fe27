// The new-logbook wizard: its checks, the mode pair, the photo copy and the logbook it creates.
#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "app/ShellMessages.h"
#include "app/ui/CNeuDlg.h"
#include "app/ui/COptionErweitertDlg.h"
#include "app/ui/NewLogbookWizard.h"
#include "support/LogbookFixture.h"

namespace odolux::test {
namespace {

using ui::CNeuDlg;
using ui::COptionErweitertDlg;

// Adds helpers to the logbook fixture that fill the wizard's fields, confirm it, run it modally
// and create test pictures.
class NewLogbookWizardTest : public LogbookFixture {
 protected:
  // Texts are converted from UTF-8 so that umlauts and "Š" reach the fields intact.
  void Fill(CNeuDlg& dlg, const char* make, const char* plate, const char* owner) {
    dlg.ControlAs<QLineEdit>(CNeuDlg::kMake)->setText(QString::fromUtf8(make));
    dlg.ControlAs<QLineEdit>(CNeuDlg::kPlate)->setText(QString::fromUtf8(plate));
    dlg.ControlAs<QLineEdit>(CNeuDlg::kOwner)->setText(QString::fromUtf8(owner));
  }
  // Control 1 is the dialog's OK button.
  void ClickOk(CNeuDlg& dlg) { dlg.ControlAs<QAbstractButton>(1)->click(); }

  // Runs the wizard as the program does; `answer` fills the open dialog and confirms it.
  bool RunWizard(std::function<void(CNeuDlg&)> answer) {
    // The zero-delay timer fires once RunNewLogbookWizard's modal dialog is running its event
    // loop, so the active modal widget is the wizard's dialog.
    QTimer::singleShot(0, [answer] {
      auto* dlg = qobject_cast<CNeuDlg*>(QApplication::activeModalWidget());
      ASSERT_NE(dlg, nullptr);
      answer(*dlg);
      // A dialog the answer left open is rejected, so the modal run returns and the test cannot
      // hang.
      if (dlg->isVisible()) dlg->reject();
    });
    return ui::RunNewLogbookWizard(nullptr, ctx);
  }

  // Saves a solid-colour image into the test directory and returns its path. A failed save is
  // reported, but the test goes on.
  std::string Picture(const char* name, QSize size, QColor colour = Qt::red) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    std::string path = dir.File(name);
    EXPECT_TRUE(image.save(QString::fromStdString(path)));
    return path;
  }
};

struct CheckCase {
  const char* make;
  const char* plate;
  const char* owner;
  // The expected message id and the control that must get the focus.
  int message;
  int focus;
};

class WizardCheckTest : public NewLogbookWizardTest,
                        public ::testing::WithParamInterface<CheckCase> {};

// Only the first missing field is reported. Its message uses style 64, and the dialog stays open
// without being accepted.
TEST_P(WizardCheckTest, FirstMissingFieldIsReportedAndGetsTheFocus) {
  const CheckCase& c = GetParam();
  CNeuDlg dlg(ctx, ui);
  dlg.show();
  Fill(dlg, c.make, c.plate, c.owner);
  ClickOk(dlg);
  ASSERT_EQ(ui.ShownIds(), std::vector<int>{c.message});
  EXPECT_EQ(ui.shown[0].style, 64u);
  EXPECT_EQ(dlg.focusWidget(), dlg.Control(c.focus));
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_NE(dlg.result(), QDialog::Accepted);
}

// Fields are checked as make, then plate, then owner, whatever the later fields hold. Text made
// only of spaces counts as missing.
INSTANTIATE_TEST_SUITE_P(
    Checks, WizardCheckTest,
    ::testing::Values(CheckCase{"", "", "", msg::kMakeMissing, CNeuDlg::kMake},
                      CheckCase{"", "F-AB 1234", "Erika", msg::kMakeMissing, CNeuDlg::kMake},
                      CheckCase{"VW", "", "", msg::kPlateMissing, CNeuDlg::kPlate},
                      CheckCase{"VW", "", "Erika", msg::kPlateMissing, CNeuDlg::kPlate},
                      CheckCase{"VW", "F-AB 1234", "", msg::kOwnerMissing, CNeuDlg::kOwner},
                      CheckCase{"   ", "F-AB 1234", "Erika", msg::kMakeMissing, CNeuDlg::kMake},
                      CheckCase{"VW", "F-AB 1234", "  ", msg::kOwnerMissing, CNeuDlg::kOwner}));

TEST_F(NewLogbookWizardTest, ExtendedOptionsRefuseNonsenseWithAMessageAndTheFieldFocused) {
  struct Case {
    const char* currency;
    const char* vat;
    int message;
    int focus;
  } cases[] = {{"EUR", "abc", msg::kVatRateInvalid, COptionErweitertDlg::kVatRate},
               {"EUR", "nan", msg::kVatRateInvalid, COptionErweitertDlg::kVatRate},
               {"EUR", "101", msg::kVatRateInvalid, COptionErweitertDlg::kVatRate},
               {"", "19", msg::kCurrencyMissing, COptionErweitertDlg::kCurrency},
               {" ", "abc", msg::kCurrencyMissing, COptionErweitertDlg::kCurrency}};
  for (const Case& c : cases) {
    NewLogbookValues values;
    // Every case gets a new dialog and a cleared message list, so each run shows only its own
    // message.
    COptionErweitertDlg dlg(ctx, ui, ui, values);
    dlg.show();
    dlg.ControlAs<QLineEdit>(COptionErweitertDlg::kCurrency)->setText(c.currency);
    dlg.ControlAs<QLineEdit>(COptionErweitertDlg::kVatRate)->setText(c.vat);
    ui.shown.clear();
    dlg.ControlAs<QAbstractButton>(1)->click();
    EXPECT_EQ(ui.ShownIds(), std::vector<int>{c.message}) << c.currency << "/" << c.vat;
    EXPECT_TRUE(dlg.isVisible()) << c.vat;
    EXPECT_EQ(dlg.focusWidget(), dlg.Control(c.focus)) << c.currency << "/" << c.vat;
  }
  NewLogbookValues values;
  COptionErweitertDlg dlg(ctx, ui, ui, values);
  dlg.show();
  // A comma decimal with a percent sign is accepted: "7,5 %" gives 750, the rate in hundredths of
  // a percent.
  dlg.ControlAs<QLineEdit>(COptionErweitertDlg::kVatRate)->setText("7,5 %");
  ui.shown.clear();
  dlg.ControlAs<QAbstractButton>(1)->click();
  EXPECT_TRUE(ui.shown.empty());
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(dlg.Values().vatRate, 750);
}

// Each OK reports the next missing field in order. After three refusals the fourth OK accepts and
// closes the dialog.
TEST_F(NewLogbookWizardTest, ChecksComeInOrderUntilTheWizardCloses) {
  CNeuDlg dlg(ctx, ui);
  dlg.show();
  ClickOk(dlg);
  Fill(dlg, "VW", "", "");
  ClickOk(dlg);
  Fill(dlg, "VW", "F-AB 1234", "");
  ClickOk(dlg);
  Fill(dlg, "VW", "F-AB 1234", "Erika Muster");
  ClickOk(dlg);
  EXPECT_EQ(ui.ShownIds(),
            (std::vector<int>{msg::kMakeMissing, msg::kPlateMissing, msg::kOwnerMissing}));
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_FALSE(dlg.isVisible());
}

TEST_F(NewLogbookWizardTest, CreatingTheSameVehicleTwiceGivesUniqueFileNames) {
  auto answer = [this](CNeuDlg& dlg) {
    Fill(dlg, "VW", "F-AB 1234", "Erika Muster");
    ClickOk(dlg);
  };
  ASSERT_TRUE(RunWizard(answer));
  // The file is named after make and plate, and the owner becomes the only driver.
  EXPECT_EQ(FileNamePartOf(ctx.shell.currentLogbookPath), "VW F-AB 1234.km2");
  EXPECT_EQ(ctx.options.GetText(OptionKey::kOwner), "Erika Muster");
  ASSERT_EQ(ctx.document.drivers.Count(), 1);
  EXPECT_EQ(ctx.document.drivers.NameAt(0), "Erika Muster");

  ASSERT_TRUE(RunWizard(answer));
  // The first file already exists in the data folder, so the second gets "2" added to its stem:
  // "VW F-AB 12342.km2".
  EXPECT_EQ(FileNamePartOf(ctx.shell.currentLogbookPath), "VW F-AB 12342.km2");
  EXPECT_TRUE(std::filesystem::exists(dir.File("home/daten/VW F-AB 1234.km2")));
  EXPECT_TRUE(ui.shown.empty());
}

TEST_F(NewLogbookWizardTest, CancelCreatesNothing) {
  EXPECT_FALSE(RunWizard([this](CNeuDlg& dlg) {
    Fill(dlg, "VW", "F-AB 1234", "Erika Muster");
    // Control 2 cancels. The wizard then returns false and leaves no current logbook path.
    dlg.ControlAs<QAbstractButton>(2)->click();
  }));
  EXPECT_EQ(ctx.shell.currentLogbookPath, "");
}

TEST_F(NewLogbookWizardTest, ModeAndExtendedOptionsReachTheNewLogbook) {
  ASSERT_TRUE(RunWizard([this](CNeuDlg& dlg) {
    Fill(dlg, "Škoda", "B-X 9", "Max");
    dlg.ControlAs<QAbstractButton>(CNeuDlg::kFreeMode)->click();
    // The hook replaces the extended options dialog and changes the values directly. Its make is
    // ignored: the make typed on the first page is the one stored.
    dlg.editExtendedOptions = [](NewLogbookValues& v) {
      v.currency = "CHF";
      v.vatRate = 770;
      v.dayNumbering = false;
      v.driveType = 1;
      v.make = "ignored";
      return true;
    };
    dlg.ControlAs<QAbstractButton>(CNeuDlg::kExtendedOptions)->click();
    ClickOk(dlg);
  }));
  // The free mode clicked above stores mode 0, and dayNumbering false stores 0 for day numbers.
  EXPECT_EQ(ctx.options.GetNumber(OptionKey::kMode), 0);
  EXPECT_EQ(ctx.options.GetText(OptionKey::kCurrency), "CHF");
  EXPECT_EQ(ctx.options.GetNumber(OptionKey::kVatRate), 770);
  EXPECT_EQ(ctx.options.GetNumber(OptionKey::kShowDayNumbers), 0);
  EXPECT_EQ(ctx.options.GetNumber(OptionKey::kDriveType), 1);
  EXPECT_EQ(ctx.options.GetText(OptionKey::kMake), "Škoda");
}

TEST_F(NewLogbookWizardTest, DefaultsComeFromTheRegionalSettings) {
  // Currency and standard VAT rate come from the regional settings. Tax-office mode and day
  // numbering start on, and drive type starts at 0.
  ctx.shell.regional.currency = "DKK";
  ctx.shell.regional.standardRate = 2500;
  CNeuDlg dlg(ctx, ui);
  NewLogbookValues v = dlg.Values();
  EXPECT_EQ(v.currency, "DKK");
  EXPECT_EQ(v.vatRate, 2500);
  EXPECT_TRUE(v.taxOfficeMode);
  EXPECT_TRUE(v.dayNumbering);
  EXPECT_EQ(v.driveType, 0);
  EXPECT_EQ(v.sourceLogbook, "");
}

TEST_F(NewLogbookWizardTest, ModeBoxesAndTheirTextsActAsARadioPair) {
  CNeuDlg dlg(ctx, ui);
  auto* tax = dlg.ControlAs<QAbstractButton>(CNeuDlg::kTaxOfficeMode);
  auto* free = dlg.ControlAs<QAbstractButton>(CNeuDlg::kFreeMode);
  // Only a release is sent, with no press, so the controls must react to the release alone.
  auto release = [&dlg](int id) {
    QWidget* w = dlg.Control(id);
    QMouseEvent e(QEvent::MouseButtonRelease, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)),
                  Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  };
  EXPECT_TRUE(tax->isChecked());
  EXPECT_FALSE(free->isChecked());
  tax->click();  // clicking the chosen box keeps it chosen
  EXPECT_TRUE(tax->isChecked());
  free->click();
  EXPECT_FALSE(dlg.TaxOfficeMode());
  EXPECT_FALSE(tax->isChecked());
  EXPECT_TRUE(free->isChecked());
  // Controls 1014 and 1016 select tax-office mode, and 1015 and 1017 select free mode. Each starts
  // from the opposite mode so that a change can be seen.
  for (int id : {1014, 1016}) {
    dlg.SetTaxOfficeMode(false);
    release(id);
    EXPECT_TRUE(dlg.TaxOfficeMode()) << id;
  }
  for (int id : {1015, 1017}) {
    dlg.SetTaxOfficeMode(true);
    release(id);
    EXPECT_FALSE(dlg.TaxOfficeMode()) << id;
    EXPECT_TRUE(free->isChecked()) << id;
  }
}

struct ModeKeysCase {
  std::vector<Qt::Key> keys;  // pressed on the focused mode button
  int storedMode;             // option 15 of the new logbook
};

class WizardModeKeysTest : public NewLogbookWizardTest,
                           public ::testing::WithParamInterface<ModeKeysCase> {};

// The modes are a real radio pair: Tab reaches the chosen one, the arrow keys move the choice,
// and what the keys chose is what the new logbook stores.
TEST_P(WizardModeKeysTest, TabReachesTheModesAndArrowsMoveTheChoice) {
  const ModeKeysCase& c = GetParam();
  ASSERT_TRUE(RunWizard([this, &c](CNeuDlg& dlg) {
    auto* tax = qobject_cast<QRadioButton*>(dlg.Control(CNeuDlg::kTaxOfficeMode));
    auto* free = qobject_cast<QRadioButton*>(dlg.Control(CNeuDlg::kFreeMode));
    ASSERT_NE(tax, nullptr);
    ASSERT_NE(free, nullptr);
    Fill(dlg, "VW", "F-AB 1234", "Max");
    // The dialog must be the active window before key events move focus within it.
    QApplication::setActiveWindow(&dlg);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    dlg.ControlAs<QLineEdit>(CNeuDlg::kOwner)->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), dlg.ControlAs<QLineEdit>(CNeuDlg::kOwner));
    auto press = [](Qt::Key key) {
      QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
      QApplication::sendEvent(QApplication::focusWidget(), &e);
    };
    // The Tab loop is capped at 30 presses, so a focus chain that never reaches the tax button
    // fails the assertion instead of looping forever.
    for (int i = 0; i < 30 && QApplication::focusWidget() != tax; ++i) press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), tax);
    for (Qt::Key key : c.keys) press(key);
    // Exactly one button is checked, and the dialog's mode follows it.
    EXPECT_NE(tax->isChecked(), free->isChecked());
    EXPECT_EQ(dlg.TaxOfficeMode(), tax->isChecked());
    ClickOk(dlg);
  }));
  EXPECT_EQ(ctx.options.GetNumber(OptionKey::kMode), c.storedMode);
}

INSTANTIATE_TEST_SUITE_P(Keys, WizardModeKeysTest,
                         ::testing::Values(ModeKeysCase{{}, 1}, ModeKeysCase{{Qt::Key_Down}, 0},
                                           ModeKeysCase{{Qt::Key_Down, Qt::Key_Up, Qt::Key_Down},
                                                        0},
                                           ModeKeysCase{{Qt::Key_Down, Qt::Key_Up}, 1}));

TEST_F(NewLogbookWizardTest, PhotoIsCopiedIntoTheDataFolderOnOk) {
  std::string picture = Picture("auto.png", {400, 300});
  CNeuDlg dlg(ctx, ui);
  QWidget* remove = dlg.Control(CNeuDlg::kRemovePhoto);
  EXPECT_FALSE(remove->isEnabled());
  // An empty path from the chooser counts as cancelled: no path is taken and remove stays
  // disabled.
  dlg.choosePhotoFile = [] { return QString(); };
  dlg.ControlAs<QAbstractButton>(CNeuDlg::kChoosePhoto)->click();
  EXPECT_TRUE(dlg.PhotoPath().isEmpty());
  dlg.choosePhotoFile = [&] { return QString::fromStdString(picture); };
  dlg.ControlAs<QAbstractButton>(CNeuDlg::kChoosePhoto)->click();
  EXPECT_TRUE(remove->isEnabled());
  // A taken picture enables remove and fills the preview.
  EXPECT_FALSE(dlg.ControlAs<QLabel>(CNeuDlg::kPreview)->pixmap().isNull());
  Fill(dlg, "VW", "F-AB 1234", "Erika");
  ClickOk(dlg);
  std::string copy = dlg.Values().photoPath;
  // OK copies the picture into the data folder under its own name, scaled into 168 × 113.
  EXPECT_EQ(copy, ctx.shell.paths.DataPath("auto.png"));
  QImage saved(QString::fromStdString(copy));
  EXPECT_EQ(saved.size(), QSize(168, 113));
}

TEST_F(NewLogbookWizardTest, UnreadablePictureIsNotTakenAndRemoveClearsThePhoto) {
  std::string notAPicture = dir.File("notes.jpg");
  // A two-byte file with a picture extension cannot be read as an image and is refused.
  WriteFileBytes(notAPicture, {'n', 'o'});
  CNeuDlg dlg(ctx, ui);
  EXPECT_FALSE(dlg.ChoosePhoto(QString::fromStdString(notAPicture)));
  EXPECT_FALSE(dlg.Control(CNeuDlg::kRemovePhoto)->isEnabled());
  ASSERT_TRUE(dlg.ChoosePhoto(QString::fromStdString(Picture("a.png", {10, 10}))));
  // Remove clears the path and disables itself, so OK stores no photo path.
  dlg.ControlAs<QAbstractButton>(CNeuDlg::kRemovePhoto)->click();
  EXPECT_TRUE(dlg.PhotoPath().isEmpty());
  EXPECT_FALSE(dlg.Control(CNeuDlg::kRemovePhoto)->isEnabled());
  Fill(dlg, "VW", "F-AB 1234", "Erika");
  ClickOk(dlg);
  EXPECT_EQ(dlg.Values().photoPath, "");
}

struct PhotoCase {
  QSize source;
  QRect picture;  // where the picture lands in the 168 × 113 copy
};

// No fixture is needed, because VehiclePhotoImage only maps one image to another.
class VehiclePhotoTest : public ::testing::TestWithParam<PhotoCase> {};

// Pixels one step inside the picture's corners and at its centre must be red. Where a white margin
// exists, a pixel 2 steps outside the edge must be white.
TEST_P(VehiclePhotoTest, ScaledToFitWithoutEnlargingCentredOnWhite) {
  QImage source(GetParam().source, QImage::Format_RGB32);
  source.fill(Qt::red);
  QImage copy = ui::VehiclePhotoImage(source);
  ASSERT_EQ(copy.size(), QSize(168, 113));
  QRect r = GetParam().picture;
  EXPECT_EQ(QColor(copy.pixel(r.center())), QColor(Qt::red));
  EXPECT_EQ(QColor(copy.pixel(r.topLeft() + QPoint(1, 1))), QColor(Qt::red));
  EXPECT_EQ(QColor(copy.pixel(r.bottomRight() - QPoint(1, 1))), QColor(Qt::red));
  if (r.left() > 0) {
    EXPECT_EQ(QColor(copy.pixel(r.left() - 2, r.center().y())), QColor(Qt::white));
  }
  if (r.top() > 0) {
    EXPECT_EQ(QColor(copy.pixel(r.center().x(), r.top() - 2)), QColor(Qt::white));
  }
  if (r.bottom() < 112) {
    EXPECT_EQ(QColor(copy.pixel(r.center().x(), r.bottom() + 2)), QColor(Qt::white));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, VehiclePhotoTest,
    ::testing::Values(PhotoCase{{400, 200}, {0, 14, 168, 84}},    // wide: full width
                      PhotoCase{{113, 226}, {56, 0, 56, 113}},    // tall: full height
                      PhotoCase{{50, 30}, {59, 41, 50, 30}},      // small: not enlarged
                      PhotoCase{{168, 113}, {0, 0, 168, 113}}));  // exact

TEST_F(NewLogbookWizardTest, PhotoCopiesGetUniqueNames) {
  std::string source = Picture("foto.JPG", {300, 200});
  std::string folder = dir.File("home/daten/");
  // Each call writes a scaled copy into the folder. A taken name gets "2" before the extension,
  // and the extension keeps its letter case.
  std::string first = ui::SaveVehiclePhotoCopy(source, folder);
  std::string second = ui::SaveVehiclePhotoCopy(source, folder);
  EXPECT_EQ(FileNamePartOf(first), "foto.JPG");
  EXPECT_EQ(FileNamePartOf(second), "foto2.JPG");
  EXPECT_EQ(QImage(QString::fromStdString(second)).size(), QSize(168, 113));
  // A missing source gives an empty path, and no copy is made.
  EXPECT_EQ(ui::SaveVehiclePhotoCopy(dir.File("missing.jpg"), folder), "");
}

TEST(FileDialogFilterTest, ConvertsTheFilterStrings) {
  // "|"-separated description and pattern pairs become ";;"-joined entries. A description already
  // holding its patterns in brackets is kept as it is.
  EXPECT_EQ(ui::FileDialogFilter("Bilddateien (*.jpg)|*.jpg|Alle Dateien (*.*)|*.*||"),
            "Bilddateien (*.jpg);;Alle Dateien (*.*)");
  // Here the description has no patterns, so "*.km2;*.km" is appended in brackets, with the
  // semicolon turned into a space.
  EXPECT_EQ(ui::FileDialogFilter("Fahrtenbücher|*.km2;*.km|Alle Dateien (*.*)|*.*||"),
            QString::fromUtf8("Fahrtenbücher (*.km2 *.km);;Alle Dateien (*.*)"));
}

}  // namespace
}  // namespace odolux::test
