/*
 * Builds the trip entry window in code and keeps the TripEntryModel as the one holder of the
 * trip's values. ShowValues copies the model into every control, and each handler first calls
 * ReadControls to take back what was typed, then asks the model to act, then shows the values
 * again. The right-hand list shows the model's suggestions, which can be taken over or removed.
 * OnOk lets the model confirm and may first require the linked receipt dialog. Enter commits an
 * accepted dialog into the request, and InstallTripDialogs hands these dialogs to the
 * UiInteraction callbacks.
 */
#include "ledger/ui/CFahrtEditDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/ApplicationContext.h"
#include "app/ui/UiInteraction.h"
#include "common/DateFormat.h"
#include "common/DateRules.h"
#include "common/KmFormat.h"
#include "common/TextFormat.h"
#include "costs/GroupCache.h"
#include "costs/TripStatistics.h"
#include "data/CEreignis.h"
#include "data/DriverList.h"
#include "ledger/TripEntryMessages.h"
#include "ledger/ui/CStandardEditDlg.h"
#include "ledger/ui/CStandortDlg.h"
#include "toolkit/UiAppearance.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/CSymbolDlg.h"
#include "toolkit/ui/CUniKalenderDlg.h"
#include "toolkit/ui/CodeBuiltControls.h"
#include "toolkit/ui/ImageStrip.h"
#include "toolkit/ui/ListControls.h"
#include "toolkit/ui/QtTextMeasurer.h"

