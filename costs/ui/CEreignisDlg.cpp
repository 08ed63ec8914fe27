/*
 * Dialog for one cost receipt ("Ereignis"): its date, odometer and place, gross/net/VAT amounts
 * and rate, quantity, note, receipt number and repetition. Optional parts are a home-charging mark
 * with a meter reading for electric logbooks and a side panel listing the trips of the day. The
 * ReceiptForm member m_form holds the values and the rules. Each user action follows the same
 * order: ReadControls copies the controls into the form's values, a form method applies the
 * change, and ShowValues writes the form back into every control. The OK button goes through OnOk
 * and Confirm instead of accepting directly. Edit is the entry point: it runs the dialog modally
 * and copies the confirmed fields and the home-charging choice back to the caller.
 */
#include "costs/ui/CEreignisDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/ApplicationContext.h"
#include "app/Evaluations.h"
#include "common/Amount.h"
#include "common/DateFormat.h"
#include "common/DateRules.h"
#include "common/KmFormat.h"
#include "common/StringIds.h"
#include "costs/CostMessages.h"
#include "costs/EvaluationSource.h"
#include "data/OptionTable.h"
#include "toolkit/UiAppearance.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/CUniKalenderDlg.h"
#include "toolkit/ui/CodeBuiltControls.h"
#include "toolkit/ui/ImageStrip.h"
#include "toolkit/ui/ListControls.h"
#include "toolkit/ui/ToolkitControls.h"

