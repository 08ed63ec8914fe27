/*
 * Builds the modal print options dialog from a PrintOptions value and reads the edited values
 * back. The constructor fills four margin fields, a compact-printing check box and a rule colour
 * list from the options and the texts. Chosen builds a fresh PrintOptions from the controls each
 * time it is called, so it reflects whatever the controls hold at that moment.
 */
#include "output/ui/COptionDruckenDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QVBoxLayout>

#include "common/TextSource.h"
#include "output/LogbookReport.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/CodeBuiltControls.h"
#include "toolkit/ui/QtTextMeasurer.h"

namespace odolux::ui {

namespace {

// A small 28 by 12 pixel block of the colour, shown before each colour name in the list.
QIcon Swatch(toolkit::Colorref colour) {
  QPixmap pixmap(28, 12);
  pixmap.fill(ToQColor(colour));
  return QIcon(pixmap);
}

}  // namespace

COptionDruckenDlg::COptionDruckenDlg(const PrintOptions& options, const TextSource& texts,
                                     QWidget* parent)
    : CNewDialog(kTemplateId, parent) {
  setModal(true);
  SetTextSource(&texts);
  InitDialog();
  setWindowTitle(Tr("Drucken"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(20, 16, 20, 16);
  layout->setSpacing(10);
  auto* help = new CHtmlTextCtrl(this, msg::kHelpPrintOptions);
  help->SetText(Q(texts.Text(msg::kHelpPrintOptions)));
  layout->addWidget(help);

  auto* marginsHeading = new CHtmlTextCtrl(this, 1124);
  marginsHeading->SetText("<h1><blue>" + Tr("Seitenränder"));
  layout->addWidget(marginsHeading);
  auto* grid = new QGridLayout;
  // Control ids in the same field order as the labels and as marginsMm.
  const int ids[4] = {kLeft, kTop, kRight, kBottom};
  // Fields in the order left, top, right, bottom, as the option stores them.
  const QString labels[4] = {Tr("Links:"), Tr("Oben:"), Tr("Rechts:"), Tr("Unten:")};
  for (int i = 0; i < 4; ++i) {
    m_margins[i] = LineEdit(this, ids[i]);
    // Each field starts with the stored millimetres as MarginFieldText renders them.
    m_margins[i]->setText(
        Q(MarginFieldText(options.marginsMm[static_cast<std::size_t>(i)], texts)));
    // Two label-and-field columns: i 0 and 1 (left, top) fill rows 0 and 1 of grid columns 0 and
    // 1, and i 2 and 3 (right, bottom) fill the same rows of columns 2 and 3.
    const int row = i % 2, column = (i / 2) * 2;
    grid->addWidget(new QLabel(labels[i], this), row, column);
    grid->addWidget(m_margins[i], row, column + 1);
  }
  layout->addLayout(grid);

  auto* optionsHeading = new CHtmlTextCtrl(this, 1129);
  optionsHeading->SetText("<h1><blue>" + Tr("Druckoptionen"));
  layout->addWidget(optionsHeading);
  auto* form = new QGridLayout;
  m_compact = new QCheckBox(Tr("platzsparend drucken"), this);
  m_compact->setObjectName(QString::number(kCompact));
  m_compact->setChecked(options.compact);
  form->addWidget(new QLabel(Tr("Fahrtenbuch:"), this), 0, 0);
  form->addWidget(m_compact, 0, 1);
  m_colour = new QComboBox(this);
  m_colour->setObjectName(QString::number(kRuleColour));
  const auto names = RuleColorNames(texts);
  // One entry per rule colour index, so a list position equals the colour index kept in the
  // options.
  for (int i = 0; i < kRuleColorCount; ++i) {
    m_colour->addItem(Swatch(RuleColorOfIndex(i)), Q(names[static_cast<std::size_t>(i)]));
  }
  // A stored index outside 0 to kRuleColorCount - 1 selects the first colour instead.
  m_colour->setCurrentIndex(options.ruleColorIndex >= 0 && options.ruleColorIndex < kRuleColorCount
                                ? options.ruleColorIndex
                                : 0);
  form->addWidget(new QLabel(Tr("Linienfarbe:"), this), 1, 0);
  form->addWidget(m_colour, 1, 1);
  form->setColumnStretch(1, 1);
  layout->addLayout(form);
  AddOkCancelRow(this, layout);
  // A fixed width of 440 and the height the layout needs.
  resize(440, sizeHint().height());
}

PrintOptions COptionDruckenDlg::Chosen() const {
  PrintOptions o;
  for (std::size_t i = 0; i < 4; ++i)
    o.marginsMm[i] = MarginFromFieldText(m_margins[i]->text().toStdString());
  o.compact = m_compact->isChecked();
  // Because the list was filled in index order, the list position is the colour index.
  o.ruleColorIndex = m_colour->currentIndex();
  return o;
}

}  // namespace odolux::ui