namespace odolux::ui {
namespace {

// The calendar button is named by this number, like the other controls that are found by id.
constexpr int kCalendarButton = 32811;
constexpr int kTextCancelEdit = 170;  // "Abbrechen"
// Width in pixels of the coloured type strip at the left edge.
constexpr int kTypeStripWidth = 6;
// Pixel size of the destination symbol button's icon and of the start symbol, and the size at
// which ShowValues loads the symbol strip.
constexpr int kSymbolSize = 32;
// The largest odometer reading a trip may reach (tenths of a km), as in the receipt dialog.
constexpr int kMaxOdometer = 2000000000;

// What the help panel says while a field has the focus.
struct FieldHelp {
  // Matched against a control's object name in ShowHelpFor.
  int controlId;
  const char* text;
};
constexpr FieldHelp kFieldHelp[] = {
    {CFahrtEditDlg::kStartDate,
     "<b>Datum</b><br>Das Datum der Fahrt; die Schaltfläche daneben öffnet den Kalender."},
    {CFahrtEditDlg::kEndDate, "<b>Bis</b><br>Der letzte Tag einer mehrtägigen Fahrt."},
    {CFahrtEditDlg::kDeparture, "<b>Abfahrt</b><br>Die Uhrzeit, zu der die Fahrt begann."},
    {CFahrtEditDlg::kArrival,
     "<b>Ankunft</b><br>Die Uhrzeit am Ziel. Liegt sie vor der Abfahrt, endet die Fahrt am "
     "nächsten Tag."},
    {CFahrtEditDlg::kDestinationCity,
     "<b>Zielort</b><br>Wählen Sie ein bekanntes Ziel oder geben Sie einen neuen Ort ein. Das "
     "Symbol links daneben wählt das Zeichen des Ziels."},
    {CFahrtEditDlg::kDestinationStreet, "<b>Strasse</b><br>Die Strasse am Zielort."},
    {CFahrtEditDlg::kRoute,
     "<b>Route</b><br>Über welche Orte die Fahrt führte. Eine bekannte Route übernimmt auch die "
     "Strecke."},
    {CFahrtEditDlg::kPurpose, "<b>Zweck der Fahrt</b><br>Anlass oder besuchter Kunde."},
    {CFahrtEditDlg::kNote, "<b>Notiz</b><br>Eine Bemerkung zur Fahrt."},
    {CFahrtEditDlg::kDistance,
     "<b>Fahrtstrecke</b><br>Die gefahrenen Kilometer; der Endstand folgt daraus."},
    {CFahrtEditDlg::kEndOdometer,
     "<b>Endstand Tacho</b><br>Der Tachostand am Ende der Fahrt; die Strecke folgt daraus."},
};
// The type last chosen, kept until the program ends.
TripEntryMemory g_memory;

}  // namespace

// The model is built from the document, options, localization and clock before any control exists,
// so the layout below can already ask it whether the trip is new.
CFahrtEditDlg::CFahrtEditDlg(const TripEntryRequest& request, ApplicationContext& ctx,
                             TripEntryMemory& memory, QWidget* parent)
    : CNewDialog(kTemplateId, parent),
      m_ctx(ctx),
      m_model(request, TripEntryContext{
                           ctx.document.ledger, ctx.document.standardTrips, ctx.document.receipts,
                           ctx.document.groups, ctx.options, ctx.Messages(), memory,
                           ctx.shell.localization.DateFormat(), ctx.shell.localization.Language(),
                           ctx.document.Formats().decimalSeparator, ctx.shell.clock.Today()}) {
  setModal(true);
  SetTextSource(&ctx.shell.localization);
  // The controls are laid out here, not by a template: the decorator has nothing to replace.
  InitDialog();
  // The title, like the cancel button's text, depends on whether the model holds a new trip.
  setWindowTitle(m_model.IsNew() ? Tr("Neue Fahrt eintragen") : Tr("Fahrt bearbeiten"));

  auto* outer = new QHBoxLayout(this);
  // There is no left margin, so the type strip touches the window's edge.
  outer->setContentsMargins(0, 16, 20, 16);
  outer->setSpacing(20);
  // The strip along the left edge shows the trip type's colour.
  m_typeStrip = new QWidget(this);
  m_typeStrip->setObjectName(kTypeStripName);
  m_typeStrip->setFixedWidth(kTypeStripWidth);
  m_typeStrip->setAutoFillBackground(true);
  outer->addWidget(m_typeStrip);
  auto* left = new QVBoxLayout;
  // The stretch factors 3 and 2 give the fields about three fifths of the width and the suggestion
  // list two fifths.
  outer->addLayout(left, 3);

  m_startLine = new CHtmlTextCtrl(this, kStartLine);
  m_startPlace = new CHtmlTextCtrl(this, kStartPlace);
  m_startOdometer = new CHtmlTextCtrl(this, kStartOdometer);
  m_startSymbol = new QLabel(this);
  m_startSymbol->setObjectName(QString::number(kStartSymbol));
  auto* header = new QHBoxLayout;
  header->addWidget(m_startSymbol, 0, Qt::AlignTop);
  auto* headerText = new QVBoxLayout;
  headerText->addWidget(m_startLine);
  headerText->addWidget(m_startPlace);
  header->addLayout(headerText, 1);
  header->addWidget(m_startOdometer);
  left->addLayout(header);

  m_banner = new CHtmlTextCtrl(this, kPrivateBanner);
  // The banner is only visible for a private trip without details, because ShowValues toggles it
  // against the detail fields.
  m_banner->SetText(Tr("<h1><gray>Privatfahrt ohne Angaben"));
  left->addWidget(m_banner);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(6);
  left->addLayout(grid);
  int row = 0;
  // Puts a plain label in column 0 of the given grid row. The field goes in column 1, and each
  // row++ moves to the next line.
  auto label = [this, grid](const QString& text, int r) {
    grid->addWidget(new QLabel(text, this), r, 0);
  };

  m_startDate = LineEdit(this, kStartDate);
  auto* calendar = new QPushButton(QString::fromUtf8("…"), this);
  calendar->setObjectName(QString::number(kCalendarButton));
  calendar->setFixedWidth(32);
  m_endDate = LineEdit(this, kEndDate);
  // "Datum" is a link: its popup switches a trip over several days on and off.
  m_dateLink = new CHtmlTextCtrl(this, kDateLink);
  m_dateLink->setObjectName(QString::number(kDateLink));
  m_dateLink->SetText(Q(FormatText("<link>%s</link>:", {S(Tr("Datum"))})));
  grid->addWidget(m_dateLink, row, 0);
  auto* dates = new QHBoxLayout;
  dates->addWidget(m_startDate);
  dates->addWidget(calendar);
  m_until = new QLabel(Tr("Bis:"), this);
  dates->addWidget(m_until);
  dates->addWidget(m_endDate);
  // The date link sits in column 0 in place of a plain label, and the dates, calendar button and
  // end date share column 1.
  grid->addLayout(dates, row++, 1);

  m_departure = LineEdit(this, kDeparture);
  m_arrival = LineEdit(this, kArrival);
  label(Tr("Abfahrt:"), row);
  auto* times = new QHBoxLayout;
  times->addWidget(m_departure);
  times->addWidget(new QLabel(Tr("Ankunft:"), this));
  times->addWidget(m_arrival);
  grid->addLayout(times, row++, 1);

  m_city = Combo(this, kDestinationCity);
  m_street = Combo(this, kDestinationStreet);
  m_symbol = new QToolButton(this);
  m_symbol->setObjectName(QString::number(kSymbol));
  m_symbol->setAutoRaise(true);
  m_symbol->setIconSize(QSize(kSymbolSize, kSymbolSize));
  m_symbol->setToolTip(Tr("Symbol wählen"));
  label(Tr("Zielort:"), row);
  auto* cityRow = new QHBoxLayout;
  cityRow->addWidget(m_symbol);
  cityRow->addWidget(m_city, 1);
  grid->addLayout(cityRow, row++, 1);
  label(Tr("Strasse:"), row);
  grid->addWidget(m_street, row++, 1);
  m_route = Combo(this, kRoute);
  m_driver = new CHtmlTextCtrl(this, kDriver);
  label(Tr("Route & Fahrer:"), row);
  auto* routeRow = new QHBoxLayout;
  routeRow->addWidget(m_route, 1);
  routeRow->addWidget(m_driver);
  grid->addLayout(routeRow, row++, 1);
  m_purpose = Combo(this, kPurpose);
  label(Tr("Zweck der Fahrt:"), row);
  grid->addWidget(m_purpose, row++, 1);
  m_note = LineEdit(this, kNote);
  label(Tr("Notiz:"), row);
  grid->addWidget(m_note, row++, 1);
  m_type = new CHtmlTextCtrl(this, kType);
  label(Tr("Art:"), row);
  grid->addWidget(m_type, row++, 1);
  m_linkedGroup = new CHtmlTextCtrl(this, kLinkedGroup);
  m_linkedGroup->setObjectName(QString::number(kLinkedGroup));
  // The event row only appears for a new trip while a linked receipt dialog is installed.
  // Otherwise the control still exists, hidden, so ShowValues can set its text without a check.
  if (m_model.IsNew() && linkedReceiptDialog) {
    label(Tr("Ereignis:"), row);
    grid->addWidget(m_linkedGroup, row++, 1);
  } else {
    m_linkedGroup->hide();
  }
  m_distance = LineEdit(this, kDistance);
  m_endOdometer = LineEdit(this, kEndOdometer);
  label(Tr("Fahrtstrecke:"), row);
  auto* km = new QHBoxLayout;
  km->addWidget(m_distance);
  km->addWidget(new QLabel(Tr("Endstand Tacho:"), this));
  km->addWidget(m_endOdometer);
  grid->addLayout(km, row++, 1);
  left->addStretch(1);
  m_help = new CHtmlTextCtrl(this);
  m_help->setObjectName(kHelpPanelName);
  m_help->SetBackground(toolkit::Rgb(248, 250, 253));
  m_help->Style().margin = 8;
  m_help->SetText(
      Tr("<b>Neue Fahrt</b><br>Rechts stehen die bekannten Ziele ab dem aktuellen Standort; "
         "\"Übernehmen\" füllt die Fahrt mit einem davon."));
  // The help panel follows the appearance setting for shown help.
  m_help->setVisible(toolkit::UiAppearance::Current().Setting(toolkit::kSettingHelpShown) != 0);
  left->addWidget(m_help);

  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(Tr("Eintragen"), this);
  // The buttons are named by number like every other control.
  ok->setObjectName("1");
  ok->setDefault(true);
  auto* cancel = new QPushButton(
      m_model.IsNew() ? Tr("Schliessen") : Q(ctx.shell.localization.Text(kTextCancelEdit)), this);
  cancel->setObjectName("2");
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  left->addLayout(buttons);

  auto* right = new QVBoxLayout;
  outer->addLayout(right, 2);
  auto* known = new CHtmlTextCtrl(this);
  known->SetText(Tr("<h1>Bekannte Ziele & Ereignisse"));
  right->addWidget(known);
  m_suggestions = new CMultiListCtrl(this, kSuggestions, 2);
  // The second column has no title, is 90 pixels wide and is aligned right, because it holds the
  // distance or the receipt's date.
  m_suggestions->SetColumns({{Tr("Ziel"), 190}, {QString(), 90, Qt::AlignRight}});
  // The destination takes what the distance leaves, so that a narrow dialog cuts no distance.
  m_suggestions->horizontalHeader()->setStretchLastSection(false);
  m_suggestions->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  right->addWidget(m_suggestions, 1);
  auto* takeOver = new QPushButton(Tr("<< Übernehmen"), this);
  takeOver->setObjectName(QString::number(kTakeOver));
  auto* remove = new QPushButton(Tr("Entfernen"), this);
  remove->setObjectName(QString::number(kRemoveSuggestion));
  auto* suggestionButtons = new QHBoxLayout;
  suggestionButtons->addWidget(takeOver, 1);
  suggestionButtons->addWidget(remove);
  right->addLayout(suggestionButtons);
  m_options = new CHtmlTextCtrl(this, kOptions);
  m_options->SetText(Tr("<link>Optionen...</link>"));
  right->addWidget(m_options);
  m_return = new CHtmlTextCtrl(this, kReturnTrip);
  m_return->SetText(Tr("<link>Rückfahrt</link>"));
  right->addWidget(m_return);

  connect(ok, &QPushButton::clicked, this, &CFahrtEditDlg::OnOk);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // The calendar starts at the model's start date, which is read from the field first. Cancelling
  // the calendar leaves everything as it was.
  connect(calendar, &QPushButton::clicked, this, [this] {
    if (!ReadControls()) return;
    Date date = m_model.Values().startDate;
    if (!CUniKalenderDlg::Pick(date, this)) return;
    m_model.LeaveStartDate(date);
    ShowValues();
  });
  // Every field handler first takes over what was typed anywhere else, so that showing the
  // values afterwards never puts back what the model held before.
  connect(m_startDate, &QLineEdit::editingFinished, this, [this] {
    // ReadControls writes the typed date into the model, and the old date is put back before
    // LeaveStartDate receives the typed one. The model therefore still holds the previous date
    // when it is told of the new one.
    const Date before = m_model.Values().startDate;
    if (!ReadControls()) return;
    const Date typed = m_model.Values().startDate;
    m_model.Values().startDate = before;
    m_model.LeaveStartDate(typed);
    ShowValues();
  });
  connect(m_departure, &QLineEdit::editingFinished, this, [this] {
    // Same order as for the start date: the model still holds the old departure when
    // LeaveDeparture receives the typed time.
    const Time before = m_model.Values().startTime;
    if (!ReadControls()) return;
    const Time typed = m_model.Values().startTime;
    m_model.Values().startTime = before;
    m_model.LeaveDeparture(typed);
    ShowValues();
  });
  // These fields need no model step of their own: reading them and showing the values again is
  // enough.
  for (QLineEdit* edit : {m_endDate, m_arrival, m_distance, m_endOdometer}) {
    connect(edit, &QLineEdit::editingFinished, this, [this] {
      if (ReadControls()) ShowValues();
    });
  }
  // A new city refills the street list with that city's streets while keeping the street text as
  // typed, then refreshes routes and purposes.
  connect(m_city, &QComboBox::currentTextChanged, this, [this](const QString& city) {
    FillKeepingText(m_street, m_model.StreetsOf(S(city)));
    DestinationChanged();
  });
  connect(m_street, &QComboBox::currentTextChanged, this, [this] { DestinationChanged(); });
  connect(m_symbol, &QToolButton::clicked, this, [this] { ChooseSymbol(); });
  connect(m_linkedGroup, &CHtmlTextCtrl::command, this, [this](int) { ChooseLinkedGroup(); });
  // focusChanged is application wide, and ShowHelpFor ignores widgets outside this dialog.
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget*, QWidget* now) { ShowHelpFor(now); });
  // textActivated fires when a route is chosen from the list, not on each typed character, so only
  // a chosen route lets the model fill in more.
  connect(m_route, &QComboBox::textActivated, this, [this](const QString& route) {
    if (!ReadControls()) return;
    m_model.ChooseRoute(S(route));
    ShowValues();
  });
  connect(m_type, &CHtmlTextCtrl::command, this, [this](int) { ChooseType(); });
  connect(m_driver, &CHtmlTextCtrl::command, this, [this](int) { ChooseDriver(); });
  // The start place link opens the location dialog on the current start place and odometer. The
  // odometer may only be changed there when the model allows it, and a cancelled dialog leaves the
  // model untouched.
  connect(m_startPlace, &CHtmlTextCtrl::command, this, [this](int) {
    if (!ReadControls()) return;
    const CFahrt& t = m_model.Values();
    Place place{t.startStreet, t.startPlace};
    int odometer = t.startOdometer;
    if (!CStandortDlg::Ask(this, m_ctx, place, odometer, m_model.OdometerEditable())) return;
    m_model.SetStartLocation(place, odometer);
    ShowValues();
  });
  connect(m_options, &CHtmlTextCtrl::command, this, [this](int) { ChooseOptions(); });
  connect(m_dateLink, &CHtmlTextCtrl::command, this, [this](int) {
    if (!ReadControls()) return;
    QMenu menu(this);
    QAction* days =
        menu.addAction(Tr("Mehrtägige Fahrt eintragen..."), this, [this] { ToggleMultiDay(); });
    days->setCheckable(true);
    days->setChecked(m_model.MultiDay());
    // Both popup menus open just below the link that was clicked.
    menu.exec(m_dateLink->mapToGlobal(QPoint(0, m_dateLink->height())));
  });
  connect(m_return, &CHtmlTextCtrl::command, this, [this](int) {
    if (!ReadControls()) return;
    m_model.ReturnTrip();
    ShowValues();
  });
  // Only the first selected row is taken over. The check for a selection comes first, so an empty
  // selection reads nothing and cannot show a refusal.
  auto take = [this] {
    const QList<int> rows = m_suggestions->SelectedRows();
    if (rows.isEmpty()) return;
    if (!ReadControls()) return;
    m_model.TakeOver(rows.front());
    ShowValues();
  };
  connect(takeOver, &QPushButton::clicked, this, take);
  // Removing does not read the fields and only rebuilds the list, so what was typed in the fields
  // stays as it is.
  connect(remove, &QPushButton::clicked, this, [this] {
    std::vector<int> rows;
    for (int r : m_suggestions->SelectedRows()) rows.push_back(r);
    m_model.RemoveSuggestions(rows);
    ShowSuggestions();
  });
  // Activating a row, for example by double click, does the same as "Übernehmen".
  connect(m_suggestions, &CListBase::rowActivated, this, take);

  // Controls are found by their ids (the line edits and combo boxes name themselves).
  for (QWidget* w :
       std::initializer_list<QWidget*>{m_startLine, m_startPlace, m_startOdometer, m_banner, m_type,
                                       m_driver, m_return, m_options, m_suggestions}) {
    // The html controls are named by their control id. The suggestion list is no CHtmlTextCtrl, so
    // the line after the loop names it.
    if (const auto* link = qobject_cast<CHtmlTextCtrl*>(w)) {
      w->setObjectName(QString::number(link->ControlId()));
    }
  }
  m_suggestions->setObjectName(QString::number(kSuggestions));

  // Tab walks the fields top to bottom; the buttons beside them come after the fields.
  QWidget* order[] = {m_startDate, m_endDate,     m_departure, m_arrival,  m_city,        m_street,
                      m_route,     m_purpose,     m_note,      m_distance, m_endOdometer, ok,
                      cancel,      m_suggestions, takeOver,    remove,     calendar,      m_symbol};
  // Each widget is chained after the one before it, from the start date down to the symbol button.
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  // The city list is only filled here, while ShowValues just sets its text.
  FillKeepingText(m_city, m_model.DestinationCities());
  ShowValues();
  // The dialog is 900 by 520 pixels, shrunk to the screen's free area less 24 pixels. A free area
  // of 800 by 700 gives 776 by 520.
  QSize size(900, 520);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    size = size.boundedTo(screen->availableGeometry().size() - QSize(24, 24));
  }
  resize(size);
  // The proposal is queued, so it only runs once the event loop turns, which is after the
  // constructor has returned and the dialog is being shown.
  if (m_model.WantsStartPlaceProposal()) {
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (m_model.ProposeStartPlace()) ShowValues();
        },
        Qt::QueuedConnection);
  }
  m_city->setFocus();
}

