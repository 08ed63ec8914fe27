/*
 * Lets the user choose the program's language and date format. LanguageFlag paints a small icon
 * per language index, and the constructor fills one combo box with the listed languages and one
 * with six sample dates. Each combo item carries its language index or format number as item data.
 * accept hands both values to the localization's ApplyChoice and records in m_changed whether the
 * active language moved, which LanguageChanged reports afterwards.
 */
#include "app/ui/CUniSpracheWaehlenDlg.h"

#include <QComboBox>
#include <QFrame>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ApplicationContext.h"
#include "app/LanguageFiles.h"
#include "app/ui/DialogFrame.h"
#include "common/DateFormat.h"
#include "common/Translation.h"
#include "toolkit/ui/CHtmlTextCtrl.h"

namespace odolux::ui {

QPixmap LanguageFlag(int language) {
  QPixmap flag(24, 16);
  flag.fill(Qt::white);
  QPainter p(&flag);
  // Splits the 24 x 16 pixmap into equal bands, each one pixel longer so that integer division
  // leaves no gap: three bands across 16 pixels start at 0, 5 and 10 and are 6 high.
  auto stripes = [&](std::initializer_list<QColor> colours, bool vertical) {
    int n = static_cast<int>(colours.size()), i = 0;
    for (const QColor& c : colours) {
      QRect r =
          vertical ? QRect(i * 24 / n, 0, 24 / n + 1, 16) : QRect(0, i * 16 / n, 24, 16 / n + 1);
      p.fillRect(r, c);
      ++i;
    }
  };
  switch (language) {
    case 0:
      stripes({QColor(0, 0, 0), QColor(221, 0, 0), QColor(255, 206, 0)}, false);
      break;
    case 1:
      stripes({QColor(174, 28, 40), Qt::white, QColor(33, 70, 139)}, false);
      break;
    case 2:  // a blue field with a white-edged red cross
      flag.fill(QColor(1, 33, 105));
      p.fillRect(QRect(0, 5, 24, 6), Qt::white);
      p.fillRect(QRect(9, 0, 6, 16), Qt::white);
      // The red bars lie 4 pixels wide inside the 6-pixel white ones, leaving one white pixel on
      // each side.
      p.fillRect(QRect(0, 6, 24, 4), QColor(200, 16, 46));
      p.fillRect(QRect(10, 0, 4, 16), QColor(200, 16, 46));
      break;
    case 3:
      stripes({QColor(0, 85, 164), Qt::white, QColor(239, 65, 53)}, true);
      break;
    case 4:
      stripes({QColor(170, 21, 27), QColor(241, 191, 0), QColor(241, 191, 0), QColor(170, 21, 27)},
              false);
      break;
    // An index without a drawn flag returns before the outline, so its combo item has no icon.
    default:
      return {};
  }
  // A faint outline (alpha 60) marks the flag's edge against a white background; the -1 adjustment
  // keeps the rectangle inside the pixmap.
  p.setPen(QColor(0, 0, 0, 60));
  p.drawRect(flag.rect().adjusted(0, 0, -1, -1));
  return flag;
}

CUniSpracheWaehlenDlg::CUniSpracheWaehlenDlg(ApplicationContext& ctx, QWidget* parent)
    : QDialog(parent), m_ctx(ctx) {
  // The dialog is built in code: its German texts pass through the translation here.
  const auto tr = [&ctx](const char* german) {
    return QString::fromStdString(ctx.shell.localization.Translate(german));
  };
  setWindowTitle(tr("Sprache wählen"));
  DialogFrame frame = MakeDialogFrame(this);
  auto* layout = new QVBoxLayout(frame.panel);
  layout->setContentsMargins(22, 18, 22, 18);
  auto* languageHeading = new CHtmlTextCtrl(this, 20481);
  languageHeading->SetText(tr("<h1>Sprache</h1>"));
  layout->addWidget(languageHeading);
  m_languages = new QComboBox(this);
  m_languages->setIconSize(QSize(24, 16));
  const TextSource& texts = ctx.shell.localization;
  // Only languages whose file is installed: choosing another would silently stay German.
  const std::vector<std::string> folders =
      LanguageFolders(ctx.shell.paths, ctx.shell.shippedFolder);
  for (const LanguageInfo& info : odolux::Languages()) {
    // Index 0 is always listed; every other language needs to be offered and also installed in one
    // of the folders.
    if (info.index != 0 && (!info.offered || !IsLanguageInstalled(info.index, folders))) continue;
    m_languages->addItem(QIcon(LanguageFlag(info.index)),
                         QString::fromStdString(texts.Text(info.nameId)), info.index);
  }
  // findData gives -1 when the active language is not listed, and max then falls back to the first
  // item.
  m_languages->setCurrentIndex(
      std::max(0, m_languages->findData(ctx.shell.localization.Language())));
  layout->addWidget(m_languages);
  layout->addSpacing(8);
  auto* formatHeading = new CHtmlTextCtrl(this, 20482);
  formatHeading->SetText(tr("<h1>Datumsformat</h1>"));
  layout->addWidget(formatHeading);
  m_formats = new QComboBox(this);
  Date today = ctx.shell.clock.Today();
  for (int format = 0; format < 6; ++format) {
    m_formats->addItem(QString::fromStdString(DateFormatExample(format, today, texts)), format);
  }
  // The stored format number serves directly as the row index, which holds because row i was
  // filled with format i.
  m_formats->setCurrentIndex(ctx.shell.localization.DateFormat());
  layout->addWidget(m_formats);
  layout->addStretch(1);
  setMinimumWidth(380);

  QPushButton* ok = AddDialogButton(frame, tr("OK"), true);
  QPushButton* cancel = AddDialogButton(frame, tr("Abbrechen"));
  connect(ok, &QPushButton::clicked, this, &CUniSpracheWaehlenDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CUniSpracheWaehlenDlg::accept() {
  // The language is read before ApplyChoice, so m_changed reflects a real change and not just a
  // different row picked.
  int before = m_ctx.shell.localization.Language();
  int language = m_languages->currentData().toInt();
  int format = m_formats->currentData().toInt();
  // The registry is passed along, so the choice is stored as well as applied.
  m_ctx.shell.localization.ApplyChoice(language, format, m_ctx.shell.registry);
  m_changed = m_ctx.shell.localization.Language() != before;
  QDialog::accept();
}

}  // namespace odolux::ui
