#pragma once
// The message box: a markup text in a rich text panel with an icon, up to three buttons, an
// optional countdown that presses the default button, and the classic result codes.
#include <QTimer>
#include <QVector>

#include "common/MessageService.h"
#include "toolkit/MessageText.h"
#include "toolkit/ui/CNewDialog.h"

namespace odolux {
class TextSource;
}

namespace odolux::ui {

class CNewHtmlCtrl;
class CHtmlTextCtrl;
class CNewButtonCtrl2;

class CUniBoxDlg : public CNewDialog {
  Q_OBJECT
 public:
  static constexpr int kTemplateId = 24590;
  // `texts` gives the captions and countdown strings (may be null: German defaults).
  CUniBoxDlg(QWidget* parent, const TextSource* texts);

  // Prepares the box; Exec() shows it. Captions replace the buttons' own when not empty.
  void Setup(const QString& markup, unsigned style, int seconds = 0,
             const QStringList& captions = {});
  // Runs modally; returns IDOK, IDCANCEL, IDYES or IDNO.
  int Exec();

  // For tests and owners.
  CNewHtmlCtrl* Panel() const { return panel_; }
  CHtmlTextCtrl* CountdownLabel() const { return countdown_; }
  QVector<CNewButtonCtrl2*> Buttons() const { return visible_; }
  CNewButtonCtrl2* DefaultButton() const;
  int SecondsLeft() const { return seconds_; }
  QTimer& CountdownTimer() { return timer_; }

  // Escape and the close box give IDCANCEL.
  void reject() override;

 protected:
  void PaintBackground(QPainter& p, const QRect& rect) override;

 private:
  void Tick();
  void LayoutButtons();
  void FitHeight();

  const TextSource* texts_;
  CNewHtmlCtrl* panel_;
  CHtmlTextCtrl* countdown_;
  CNewButtonCtrl2* buttons_[3];
  QVector<CNewButtonCtrl2*> visible_;
  toolkit::MessageBoxPlan plan_;
  QTimer timer_;
  int seconds_ = 0;
  int buttonTop_ = 0;
};

// The message part of the interaction interface, shown with CUniBoxDlg over `parent`.
class UniMessageService : public MessageService {
 public:
  UniMessageService(QWidget* parent, const TextSource* texts) : parent_(parent), texts_(texts) {}
  // The message's text through the translation, filled with its arguments.
  int Show(const Message& message) override;
  // A text composed by the caller (the about box).
  int ShowText(const std::string& markup, unsigned style, int seconds = 0);

 private:
  QWidget* parent_;
  const TextSource* texts_;
};

}  // namespace odolux::ui