CFahrtEditDlg::~CFahrtEditDlg() {
  // A dialog destroyed while shown takes the focus from a field: that field's handlers must not
  // run on a model that is already gone.
  disconnect(qApp, nullptr, this, nullptr);
  // Blocking the children's signals also stops an editingFinished from a field that loses the
  // focus while it is torn down.
  for (QWidget* child : findChildren<QWidget*>()) child->blockSignals(true);
}

// Returns false after showing a refusal with the focus on the bad field. Dates and times are all
// parsed before any of them is stored, so a refused date or time leaves the model unchanged.
bool CFahrtEditDlg::ReadControls() {
  CFahrt& t = m_model.Values();
  const int format = m_ctx.shell.localization.DateFormat();
  const Date today = m_ctx.shell.clock.Today();
  // Text that is no date or time is refused with the focus on its field; it never silently
  // becomes the old value or no value.
  auto refuse = [this](int message, QLineEdit* field) {
    m_ctx.Messages().Show(message, MessageStyle::kInformation, {S(field->text())});
    field->setFocus();
    field->selectAll();
    return false;
  };
  auto readDate = [&](QLineEdit* field, Date& date) {
    const std::string text = S(field->text().trimmed());
    // An empty field gives an empty date and is accepted, while text that parses to no date is
    // refused.
    date = text.empty() ? Date{} : ParseUserDate(text, format, today);
    return text.empty() || !date.IsEmpty();
  };
  auto readTime = [](QLineEdit* field, Time& time) {
    const std::string text = S(field->text().trimmed());
    time = Time{};
    return text.empty() || ParseTime(text, time);
  };
  Date start, end;
  if (!readDate(m_startDate, start)) return refuse(msg::kCheckDateInvalid, m_startDate);
  // The end date is only read for a trip over several days, and the times only with extended time.
  // Otherwise the model keeps its own values for them.
  if (m_model.MultiDay() && !readDate(m_endDate, end)) {
    return refuse(msg::kCheckDateInvalid, m_endDate);
  }
  Time departure, arrival;
  if (m_model.ExtendedTime()) {
    if (!readTime(m_departure, departure)) return refuse(msg::kCheckTimeInvalid, m_departure);
    if (!readTime(m_arrival, arrival)) return refuse(msg::kCheckTimeInvalid, m_arrival);
  }
  t.startDate = start;
  if (m_model.MultiDay()) t.endDate = end;
  if (m_model.ExtendedTime()) {
    t.startTime = departure;
    t.endTime = arrival;
  }
  // A text field takes what was typed without surrounding blanks; one that still says what it
  // was shown keeps the stored text to the byte.
  auto take = [](const QString& typed, std::string& value) {
    if (S(typed) != S(Q(value))) value = S(typed);
  };
  // For a private trip without details the destination, route and purpose fields are disabled and
  // are not read.
  if (!m_model.PrivateWithoutDetails()) {
    take(m_city->currentText(), t.destinationPlace);
    take(m_street->currentText(), t.destinationStreet);
    take(m_route->currentText(), t.route);
    take(m_purpose->currentText(), t.purpose);
  }
  take(m_note->text(), t.note);
  // Distance or end odometer, whichever was typed over what the dialog showed; readings are
  // held below the largest odometer the file can keep.
  const char decimal = m_ctx.document.Formats().decimalSeparator;
  const QString distance = m_distance->text().trimmed();
  const QString endOdometer = m_endOdometer->text().trimmed();
  // With the distance locked, neither the distance nor the end odometer is read. When both were
  // changed, the distance wins.
  if (!m_model.DistanceLocked()) {
    if (!distance.isEmpty() && distance != Q(KmText(t.distance, decimal))) {
      const std::int64_t km = ParseKm(S(distance), decimal);
      // The distance is capped so that the end stays within kMaxOdometer. A start of 1999999000
      // allows at most 1000, a negative reading becomes 0, and the outer max keeps the cap from
      // turning negative.
      m_model.LeaveDistance(static_cast<int>(
          std::clamp<std::int64_t>(km, 0, std::max(0, kMaxOdometer - t.startOdometer))));
    } else if (!endOdometer.isEmpty() && endOdometer != Q(KmText(t.EndOdometer(), decimal))) {
      const std::int64_t km = ParseKm(S(endOdometer), decimal);
      m_model.LeaveEndOdometer(static_cast<int>(std::clamp<std::int64_t>(km, 0, kMaxOdometer)));
    }
  }
  return true;
}