namespace odolux::ui {
namespace {

constexpr int kSymbolSize = 32;

// Collects what the receipt form needs from the document and the shell: groups, receipts, standard
// trips, the trip ledger, messages, the fuel group id, the decimal separator and the date format.
ReceiptFormContext FormContext(ApplicationContext& ctx) {
  return ReceiptFormContext{ctx.document.groups,
                            ctx.document.receipts,
                            ctx.document.standardTrips,
                            ctx.document.ledger,
                            ctx.Messages(),
                            ctx.document.groups.FuelGroupId(ctx.shell.localization),
                            ctx.document.Formats().decimalSeparator,
                            ctx.shell.localization.DateFormat()};
}

// The leading number of a text such as "12 Monat(e)".
int LeadingNumber(const QString& text) {
  int value = 0;
  for (QChar ch : text.trimmed()) {
    if (!ch.isDigit()) break;
    // Reading stops at the first non-digit ("12 Monat(e)" gives 12, text with no leading digit
    // gives 0), and each step is capped at 9999.
    value = std::min(value * 10 + ch.digitValue(), 9999);
  }
  return value;
}

}  // namespace

// Builds the whole layout in code, wires every control to the read–change–show cycle, fills the
// town list and shows the values once. Then it sizes the dialog and picks the first focus.
// m_givenGroupId keeps the group the receipt was opened with, which HomeCharging uses later.
CEreignisDlg::CEreignisDlg(ApplicationContext& ctx, const CEreignis& receipt, bool fuelEntry,
                           bool tripsOfDay, QWidget* parent)
    : CNewDialog(kTemplateId, parent),
      m_ctx(ctx),
      m_form(receipt, FormContext(ctx), fuelEntry, tripsOfDay),
      m_decimal(ctx.document.Formats().decimalSeparator),
      m_givenGroupId(receipt.groupId) {
  setModal(true);
  SetTextSource(&ctx.shell.localization);
  InitDialog();
  setWindowTitle(Tr("Ereignis"));
  const TextSource& texts = ctx.shell.localization;

  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(20, 16, 20, 16);
  outer->setSpacing(18);
  auto* left = new QVBoxLayout;
  // The form column takes 3 parts of the width and the trips panel, added later, takes 2.
  outer->addLayout(left, 3);

  auto* head = new QHBoxLayout;
  m_symbol = new QLabel(this);
  // The object names are the control ids as text; findChild later uses this to find the OK button
  // by the name "1".
  m_symbol->setObjectName(QString::number(kSymbol));
  m_symbol->setFixedSize(kSymbolSize + 4, kSymbolSize + 4);
  head->addWidget(m_symbol);
  m_header = new CHtmlTextCtrl(this, kGroupLink);
  m_header->setObjectName(QString::number(kGroupLink));
  m_header->setMinimumHeight(kSymbolSize);
  head->addWidget(m_header, 1);
  left->addLayout(head);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(6);
  left->addLayout(grid);
  int row = 0;
  auto label = [this, grid](const QString& text, int r) {
    auto* l = new QLabel(text, this);
    grid->addWidget(l, r, 0);
    return l;
  };

  label(Tr("Datum:"), row);
  m_date = LineEdit(this, kDate);
  auto* calendar = new QPushButton(QString::fromUtf8("…"), this);
  calendar->setObjectName(QString::number(kCalendar));
  calendar->setFixedWidth(32);
  // Tab goes from the date straight to the odometer: a button in between would take what is
  // typed for the next field (and a blank would open the calendar).
  calendar->setFocusPolicy(Qt::ClickFocus);
  auto* dateRow = new QHBoxLayout;
  dateRow->addWidget(m_date, 1);
  dateRow->addWidget(calendar);
  grid->addLayout(dateRow, row++, 1);

  m_placeWidgets.append(label(Tr("Tachostand:"), row));
  m_odometer = LineEdit(this, kOdometer);
  m_placeWidgets.append(m_odometer);
  grid->addWidget(m_odometer, row++, 1);
  m_placeWidgets.append(label(Tr("Ort:"), row));
  m_town = Combo(this, kTown);
  m_placeWidgets.append(m_town);
  grid->addWidget(m_town, row++, 1);
  m_placeWidgets.append(label(Tr("Strasse:"), row));
  m_street = Combo(this, kStreet);
  m_placeWidgets.append(m_street);
  grid->addWidget(m_street, row++, 1);

  label(Tr("Betrag:"), row);
  m_gross = LineEdit(this, kGross);
  grid->addWidget(m_gross, row++, 1);
  label(Tr("USt.:"), row);
  m_rate = LineEdit(this, kRate);
  m_vat = LineEdit(this, kVatAmount);
  auto* vatRow = new QHBoxLayout;
  vatRow->addWidget(m_rate, 1);
  vatRow->addWidget(new QLabel(Tr("USt.-Betrag:"), this));
  vatRow->addWidget(m_vat, 1);
  grid->addLayout(vatRow, row++, 1);
  label(Tr("Netto:"), row);
  m_net = LineEdit(this, kNet);
  grid->addWidget(m_net, row++, 1);

  // Drive type option 1 marks an electric logbook: the quantity is then labelled as kWh, otherwise
  // as litres.
  const bool electric = ctx.options.GetNumber(OptionKey::kDriveType, 0) == 1;
  m_quantityLabel = label(
      Q(texts.Text(electric ? msg::kTextKilowattHours : msg::kTextLitres)) + QStringLiteral(":"),
      row);
  m_quantityLabel->setObjectName(QString::number(kQuantityLabel));
  m_quantity = LineEdit(this, kQuantity);
  grid->addWidget(m_quantity, row++, 1);
  // Charged at home, with the reading of the charging point's meter in kWh beside it.
  m_homeCharging = new CNewCheckBox(Tr("Zu Hause geladen"), this);
  m_homeCharging->setObjectName(QString::number(kHomeCharging));
  m_meterLabel = new QLabel(Tr("Zählerstand:"), this);
  m_meter = LineEdit(this, kChargingMeter);
  m_meter->setToolTip(Tr("Zählerstand des Ladepunkts in kWh"));
  auto* homeRow = new QHBoxLayout;
  homeRow->addWidget(m_homeCharging);
  homeRow->addSpacing(8);
  homeRow->addWidget(m_meterLabel);
  homeRow->addWidget(m_meter, 1);
  grid->addLayout(homeRow, row++, 1);

  label(Tr("Notizen:"), row);
  m_note = new QPlainTextEdit(this);
  m_note->setObjectName(QString::number(kNote));
  m_note->setTabChangesFocus(true);
  m_note->setFixedHeight(60);
  grid->addWidget(m_note, row++, 1);

  label(Tr("Beleg:"), row);
  m_number = LineEdit(this, kNumber);
  auto* next = new CHtmlTextCtrl(this, kNextNumber);
  next->setObjectName(QString::number(kNextNumber));
  next->SetText("<link>" + Tr("Nächste") + "</link>");
  next->setFixedWidth(next->MeasureWidth() + 8);
  auto* numberRow = new QHBoxLayout;
  numberRow->addWidget(m_number, 1);
  numberRow->addWidget(next);
  grid->addLayout(numberRow, row++, 1);

  m_repetitionLabel = label(Tr("Wiederholung:"), row);
  m_repetition = new CHtmlTextCtrl(this, kRepetition);
  m_repetition->setObjectName(QString::number(kRepetition));
  grid->addWidget(m_repetition, row++, 1);
  m_countLabel = label(Tr("Wie oft?"), row);
  m_count = LineEdit(this, kCount);
  grid->addWidget(m_count, row++, 1);
  left->addStretch(1);
  AddOkCancelRow(this, left);
  auto* ok = findChild<QPushButton*>("1");
  // The default accept is swapped for OnOk, so the dialog closes only after the form has confirmed
  // the values.
  QObject::disconnect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(ok, &QPushButton::clicked, this, &CEreignisDlg::OnOk);

  // The trips of the day, right of a separator line.
  m_tripsPanel = new QWidget(this);
  auto* right = new QVBoxLayout(m_tripsPanel);
  right->setContentsMargins(0, 0, 0, 0);
  auto* tripsHeading = new CHtmlTextCtrl(m_tripsPanel, kTripsHeading);
  tripsHeading->setObjectName(QString::number(kTripsHeading));
  tripsHeading->SetText("<h1>" + Tr("Standorte"));
  right->addWidget(tripsHeading);
  m_trips = new CMultiListCtrl(m_tripsPanel, kTrips, 2);
  m_trips->SetColumns({{Tr("Ziel"), 150}, {QString(), 100, Qt::AlignRight}});
  m_trips->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_trips->SetImageStrip(toolkit::UiAppearance::Current().ImageSlot(toolkit::kImageSymbols32), 24);
  right->addWidget(m_trips, 1);
  m_noTrips = new CHtmlTextCtrl(m_tripsPanel, kNoTrips);
  m_noTrips->setObjectName(QString::number(kNoTrips));
  m_noTrips->SetText("<gray>" + Tr("An diesem Datum sind keine Fahrtenbucheinträge vorhanden."));
  right->addWidget(m_noTrips, 1);
  m_takeOver = new QPushButton("<< " + Tr("Übernehmen"), m_tripsPanel);
  m_takeOver->setObjectName(QString::number(kTakeOver));
  right->addWidget(m_takeOver);
  auto* line = new QFrame(this);
  line->setObjectName("1050");
  line->setFrameShape(QFrame::VLine);
  line->setStyleSheet("color: #d2dceb;");
  outer->addWidget(line);
  outer->addWidget(m_tripsPanel, 2);
  // The separator line and the trips panel are built in every case but shown only when the form
  // shows the trips of the day.
  line->setVisible(m_form.TripsOfDayShown());
  m_tripsPanel->setVisible(m_form.TripsOfDayShown());

  // The calendar starts from the date as currently typed and changes nothing when it is cancelled.
  connect(calendar, &QPushButton::clicked, this, [this] {
    ReadControls();
    Date date = m_form.Values().date;
    if (!CUniKalenderDlg::Pick(date, this)) return;
    m_form.Values().date = date;
    ShowValues();
  });
  connect(m_date, &QLineEdit::editingFinished, this, [this] {
    ReadControls();
    ShowValues();
  });
  for (QLineEdit* field : {m_gross, m_net, m_vat, m_rate}) {
    connect(field, &QLineEdit::editingFinished, this, [this, field] {
      ReadControls();
      // Only an amount the user changed is entered: passing through the VAT or the net field
      // must not work the gross out again from their rounded cents and overwrite what was typed.
      if (field->text() != ShownAmount(field)) ReadAmount(field);
      ShowValues();
    });
  }
  connect(m_homeCharging, &QCheckBox::toggled, this, [this] {
    ReadControls();
    ShowValues();
  });
  // These fields need no special handling, so reading them and showing the values again is enough.
  for (QLineEdit* field : {m_odometer, m_quantity, m_count, m_meter}) {
    connect(field, &QLineEdit::editingFinished, this, [this] {
      ReadControls();
      ShowValues();
    });
  }
  // Changing the town refills the street list for that town while keeping the street text already
  // typed.
  connect(m_town, &QComboBox::currentTextChanged, this,
          [this](const QString& town) { FillKeepingText(m_street, m_form.Streets(S(town))); });
  connect(m_header, &CHtmlTextCtrl::command, this, [this](int) {
    // The header link reacts only while the form offers a group choice.
    if (m_form.Shown().groupLink) ChooseGroup();
  });
  connect(m_repetition, &CHtmlTextCtrl::command, this, [this](int) { ChooseRepetition(); });
  connect(next, &CHtmlTextCtrl::command, this, [this](int) {
    ReadControls();
    m_form.TakeNextReceiptNumber();
    ShowValues();
  });
  connect(m_takeOver, &QPushButton::clicked, this, &CEreignisDlg::TakeOverSelectedTrip);
  connect(m_trips, &CListBase::rowActivated, this, [this](int) { TakeOverSelectedTrip(); });
  // The take-over button is visible only while a trip row is selected.
  connect(m_trips->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { m_takeOver->setVisible(!m_trips->SelectedRows().isEmpty()); });

  FillKeepingText(m_town, m_form.Towns());
  ShowValues();
  // The dialog is wider when the trips panel is shown, and the size is kept 24 px inside the
  // available screen area.
  QSize size = m_form.TripsOfDayShown() ? QSize(860, 600) : QSize(520, 600);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    size = size.boundedTo(screen->availableGeometry().size() - QSize(24, 24));
  }
  resize(size);
  // With a place already set the amount is what is left to type; in the net view its net.
  const bool net = ctx.options.GetNumber(OptionKey::kReceiptDisplay, 0) == 1;
  const CEreignis& v = m_form.Values();
  if (!v.place.empty() || !v.street.empty()) {
    (net ? m_net : m_gross)->setFocus();
  } else {
    m_date->setFocus();
  }
}

