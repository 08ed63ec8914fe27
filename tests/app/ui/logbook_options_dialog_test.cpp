/*
 * Drives the logbook options dialog against the fixture's logbook and checks what accept and
 * reject leave in the stored options. Each test calls Create(true), builds a fresh dialog on the
 * shared ctx, edits fields by control id, then calls accept or reject. A refused field must show
 * exactly one message, keep the dialog visible and focus that field, and the stored options must
 * stay unchanged. A chosen photo is copied into the data folder and stored, scaled to 168 × 113,
 * only once the dialog is accepted.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>

#include "app/ShellMessages.h"
#include "app/ui/COptionStammDlg.h"
#include "support/LogbookFixture.h"

namespace odolux {
namespace {

class LogbookOptionsDialogTest : public test::LogbookFixture {};

// Field 1005 feeds kPlate. The first accept, with that field empty, must leave the stored plate at
// the fixture's "K-AB 1". The second accept, with text in the field, closes the dialog and stores
// the new plate.
TEST_F(LogbookOptionsDialogTest, AnEmptyPlateKeepsTheDialogOpenWithTheCursorThere) {
  Create(true);
  ui::COptionStammDlg dialog(ctx);
  dialog.show();
  dialog.Field(1005)->clear();
  dialog.accept();
  EXPECT_EQ(ui.ShownIds(), std::vector<int>{msg::kPlateMissing});
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.focusWidget(), dialog.Field(1005));
  EXPECT_EQ(ctx.options.GetText(OptionKey::kPlate), "K-AB 1");
  dialog.Field(1005)->setText("K-ZZ 9");
  dialog.accept();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(dialog.NeedsRefresh());
  EXPECT_EQ(ctx.options.GetText(OptionKey::kPlate), "K-ZZ 9");
}

// Every case gets a new dialog and a cleared message list, so each run shows only its own message.
// The fixture's 1900 and EUR must survive every case, including "nan" and a negative rate.
TEST_F(LogbookOptionsDialogTest, ABadVatOrEmptyCurrencyIsRefusedAndNothingIsStored) {
  Create(true);
  const struct {
    int field;
    const char* text;
    int message;
  } cases[] = {{1088, "abc", msg::kVatRateInvalid},
               {1088, "nan", msg::kVatRateInvalid},
               {1088, "-7", msg::kVatRateInvalid},
               {1135, "", msg::kCurrencyMissing}};
  for (const auto& c : cases) {
    ui::COptionStammDlg dialog(ctx);
    dialog.show();
    dialog.Field(c.field)->setText(c.text);
    ui.shown.clear();
    dialog.accept();
    EXPECT_EQ(ui.ShownIds(), std::vector<int>{c.message}) << c.text;
    EXPECT_TRUE(dialog.isVisible()) << c.text;
    EXPECT_EQ(dialog.focusWidget(), dialog.Field(c.field)) << c.text;
    EXPECT_EQ(ctx.options.GetNumber(OptionKey::kVatRate), 1900) << c.text;
    EXPECT_EQ(ctx.options.GetText(OptionKey::kCurrency), "EUR") << c.text;
  }
}

// The mode label is found by its object name, the control id as text. Every mode other than 0,
// including 2, reads as the tax-office text.
TEST_F(LogbookOptionsDialogTest, OnlyModeZeroReadsAsTheFreeMode) {
  Create(true);
  const struct {
    int mode;
    const char* text;
  } cases[] = {{0, "Normaler Modus"}, {1, "Finanzamtkonform"}, {2, "Finanzamtkonform"}};
  for (const auto& c : cases) {
    ctx.options.SetNumber(OptionKey::kMode, c.mode);
    ui::COptionStammDlg dialog(ctx);
    auto* mode = dialog.findChild<QLabel*>("1164");
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->text().toStdString(), c.text) << "option 15 = " << c.mode;
  }
}

// Files in the data folder other than logbooks and the settings: photo copies.
QStringList PhotoCopies(const std::string& folder) {
  // Both letter cases are listed because the name filter matches case by case on a case-sensitive
  // file system.
  return QDir(QString::fromStdString(folder))
      .entryList({"*.png", "*.jpg", "*.PNG", "*.JPG"}, QDir::Files);
}

TEST_F(LogbookOptionsDialogTest, AChosenPhotoIsCopiedOnlyWhenTheDialogIsConfirmed) {
  Create(true);
  QImage picture(400, 300, QImage::Format_RGB32);
  picture.fill(Qt::darkBlue);
  const std::string source = dir.File("auto.png");
  ASSERT_TRUE(picture.save(QString::fromStdString(source)));
  const std::string data = ctx.shell.paths.DataFolder();
  ASSERT_TRUE(PhotoCopies(data).isEmpty());
  {
    ui::COptionStammDlg dialog(ctx);
    // A missing file is refused before anything is taken, and the existing picture is accepted
    // after it.
    EXPECT_FALSE(dialog.TakeChosenPhoto(dir.File("missing.png")));
    ASSERT_TRUE(dialog.TakeChosenPhoto(source));
    dialog.reject();
    EXPECT_FALSE(dialog.NeedsRefresh());
  }
  // Rejecting discards the chosen photo. Neither the data folder nor the options may hold it
  // afterwards.
  EXPECT_TRUE(PhotoCopies(data).isEmpty()) << "a cancelled dialog leaves no copy behind";
  EXPECT_TRUE(ctx.options.Photo().empty());

  ui::COptionStammDlg dialog(ctx);
  ASSERT_TRUE(dialog.TakeChosenPhoto(source));
  dialog.accept();
  EXPECT_TRUE(dialog.NeedsRefresh());
  EXPECT_EQ(PhotoCopies(data), QStringList{"auto.png"});
  QImage stored;
  // The stored photo is the image bytes themselves. A 400 × 300 source decodes here as the 168 ×
  // 113 copy.
  ASSERT_TRUE(stored.loadFromData(ctx.options.Photo().data(),
                                  static_cast<int>(ctx.options.Photo().size())));
  EXPECT_EQ(stored.size(), QSize(168, 113));
}

}  // namespace
}  // namespace odolux