// Writes every control from the model: texts, visibility, enabled and read-only states, symbols,
// the type colour and the suggestion list.
void CFahrtEditDlg::ShowValues() {
  const CFahrt& t = m_model.Values();
  const int format = m_ctx.shell.localization.DateFormat();
  const int language = m_ctx.shell.localization.Language();
  const char decimal = m_ctx.document.Formats().decimalSeparator;
  m_startLine->SetText(Q(m_model.StartLineText()));
  m_startPlace->SetText(Q(m_model.StartPlaceText()));
  m_startOdometer->SetText(Q(m_model.StartOdometerText()));
  m_startDate->setText(Q(FormatDate(t.startDate, format)));
  m_endDate->setText(Q(FormatDate(t.endDate, format)));
  // The end date and its label are only visible for a trip over several days.
  m_endDate->setVisible(m_model.MultiDay());
  m_until->setVisible(m_model.MultiDay());
  m_departure->setText(Q(FormatTime(t.startTime, language)));
  m_arrival->setText(Q(FormatTime(t.endTime, language)));
  m_departure->setEnabled(m_model.ExtendedTime());
  m_arrival->setEnabled(m_model.ExtendedTime());
  {
    // Setting the city would otherwise report a change and copy the street not yet shown.
    const QSignalBlocker cityBlock(m_city), streetBlock(m_street);
    m_city->setEditText(Q(t.destinationPlace));
    FillKeepingText(m_street, m_model.StreetsOf(t.destinationPlace));
    m_street->setEditText(Q(t.destinationStreet));
  }
  // Routes and purposes are refilled on each show, because they depend on the destination.
  FillKeepingText(m_route, m_model.Routes());
  m_route->setEditText(Q(t.route));
  FillKeepingText(m_purpose, m_model.Purposes());
  m_purpose->setEditText(Q(t.purpose));
  m_note->setText(Q(t.note));
  m_distance->setText(Q(KmText(t.distance, decimal)));
  m_endOdometer->setText(Q(KmText(t.EndOdometer(), decimal)));
  m_distance->setReadOnly(m_model.DistanceLocked());
  m_endOdometer->setReadOnly(m_model.DistanceLocked());
  m_type->SetText(Q(m_model.TypeText()));
  m_linkedGroup->SetText(Q(m_model.LinkedGroupText()));
  m_driver->SetText(Q(m_model.DriverText(m_ctx.document.drivers)));
  m_driver->setVisible(!m_model.PrivateWithoutDetails());
  const bool details = !m_model.PrivateWithoutDetails();
  m_banner->setVisible(!details);
  for (QWidget* w : {static_cast<QWidget*>(m_city), static_cast<QWidget*>(m_street),
                     static_cast<QWidget*>(m_route), static_cast<QWidget*>(m_purpose)}) {
    w->setEnabled(details);
  }
  m_return->setVisible(m_model.ReturnOffered());
  m_symbol->setVisible(details);
  const ImageStrip symbols = ImageStrip::Load(
      toolkit::UiAppearance::Current().ImageSlot(toolkit::kImageSymbols32), kSymbolSize);
  // The symbol strip is loaded on each show. The button shows the model's chosen symbol and the
  // header shows the symbol of the start place.
  m_symbol->setIcon(QIcon(symbols.Image(m_model.ShownSymbol())));
  m_startSymbol->setPixmap(symbols.Image(m_model.StartPlaceSymbol()));
  QPalette strip = m_typeStrip->palette();
  // The trip type is clamped to the three colours of the table, so a value of 5 shows the colour
  // of type 2.
  strip.setColor(QPalette::Window, ToQColor(kTripTypeColours[std::clamp(t.tripType, 0, 2)]));
  m_typeStrip->setPalette(strip);
  ShowSuggestions();
}