// Gives the text a field would show for the form's current value. The editing handler compares
// against it to tell whether the user changed the field. The rate is formatted like an amount with
// "%" as its unit.
QString CEreignisDlg::ShownAmount(const QLineEdit* field) const {
  const std::string& currency = m_ctx.document.Formats().currency;
  if (field == m_gross) return Q(AmountText(m_form.Gross(), m_decimal, currency));
  if (field == m_net) return Q(AmountText(m_form.Net(), m_decimal, currency));
  if (field == m_vat) return Q(AmountText(m_form.Vat(), m_decimal, currency));
  return Q(AmountText(m_form.Values().vatRate, m_decimal, "%"));
}

// Only the form method for the field that was left is called, so that field's value becomes the
// entered one. The rate is clamped to 0..100000 before it is passed on as an int.
void CEreignisDlg::ReadAmount(QLineEdit* field) {
  const std::int64_t value = ParseAmount(S(field->text()), m_decimal);
  if (field == m_gross) m_form.EnterGross(value);
  if (field == m_net) m_form.EnterNet(value);
  if (field == m_vat) m_form.EnterVat(value);
  if (field == m_rate)
    m_form.EnterRate(static_cast<int>(std::clamp<std::int64_t>(value, 0, 100000)));
}

// Copies every control except the amount fields into the form's values. Amounts enter only through
// ReadAmount, so a pass through this function never recomputes them. Odometer, quantity and meter
// reading are clamped to 0..2000000000 to fit an int.
void CEreignisDlg::ReadControls() {
  CEreignis& v = m_form.Values();
  const int format = m_ctx.shell.localization.DateFormat();
  v.date = ParseUserDate(S(m_date->text()), format, m_ctx.shell.clock.Today());
  const std::int64_t odometer = ParseKm(S(m_odometer->text()), m_decimal);
  v.odometer = static_cast<int>(std::clamp<std::int64_t>(odometer, 0, 2000000000));
  v.place = S(m_town->currentText());
  v.street = S(m_street->currentText());
  v.quantity = static_cast<int>(
      std::clamp<std::int64_t>(ParseAmount(S(m_quantity->text()), m_decimal), 0, 2000000000));
  v.note = m_note->toPlainText().toStdString();
  v.receiptNumber = S(m_number->text());
  // The count field is read only while a repetition is chosen (repeatMonths > 0); otherwise the
  // occurrences are left as they are.
  if (v.repeatMonths > 0) v.occurrences = LeadingNumber(m_count->text());
  m_homeChargingChoice.marked = m_homeCharging->isChecked();
  // The reading stays while the mark is off, so that a click back on does not lose it.
  m_homeChargingChoice.meterReading = static_cast<int>(
      std::clamp<std::int64_t>(ParseAmount(S(m_meter->text()), m_decimal), 0, 2000000000));
}

