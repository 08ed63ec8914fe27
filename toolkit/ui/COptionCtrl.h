#pragma once
// The option list of the options view (marker "<optionctrl>"): entries with an image, a bold
// title, a description and a button-like caption, drawn in the order they were added. A click
// on an entry's button (or a double click / Return on the entry) sends the entry's command.
#include "toolkit/ui/ListControls.h"

namespace odolux::ui {

class COptionCtrl : public CListBase {
  Q_OBJECT
 public:
  explicit COptionCtrl(QWidget* parent = nullptr, int controlId = 0);

  // `text` is "title|description|button caption"; the command is kept as the row's item data.
  int AddEntry(const QString& text, int image, int commandId);
  // The rectangle of an entry's button, in viewport coordinates.
  QRect ButtonRect(int row) const;

 signals:
  void entryCommand(int commandId);

 protected:
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  void SendCommandOfRow(int row);
  int hoverButton_ = -1;
  friend class OptionEntryDelegate;
};

}  // namespace odolux::ui