// Writes the typed city and street straight into the model without ReadControls, so the route and
// purpose lists follow each keystroke.
void CFahrtEditDlg::DestinationChanged() {
  // Routes and purposes follow the destination typed so far (purposes of every destination
  // with the option "Fahrtzweck unabhängig vom Zielort vorschlagen").
  CFahrt& t = m_model.Values();
  t.destinationPlace = S(m_city->currentText());
  t.destinationStreet = S(m_street->currentText());
  FillKeepingText(m_route, m_model.Routes());
  FillKeepingText(m_purpose, m_model.Purposes());
}

void CFahrtEditDlg::ChooseLinkedGroup() {
  if (!ReadControls()) return;
  QMenu menu(this);
  // The first entry, group 0, unlinks the cost group.
  menu.addAction(Q(m_ctx.shell.localization.Text(msg::kTextNoCostEntry)), this, [this] {
    m_model.SetLinkedGroup(0);
    ShowValues();
  });
  const ImageStrip symbols =
      ImageStrip::Load(toolkit::UiAppearance::Current().ImageSlot(toolkit::kImageSymbols16), 16);
  // One entry per cost group, with its 16-pixel symbol. The group's id is captured by value for
  // its action.
  for (const CGruppenItem& g : m_ctx.document.groups.Items()) {
    const std::uint32_t id = g.id;
    menu.addAction(QIcon(symbols.Image(g.symbol)), Q(g.name), this, [this, id] {
      m_model.SetLinkedGroup(id);
      ShowValues();
    });
  }
  menu.exec(m_linkedGroup->mapToGlobal(QPoint(0, m_linkedGroup->height())));
}