// The given choice is kept apart from the edited one, so HomeCharging can return it unchanged
// while the mark is hidden.
void CEreignisDlg::SetHomeCharging(const HomeChargingChoice& choice) {
  m_givenHomeCharging = choice;
  m_homeChargingChoice = choice;
  ShowValues();
}

// With the mark hidden, the given choice is kept unless the group was changed and the form no
// longer shows a quantity; in that case an empty choice drops the home charging. With the mark
// shown but unticked, an empty choice is returned and the kept meter reading is dropped.
HomeChargingChoice CEreignisDlg::HomeCharging() const {
  if (!HomeChargingShown()) {
    const bool leftFuel = !m_form.Shown().quantity && m_form.Values().groupId != m_givenGroupId;
    return leftFuel ? HomeChargingChoice{} : m_givenHomeCharging;
  }
  if (!m_homeChargingChoice.marked) return {};
  return m_homeChargingChoice;
}

// The mark appears only for a receipt that shows a quantity in an electric logbook (drive type 1).
bool CEreignisDlg::HomeChargingShown() const {
  return m_form.Shown().quantity && m_ctx.options.GetNumber(OptionKey::kDriveType, 0) == 1;
}

// Writes the form's values and visibility rules into every control. Every handler calls it after
// changing the form, so the controls always show the form's normalized values. It ends by
// refilling the trips list.
void CEreignisDlg::ShowValues() {
  const TextSource& texts = m_ctx.shell.localization;
  const CEreignis& v = m_form.Values();
  const ReceiptFormShown shown = m_form.Shown();
  m_header->SetText(Q(m_form.HeaderText(texts)));
  const ImageStrip strip = ImageStrip::Load(
      toolkit::UiAppearance::Current().ImageSlot(toolkit::kImageSymbols32), kSymbolSize);
  m_symbol->setPixmap(strip.Image(m_form.Symbol()));
  m_date->setText(Q(FormatDate(v.date, m_ctx.shell.localization.DateFormat())));
  m_odometer->setText(v.odometer ? Q(OdometerText(v.odometer, m_decimal, texts)) : QString());
  m_town->setEditText(Q(v.place));
  FillKeepingText(m_street, m_form.Streets(v.place));
  m_street->setEditText(Q(v.street));
  for (QLineEdit* amount : {m_gross, m_net, m_vat, m_rate}) amount->setText(ShownAmount(amount));
  // The VAT amount can be typed only while the rate is above 0.
  m_vat->setReadOnly(v.vatRate <= 0);
  const bool electric = m_ctx.options.GetNumber(OptionKey::kDriveType, 0) == 1;
  m_quantity->setText(Q(QuantityText(
      v.quantity, m_decimal, electric ? std::string() : texts.Text(msg::kTextLitresShort))));
  // The note is set only when it differs, because setPlainText would reset the cursor and the undo
  // history while the user is typing.
  if (m_note->toPlainText() != Q(v.note)) m_note->setPlainText(Q(v.note));
  m_number->setText(Q(v.receiptNumber));
  m_repetition->SetText("<link>" + Q(m_form.RepetitionText(texts)) + "</link>");
  m_count->setText(Q(m_form.CountText(texts)));

  m_quantity->setVisible(shown.quantity);
  m_quantityLabel->setVisible(shown.quantity);
  {
    const QSignalBlocker quiet(m_homeCharging);  // showing is not a change of the user's
    m_homeCharging->setChecked(m_homeChargingChoice.marked);
  }
  const int meter = m_homeChargingChoice.meterReading;
  // A reading of 0 is shown as an empty field, and the field can be edited only while the mark is
  // ticked.
  m_meter->setText(meter > 0 ? Q(QuantityText(meter, m_decimal, std::string())) : QString());
  m_meter->setEnabled(m_homeChargingChoice.marked);
  for (QWidget* w : {static_cast<QWidget*>(m_homeCharging), static_cast<QWidget*>(m_meterLabel),
                     static_cast<QWidget*>(m_meter)})
    w->setVisible(HomeChargingShown());
  m_repetition->setVisible(shown.repetition);
  m_repetitionLabel->setVisible(shown.repetition);
  m_count->setVisible(shown.count);
  m_countLabel->setVisible(shown.count);
  for (QWidget* w : m_placeWidgets) w->setVisible(shown.place);
  m_header->setEnabled(shown.groupLink);
  ShowTrips();
}

