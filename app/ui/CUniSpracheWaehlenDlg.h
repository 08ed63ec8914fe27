#pragma once
// The language dialog: the offered languages with their flags and the six date formats shown
// on today's date. OK stores both and reloads the language.
#include <QDialog>
#include <QPixmap>

class QComboBox;

namespace odolux {
class ApplicationContext;
}

namespace odolux::ui {

// A small flag for a language (drawn, 24 x 16); an empty pixmap for a language without one.
QPixmap LanguageFlag(int language);

class CUniSpracheWaehlenDlg : public QDialog {
  Q_OBJECT
 public:
  CUniSpracheWaehlenDlg(ApplicationContext& ctx, QWidget* parent = nullptr);
  // True after OK when the language differs from the one before.
  bool LanguageChanged() const { return m_changed; }
  QComboBox* Languages() const { return m_languages; }
  QComboBox* DateFormats() const { return m_formats; }

  void accept() override;

 private:
  ApplicationContext& m_ctx;
  QComboBox* m_languages;
  QComboBox* m_formats;
  bool m_changed = false;
};

}  // namespace odolux::ui