void CFahrtEditDlg::ChooseSymbol() {
  if (!ReadControls()) return;
  // The chooser opens on the symbol that is shown, and a cancelled chooser changes nothing.
  CSymbolDlg chooser(this, m_model.ShownSymbol());
  if (chooser.exec() != QDialog::Accepted) return;
  m_model.ChooseSymbol(chooser.Chosen());
  ShowValues();
}

void CFahrtEditDlg::ShowHelpFor(QWidget* focused) {
  if (!focused || !isAncestorOf(focused)) return;
  // Inside a combo box the focus sits in its line edit, so the combo box that carries the id is
  // used instead.
  QWidget* holder =
      qobject_cast<QComboBox*>(focused->parentWidget()) ? focused->parentWidget() : focused;
  bool ok = false;
  const int id = holder->objectName().toInt(&ok);
  // A widget without a numeric name, or with an id that has no help entry, leaves the help text as
  // it was.
  if (!ok) return;
  for (const FieldHelp& h : kFieldHelp) {
    if (h.controlId == id) m_help->SetText(Tr(h.text));
  }
}

void CFahrtEditDlg::ShowSuggestions() {
  // The list is rebuilt from the model each time, and each row keeps its standard trip, trip or
  // receipt id as row data.
  m_suggestions->Model().Clear();
  for (const TripSuggestion& s : m_model.Suggestions()) {
    m_suggestions->AddRow({Q(s.text), Q(s.distance)}, -1, static_cast<qint64>(s.id));
  }
}