// Rebuilds the trips list from the form. Each row stores its ledger index as item data, which
// TakeOverSelectedTrip reads back. When there are no trips, the list gives way to the gray hint.
void CEreignisDlg::ShowTrips() {
  if (!m_form.TripsOfDayShown()) return;
  m_tripRows = m_form.TripsOfDay();
  m_trips->Model().Clear();
  const TextSource& texts = m_ctx.shell.localization;
  for (int index : m_tripRows) {
    const std::vector<std::string> cells = m_form.TripOfDayCells(index, texts);
    m_trips->AddRow({Q(cells[0]), Q(cells[1])}, m_ctx.document.ledger.At(index).destinationSymbol,
                    index);
  }
  m_trips->setVisible(!m_tripRows.empty());
  m_noTrips->setVisible(m_tripRows.empty());
  m_takeOver->setVisible(!m_trips->SelectedRows().isEmpty());
}

void CEreignisDlg::TakeOverSelectedTrip() {
  const QList<int> rows = m_trips->SelectedRows();
  if (rows.isEmpty()) return;
  ReadControls();
  // Only the first selected row is taken over.
  m_form.TakeOverTrip(static_cast<int>(m_trips->Model().ItemData(rows.front())));
  ShowValues();
}

// The controls are read first so that typed values are in the form before the group changes. The
// menu lists every group with its 16-px symbol and opens just below the header.
void CEreignisDlg::ChooseGroup() {
  ReadControls();
  QMenu menu(this);
  ApplyMenuStyle(&menu);
  const ImageStrip symbols =
      ImageStrip::Load(toolkit::UiAppearance::Current().ImageSlot(toolkit::kImageSymbols32), 16);
  for (const CGruppenItem& g : m_ctx.document.groups.Items()) {
    // The '&' is doubled so that Qt shows it as a character and does not take it as a menu
    // shortcut.
    QAction* a = menu.addAction(Q(g.name).replace("&", "&&"));
    const QPixmap symbol = symbols.Image(g.symbol);
    if (!symbol.isNull()) a->setIcon(QIcon(symbol));
    const std::uint32_t id = g.id;
    connect(a, &QAction::triggered, this, [this, id] {
      m_form.ChooseGroup(id);
      ShowValues();
    });
  }
  menu.exec(m_header->mapToGlobal(QPoint(0, m_header->height())));
}

