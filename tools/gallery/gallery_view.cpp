/*
 * Builds a sample dialog the way a resource template would. Place creates each control at an
 * absolute geometry and stores its numeric id as the object name. Button captions carry markers
 * such as "<htext>", "<line>" or "<help>". All controls are placed on a CNewDialog before
 * InitDialog runs last, which is how the framework sees the complete set. The dialog gets
 * Qt::Widget flags so it can sit embedded in a gallery page.
 */
#include "tools/gallery/gallery_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "toolkit/ui/CNewDialog.h"

namespace odolux::gallery {

namespace {

// An id of 0 leaves the object name empty. The text argument is applied only to buttons and labels
// and is ignored for other widget types.
template <class W>
W* Place(QWidget* parent, int id, QRect r, const QString& text = {}) {
  auto* w = new W(parent);
  w->setObjectName(id ? QString::number(id) : QString());
  w->setGeometry(r);
  // if constexpr discards this branch for types such as QComboBox that have no setText, so the
  // template still compiles for them.
  if constexpr (std::is_base_of_v<QAbstractButton, W> || std::is_same_v<W, QLabel>)
    w->setText(text);
  return w;
}

}  // namespace

QWidget* BuildSampleView(QWidget* parent) {
  auto* dlg = new ui::CNewDialog(206, parent);
  // Clearing the window flags turns the dialog into a plain child widget instead of a top-level
  // window.
  dlg->setWindowFlags(Qt::Widget);
  dlg->setFixedSize(780, 660);
  auto* g1 = Place<QLabel>(dlg, 0, {14, 14, 500, 250});
  // The two frames are placed with id 0 and then named explicitly, so they are found by name
  // rather than by number.
  g1->setObjectName("whiteframe1");
  auto* g2 = Place<QLabel>(dlg, 0, {14, 278, 500, 300});
  g2->setObjectName("whiteframe2");
  // The marker prefix in the caption, not the widget class, chooses how the button is presented.
  Place<QPushButton>(dlg, 1001, {30, 24, 470, 40}, "<htext><h1><blue>Golf.km2");
  Place<QPushButton>(dlg, 1002, {30, 66, 470, 8}, "<line>");
  Place<QLabel>(dlg, 0, {30, 84, 110, 24}, "Marke:");
  Place<QLineEdit>(dlg, 1006, {150, 84, 340, 24})->setText("VW Golf Variant");
  Place<QLabel>(dlg, 0, {30, 116, 110, 24}, "Kennzeichen:");
  Place<QLineEdit>(dlg, 1005, {150, 116, 340, 24})->setText("B-OL 1234");
  Place<QLabel>(dlg, 0, {30, 148, 110, 24}, "Halter:");
  Place<QLineEdit>(dlg, 1008, {150, 148, 340, 24})->setText("Anna Beispiel");
  Place<QLabel>(dlg, 0, {30, 180, 110, 24}, "Kennwort:");
  auto* pw = Place<QLineEdit>(dlg, 1019, {150, 180, 200, 24});
  pw->setEchoMode(QLineEdit::Password);
  pw->setText("geheim");
  // The password field is filled but disabled, to show the disabled look.
  pw->setEnabled(false);
  Place<QPushButton>(dlg, 1151, {360, 180, 140, 24}, "<htext><link>Kennwort festlegen...</link>");
  Place<QLabel>(dlg, 0, {30, 212, 110, 24}, "Modus:");
  Place<QPushButton>(dlg, 1164, {150, 212, 340, 24}, "<ctext><b>Finanzamtkonform");

  Place<QPushButton>(dlg, 1190, {30, 290, 470, 26}, "<headwnd><b>Währung und Steuer");
  Place<QLabel>(dlg, 0, {30, 328, 110, 24}, "Währung:");
  Place<QLineEdit>(dlg, 1135, {150, 328, 120, 24})->setText("EUR");
  Place<QLabel>(dlg, 0, {30, 360, 110, 24}, "Trennzeichen:");
  auto* sep = Place<QComboBox>(dlg, 1148, {150, 360, 200, 24});
  sep->addItems({"Komma (3.456,00 EUR)", "Punkt (3,456.00 EUR)"});
  Place<QLabel>(dlg, 0, {30, 392, 110, 24}, "Umsatzsteuer:");
  Place<QLineEdit>(dlg, 1088, {150, 392, 120, 24})->setText("19 %");
  Place<QLabel>(dlg, 0, {30, 424, 110, 24}, "Tankeinheit:");
  auto* unit = Place<QComboBox>(dlg, 1092, {150, 424, 200, 24});
  unit->addItems({"Liter", "KWh"});
  // Narrower than its caption in the template: the initialisation widens it.
  auto* cb = Place<QCheckBox>(dlg, 1134, {30, 462, 60, 22}, "Fahrten täglich nummerieren");
  cb->setChecked(true);
  Place<QPushButton>(dlg, 1136, {30, 496, 470, 10}, "<grayline>");
  Place<QPushButton>(dlg, 1137, {30, 514, 470, 48},
                     "<itext>sym:20 <b>Versicherung</b><br><gray>Jährlich, fällig im März");

  // A tall help panel on the right covers the full height above the bottom bar.
  Place<QPushButton>(dlg, 49321, {530, 0, 250, 600},
                     "<help><h1>Hilfe</h1><br><br>Die <b>Marke</b> und das <b>Kennzeichen</b> "
                     "erscheinen in der Kopfzeile jeder Ansicht und auf dem Ausdruck.<br><br>"
                     "Im <blue>finanzamtkonformen</blue> Modus bleibt jede Änderung sichtbar.");
  // A 2-pixel-high label spans the width left of the help panel, directly above the OK and Cancel
  // buttons.
  Place<QLabel>(dlg, 49238, {0, 600, 530, 2});
  auto* ok = Place<QPushButton>(dlg, 1, {300, 614, 100, 30}, "OK");
  ok->setDefault(true);
  Place<QPushButton>(dlg, 2, {410, 614, 100, 30}, "Abbrechen");
  // Must stay after every Place call; as the comment at the check box notes, the initialisation
  // adjusts controls that already exist, such as widening that check box.
  dlg->InitDialog();
  return dlg;
}

}  // namespace odolux::gallery