void CFahrtEditDlg::ChooseType() {
  if (!ReadControls()) return;
  QMenu menu(this);
  const TextSource& texts = m_ctx.shell.localization;
  // The three types use consecutive texts starting at kTextFirstTripType.
  for (int type = 0; type < 3; ++type) {
    menu.addAction(Q(texts.Text(msg::kTextFirstTripType + type)), this, [this, type] {
      m_model.SetType(type);
      ShowValues();
    });
  }
  menu.addSeparator();
  menu.addAction(Q(texts.Text(msg::kTextPrivateNoDetails)), this, [this] {
    // "Private without details" is type kPrivate with the second argument set, which ShowValues
    // turns into the banner and the disabled detail fields.
    m_model.SetType(CFahrt::kPrivate, true);
    ShowValues();
  });
  menu.exec(m_type->mapToGlobal(QPoint(0, m_type->height())));
}

void CFahrtEditDlg::ChooseDriver() {
  if (!ReadControls()) return;
  constexpr int kTextNewDriver = 172;  // "Neuen Fahrer hinzufügen..."
  QMenu menu(this);
  const CDriverList& drivers = m_ctx.document.drivers;
  for (int i = 0; i < drivers.Count(); ++i) {
    const auto id = static_cast<int>(drivers.IdAt(i));
    menu.addAction(Q(drivers.NameAt(i)), this, [this, id] {
      m_model.Values().driverId = id;
      ShowValues();
    });
  }
  menu.addSeparator();
  menu.addAction(Q(m_ctx.shell.localization.Text(kTextNewDriver)), this, [this] {
    // A driver that cannot be stored leaves the choice as it was.
    const std::uint32_t id =
        m_ctx.document.drivers.NewDriver(m_ctx.files.LogbookFile, m_ctx.interaction);
    // An id of 0 means the new driver could not be stored, so the chosen driver stays as it was.
    if (id != 0) m_model.Values().driverId = static_cast<int>(id);
    ShowValues();
  });
  menu.exec(m_driver->mapToGlobal(QPoint(0, m_driver->height())));
}