void CEreignisDlg::ChooseRepetition() {
  ReadControls();
  QMenu menu(this);
  ApplyMenuStyle(&menu);
  // An entry with negative months stands for a separator. The current repetition is shown checked,
  // and choosing one with months focuses the count field, which is the next thing to fill in.
  for (const RepetitionChoice& r : ReceiptForm::Repetitions()) {
    if (r.months < 0) {
      menu.addSeparator();
      continue;
    }
    const int months = r.months;
    QAction* a = menu.addAction(Q(m_ctx.shell.localization.Text(r.textId)));
    a->setCheckable(true);
    a->setChecked(m_form.Values().repeatMonths == months);
    connect(a, &QAction::triggered, this, [this, months] {
      m_form.ChooseRepetition(months);
      ShowValues();
      if (months > 0) m_count->setFocus();
    });
  }
  menu.exec(m_repetition->mapToGlobal(QPoint(0, m_repetition->height())));
}

// Only these four fields have a control to focus; any other field gives nullptr, and OnOk then
// leaves the focus where it is.
QWidget* CEreignisDlg::FieldOf(ReceiptField field) const {
  switch (field) {
    case ReceiptField::Date:
      return m_date;
    case ReceiptField::Town:
      return m_town;
    case ReceiptField::RepeatCount:
      return m_count;
    case ReceiptField::ReceiptNumber:
      return m_number;
    default:
      return nullptr;
  }
}

// Confirm can change or reject the values, so ShowValues runs in both cases. On rejection the form
// names a field: for the group the group menu opens, for other fields the matching control gets
// the focus.
void CEreignisDlg::OnOk() {
  ReadControls();
  const ReceiptOkResult result = m_form.Confirm();
  ShowValues();
  if (result.accepted) {
    accept();
    return;
  }
  if (result.focus == ReceiptField::Group) {
    ChooseGroup();
  } else if (QWidget* w = FieldOf(result.focus)) {
    w->setFocus();
  }
}

// Returns false on cancel and leaves the receipt and homeCharging untouched. On OK it copies only
// the receipt's Fields() from the form and the home-charging choice as HomeCharging resolves it.
bool CEreignisDlg::Edit(QWidget* parent, ApplicationContext& ctx, CEreignis& receipt,
                        bool fuelEntry, bool tripsOfDay, HomeChargingChoice& homeCharging) {
  CEreignisDlg dialog(ctx, receipt, fuelEntry, tripsOfDay, parent);
  dialog.SetHomeCharging(homeCharging);
  if (dialog.exec() != QDialog::Accepted) return false;
  receipt.Fields() = dialog.Form().Values().Fields();
  homeCharging = dialog.HomeCharging();
  return true;
}

}  // namespace odolux::ui