void CFahrtEditDlg::ChooseOptions() {
  if (!ReadControls()) return;
  QMenu menu(this);
  // Both entries are checkable and show the current state. Choosing one flips it.
  QAction* times = menu.addAction(Tr("Datum und Uhrzeit angeben"), this, [this] {
    m_model.SetExtendedTime(!m_model.ExtendedTime());
    ShowValues();
  });
  times->setCheckable(true);
  times->setChecked(m_model.ExtendedTime());
  QAction* days =
      menu.addAction(Tr("Mehrtägige Fahrt eintragen..."), this, [this] { ToggleMultiDay(); });
  days->setCheckable(true);
  days->setChecked(m_model.MultiDay());
  menu.exec(m_options->mapToGlobal(QPoint(0, m_options->height())));
}

void CFahrtEditDlg::ToggleMultiDay() {
  const bool on = !m_model.MultiDay();
  m_model.SetMultiDay(on);
  ShowValues();
  // The end date only gets the focus after ShowValues has made it visible.
  if (on) m_endDate->setFocus();
}

void CFahrtEditDlg::OnOk() {
  if (!ReadControls()) return;
  // A refused confirmation shows the values again and moves the focus to the control whose numeric
  // name equals the outcome's focus id. If there is no such control, the focus stays where it is.
  const TripEntryModel::Outcome outcome = m_model.Confirm();
  if (!outcome.accepted) {
    ShowValues();
    if (QWidget* w = findChild<QWidget*>(QString::number(static_cast<int>(outcome.focus)))) {
      w->setFocus();
    }
    return;
  }
  // Only a new trip can reach a linked group with an installed receipt dialog. The receipt is
  // filled from the model before that dialog opens.
  if (m_model.LinkedGroup() != 0 && linkedReceiptDialog) {
    // The receipt of the linked group comes first; without it the trip stays open.
    CEreignis receipt(m_ctx.files.LogbookFile);
    m_model.PrepareLinkedReceipt(receipt);
    // A receipt dialog that is not accepted keeps the trip dialog open with the values it already
    // has.
    if (!linkedReceiptDialog(this, m_ctx, receipt)) {
      ShowValues();
      return;
    }
  }
  accept();
}

// It is empty unless it is set from outside. While it is empty, no event row is shown and no
// receipt is asked for.
std::function<bool(QWidget*, ApplicationContext&, CEreignis&)> CFahrtEditDlg::linkedReceiptDialog;

// Every dialog shares g_memory for the type last chosen. The dialog only holds the request by
// const reference, so only an accepted dialog writes into it, through CommitTo.
bool CFahrtEditDlg::Enter(QWidget* parent, ApplicationContext& ctx, TripEntryRequest& request) {
  CFahrtEditDlg dialog(request, ctx, g_memory, parent);
  if (dialog.exec() != QDialog::Accepted) return false;
  dialog.Model().CommitTo(request);
  return true;
}

// Each callback captures ctx by reference, so ctx must outlive the interaction that holds them.
void InstallTripDialogs(UiInteraction& interaction, ApplicationContext& ctx) {
  interaction.locationDialog = [&ctx](QWidget* parent, Place& place, int& odometer, bool editable) {
    return CStandortDlg::Ask(parent, ctx, place, odometer, editable);
  };
  interaction.tripDialog = [&ctx](QWidget* parent, TripEntryRequest& request) {
    return CFahrtEditDlg::Enter(parent, ctx, request);
  };
  interaction.standardTripDialog = [&ctx](QWidget* parent, CStandardFahrt& trip) {
    return CStandardEditDlg::Edit(parent, ctx, trip);
  };
  interaction.logbookFileChooser = [&ctx](QWidget* parent) -> std::optional<std::string> {
    const QString path = QFileDialog::getOpenFileName(
        parent, QString::fromStdString(ctx.shell.localization.Translate("Fahrtenbuch wählen")),
        QString::fromStdString(ctx.shell.paths.DataFolder()),
        Tr("Fahrtenbücher (*.km2);;Alle Dateien (*)"));
    // A cancelled file dialog returns an empty path, which becomes no choice.
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
  };
}

}  // namespace odolux::ui
