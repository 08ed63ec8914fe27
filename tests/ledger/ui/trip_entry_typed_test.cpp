// The trip entry used as a person uses it: clicks into the fields, typed keys, Tab, the real
// buttons and links; what was typed is read back from the logbook file. And the round trip:
// every stored trip opened and confirmed unchanged leaves the file as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "costs/ui/ReceiptEntry.h"
#include "data/CEreignis.h"
#include "data/CFahrt.h"
#include "data/OptionTable.h"
#include "ledger/TripEntryMessages.h"
#include "ledger/TripMessages.h"
#include "ledger/ui/CFahrtEditDlg.h"
#include "ledger/ui/CFahrtenDlg.h"
#include "ledger/ui/CStandortDlg.h"
#include "ledger/ui/FahrtShowDlg.h"
#include "support/LogbookFixture.h"
#include "support/RunCommand.h"
#include "support/TypeLikeAPerson.h"
#include "toolkit/ui/CHtmlTextCtrl.h"
#include "toolkit/ui/ListControls.h"

namespace odolux::ui {
namespace {

using Act = std::function<void(CFahrtEditDlg&)>;

// The key target of a control: an editable combo box types into its line edit.
QWidget* Control(QWidget& dialog, int id) {
  return test::KeyTarget(test::ControlOf(dialog, id));
}

// A click into a field, everything in it selected, the text typed over it.
void TypeInto(QWidget& dialog, int id, const char* text) {
  test::ClickInto(test::ControlOf(dialog, id));
  test::TypeHere(QString::fromUtf8(text));
}

// Types over whatever has the focus, then Tab.
void TypeAndTab(const char* text) {
  test::PressKey(Qt::Key_A, Qt::ControlModifier);
  test::TypeHere(QString::fromUtf8(text));
  test::PressTab();
}

// A click on the first link of a link label.
void ClickLink(QWidget& dialog, int id) {
  test::ClickLink(dialog.findChild<CHtmlTextCtrl*>(QString::number(id)));
}

class TripEntryTypedTest : public test::LogbookFixture {
 protected:
  // The real dialog, shown and active, in place of the entry dialog of one trip command.
  void UseDialog(Act act) {
    ui.enterTrip = [this, act, runs = 0](TripEntryRequest& r) mutable {
      if (runs++ > 0) return false;
      CFahrtEditDlg dialog(r, ctx, memory, nullptr);
      EXPECT_TRUE(test::ShowActive(dialog));
      act(dialog);
      accepted = dialog.result() == QDialog::Accepted;
      if (accepted) dialog.Model().CommitTo(r);
      return accepted;
    };
  }

  CFahrt Stored(std::uint32_t id) {
    CFahrt t(ctx.files.LogbookFile);
    EXPECT_TRUE(t.ReadById(id));
    return t;
  }
  CFahrt LastStored() { return Stored(ctx.document.ledger.LastActive().id); }

  TripEntryMemory memory;
  bool accepted = false;
};

TEST_F(TripEntryTypedTest, EveryFieldTypedTopToBottomIsStored) {
  ASSERT_FALSE(Create(false).empty());
  Enter({{"Bonn", 300, {2, 1, 2026}}});
  UseDialog([](CFahrtEditDlg& d) {
    TypeInto(d, CFahrtEditDlg::kStartDate, "3.1.2026");
    test::PressTab();
    TypeAndTab("14:00");  // departure
    TypeAndTab("15:30");  // arrival
    TypeAndTab("Hamm");
    TypeAndTab("Markt 1");
    TypeAndTab("A1, A2");
    TypeAndTab("Kundentermin");
    TypeAndTab("Testnotiz");
    TypeAndTab("42");  // the distance, left with Tab for the end odometer
    test::ClickButton(d, 1);
  });
  ctx.Trips().NewTrips();
  ASSERT_TRUE(accepted) << testing::PrintToString(ui.ShownIds());
  const CFahrt t = LastStored();
  EXPECT_EQ(t.startDate, (Date{3, 1, 2026}));
  EXPECT_EQ(t.startTime, (Time{14, 0}));
  EXPECT_EQ(t.endTime, (Time{15, 30}));
  EXPECT_EQ(t.destinationPlace, "Hamm");
  EXPECT_EQ(t.destinationStreet, "Markt 1");
  EXPECT_EQ(t.route, "A1, A2");
  EXPECT_EQ(t.purpose, "Kundentermin");
  EXPECT_EQ(t.note, "Testnotiz");
  EXPECT_EQ(t.distance, 420);
  EXPECT_EQ(t.startPlace, "Bonn");
}

TEST_F(TripEntryTypedTest, AnEndOdometerTypedLastKeepsWhatWasTypedBefore) {
  ASSERT_FALSE(Create(false).empty());
  Enter({{"Bonn", 300, {2, 1, 2026}}});  // ends at 1.030,0 km
  UseDialog([](CFahrtEditDlg& d) {
    TypeInto(d, CFahrtEditDlg::kDestinationCity, "Hamm");
    test::PressTab();
    TypeAndTab("Markt 1");
    TypeAndTab("A1");
    TypeAndTab("Messe");
    TypeInto(d, CFahrtEditDlg::kEndOdometer, "1.100");
    test::PressTab();
    test::ClickButton(d, 1);
  });
  ctx.Trips().NewTrips();
  ASSERT_TRUE(accepted) << testing::PrintToString(ui.ShownIds());
  const CFahrt t = LastStored();
  EXPECT_EQ(t.destinationStreet, "Markt 1");
  EXPECT_EQ(t.route, "A1");
  EXPECT_EQ(t.purpose, "Messe");
  EXPECT_EQ(t.distance, 700);
}

// "Rückfahrt" and "Übernehmen" bring the whole destination and the kind of trip with them.
TEST_F(TripEntryTypedTest, ReturnTripAndTakenOverDestinationKeepStreetAndType) {
  ASSERT_FALSE(Create(false).empty());
  // Köln, Ring 1 → Bonn → Aachen (business), Aachen → Bonn (private).
  Enter({{"Bonn", 300, {2, 1, 2026}},
         {"Aachen", 700, {3, 1, 2026}, CFahrt::kBusiness},
         {"Bonn", 700, {4, 1, 2026}, CFahrt::kPrivate}});
  // The way back from Bonn to Aachen after a private trip: still a private trip.
  memory.lastType = CFahrt::kBusiness;
  UseDialog([](CFahrtEditDlg& d) {
    ClickLink(d, CFahrtEditDlg::kReturnTrip);
    test::ClickButton(d, 1);
  });
  ctx.Trips().NewTrips();
  ASSERT_TRUE(accepted) << testing::PrintToString(ui.ShownIds());
  CFahrt back = LastStored();
  EXPECT_EQ(back.destinationPlace, "Aachen");
  EXPECT_EQ(back.destinationStreet, "Markt 1");
  EXPECT_EQ(back.tripType, CFahrt::kPrivate);
  EXPECT_EQ(back.destinationSymbol, kSymbolPrivate);

  // From Aachen the known destination Bonn was reached privately: taking it over while
  // "Geschäftlich" is shown makes the trip a private trip, with the street.
  memory.lastType = CFahrt::kBusiness;
  UseDialog([](CFahrtEditDlg& d) {
    auto* list = d.findChild<CMultiListCtrl*>(QString::number(CFahrtEditDlg::kSuggestions));
    ASSERT_NE(list, nullptr);
    int row = -1;
    for (int r = 0; r < list->Model().rowCount(); ++r) {
      if (list->Model().Cell(r, 0).contains("Bonn")) row = r;
    }
    ASSERT_GE(row, 0);
    list->SelectRow(row);
    test::ClickButton(d, CFahrtEditDlg::kTakeOver);
    test::ClickButton(d, 1);
  });
  ctx.Trips().NewTrips();
  ASSERT_TRUE(accepted) << testing::PrintToString(ui.ShownIds());
  const CFahrt taken = LastStored();
  EXPECT_EQ(taken.destinationPlace, "Bonn");
  EXPECT_EQ(taken.destinationStreet, "Markt 1");
  EXPECT_EQ(taken.tripType, CFahrt::kPrivate);
}

// Text that is no time or date is refused at once, with the focus on its field; a distance
// beyond any odometer is held at the largest reading.
TEST_F(TripEntryTypedTest, WrongTimesDatesAndNumbersAreNotTakenSilently) {
  struct Case {
    int field;
    const char* typed;
    int message;
  };
  const Case cases[] = {{CFahrtEditDlg::kDeparture, "25:00", msg::kCheckTimeInvalid},
                        {CFahrtEditDlg::kArrival, "12:75", msg::kCheckTimeInvalid},
                        {CFahrtEditDlg::kStartDate, "3.x.2026", msg::kCheckDateInvalid}};
  ASSERT_FALSE(Create(false).empty());
  Enter({{"Bonn", 300, {2, 1, 2026}}});
  for (const Case& k : cases) {
    ui.shown.clear();
    UseDialog([&](CFahrtEditDlg& d) {
      TypeInto(d, CFahrtEditDlg::kDestinationCity, "Hamm");
      TypeInto(d, CFahrtEditDlg::kDistance, "10");
      TypeInto(d, k.field, k.typed);
      test::PressTab();
      EXPECT_TRUE(test::HasFocus(d, k.field)) << k.typed;
      test::ClickButton(d, 1);
      EXPECT_EQ(Control(d, k.field)->property("text").toString(), QString::fromUtf8(k.typed));
    });
    ctx.Trips().NewTrips();
    EXPECT_FALSE(accepted) << k.typed;
    ASSERT_FALSE(ui.shown.empty()) << k.typed;
    EXPECT_EQ(ui.shown.front().id, k.message) << k.typed;
  }
  EXPECT_EQ(ctx.document.ledger.Count(), 1);

  UseDialog([](CFahrtEditDlg& d) {
    TypeInto(d, CFahrtEditDlg::kDestinationCity, "Hamm");
    TypeInto(d, CFahrtEditDlg::kDistance, "99999999999999");
    test::ClickButton(d, 1);
  });
  ctx.Trips().NewTrips();
  ASSERT_TRUE(accepted);
  const CFahrt t = LastStored();
  EXPECT_GT(t.distance, 0);
  EXPECT_GT(t.EndOdometer(), t.startOdometer);
  EXPECT_LE(t.EndOdometer(), 2000000000);
}

// A trip that cannot be meant as typed is stored only when the user says so; the tax-office
// mode says that it cannot be changed afterwards.
TEST_F(TripEntryTypedTest, ArrivalBeforeDepartureAndFutureDatesAreAsked) {
  struct Case {
    bool taxMode;
    const char* date;
    const char* departure;
    const char* arrival;
    int question;
    int answer;
    bool stored;
    Date end;
  };
  const Case cases[] = {
      {false, "3.1.2026", "23:30", "00:45", msg::kAskOvernight, IDNO, false, {}},
      {false, "3.1.2026", "23:30", "00:45", msg::kAskOvernight, IDYES, true, {4, 1, 2026}},
      {true, "3.1.2026", "23:30", "00:45", msg::kAskOvernightTaxMode, IDNO, false, {}},
      {false, "20.12.2026", "10:00", "11:00", msg::kAskFutureDate, IDNO, false, {}},
      {true, "20.12.2026", "10:00", "11:00", msg::kAskFutureDateTaxMode, IDNO, false, {}},
      {true,
       "20.12.2026",
       "10:00",
       "11:00",
       msg::kAskFutureDateTaxMode,
       IDYES,
       true,
       {20, 12, 2026}},
  };
  int plate = 0;
  for (const Case& k : cases) {
    ASSERT_FALSE(Create(k.taxMode, "K-Q " + std::to_string(++plate)).empty());
    Enter({{"Bonn", 300, {2, 1, 2026}}});
    ui.shown.clear();
    ui.answers = {k.answer};
    UseDialog([&](CFahrtEditDlg& d) {
      TypeInto(d, CFahrtEditDlg::kStartDate, k.date);
      TypeInto(d, CFahrtEditDlg::kDeparture, k.departure);
      TypeInto(d, CFahrtEditDlg::kArrival, k.arrival);
      TypeInto(d, CFahrtEditDlg::kDestinationCity, "Hamm");
      TypeInto(d, CFahrtEditDlg::kDistance, "10");
      test::ClickButton(d, 1);
    });
    ctx.Trips().NewTrips();
    ASSERT_FALSE(ui.shown.empty()) << k.date << k.departure;
    EXPECT_EQ(ui.shown.back().id, k.question) << k.date << k.departure;
    EXPECT_NE(ui.shown.back().style & MB_DEFBUTTON2, 0u);
    EXPECT_EQ(accepted, k.stored) << k.date << k.departure << k.answer;
    if (k.stored) EXPECT_EQ(LastStored().endDate, k.end);
  }
}

TEST_F(TripEntryTypedTest, TabWalksTheFieldsBeforeAnyButton) {
  ASSERT_FALSE(Create(false).empty());
  Enter({{"Bonn", 300, {2, 1, 2026}}});
  TripEntryRequest request(ctx.files.LogbookFile);
  request.previousTripId = IdAt(0);
  CFahrtEditDlg d(request, ctx, memory, nullptr);
  ASSERT_TRUE(test::ShowActive(d));
  TypeInto(d, CFahrtEditDlg::kStartDate, "3.1.2026");
  const int order[] = {CFahrtEditDlg::kDeparture,
                       CFahrtEditDlg::kArrival,
                       CFahrtEditDlg::kDestinationCity,
                       CFahrtEditDlg::kDestinationStreet,
                       CFahrtEditDlg::kRoute,
                       CFahrtEditDlg::kPurpose,
                       CFahrtEditDlg::kNote,
                       CFahrtEditDlg::kDistance,
                       CFahrtEditDlg::kEndOdometer};
  for (int id : order) {
    test::PressTab();
    EXPECT_TRUE(test::HasFocus(d, id)) << id;
  }
}

// Every stored trip of a generated logbook, opened and confirmed unchanged with the real button:
// the file keeps every byte, in the tax-office mode no correction is written.
TEST_F(TripEntryTypedTest, EveryStoredTripConfirmedUnchangedLeavesTheFileAsItWas) {
  for (const char* mode : {"free", "tax"}) {
    const std::string path = dir.File(std::string("gen-") + mode + ".km2");
    const auto [status, output] =
        test::RunCommand(std::string(ODOLUX_BIN_DIR) + "/odolux-gen '" + path +
                         "' --trips 120 --receipts 20 --seed 11 --mode " + mode);
    ASSERT_EQ(status, 0) << output;
    ASSERT_TRUE(ctx.document.Open(path, false)) << mode;
    const std::vector<std::uint8_t> before = FileBytes();
    std::vector<std::uint32_t> ids;
    for (int i = 0; i < ctx.document.ledger.Count(); ++i) {
      if (ctx.document.ledger.At(i).IsActive()) ids.push_back(IdAt(i));
    }
    ASSERT_GT(ids.size(), 50u);
    ui.shown.clear();
    int opened = 0;
    for (std::uint32_t id : ids) {
      UseDialog([&](CFahrtEditDlg& d) {
        ++opened;
        test::ClickButton(d, 1);
      });
      const TripCommandResult result = ctx.Trips().EditTrip(id);
      EXPECT_TRUE(accepted) << mode << " trip " << id;
      EXPECT_FALSE(result.changed) << mode << " trip " << id;
    }
    EXPECT_EQ(opened, static_cast<int>(ids.size()));
    EXPECT_EQ(FileBytes(), before) << mode;
    std::vector<int> asked;
    for (const auto& s : ui.shown) asked.push_back(s.id);
    EXPECT_TRUE(asked.empty()) << mode << testing::PrintToString(asked);
  }
}

// The trip list: after a private trip without details the next start is not a gap, and a
// click on a column header promises no order the rows do not have.
TEST_F(TripEntryTypedTest, TripListStartAfterPrivateTripAndHeaderClick) {
  ASSERT_FALSE(Create(false).empty());
  Enter({{"Bonn", 300, {2, 1, 2026}}});
  ui.enterTrip = [runs = 0](TripEntryRequest& r) mutable {
    if (runs++ > 0) return false;
    r.trip.tripType = CFahrt::kPrivate;
    r.trip.startPlace.clear();
    r.trip.startStreet.clear();
    r.trip.purpose.clear();
    r.trip.distance = 50;
    r.trip.startDate = {3, 1, 2026};
    return true;
  };
  ctx.Trips().NewTrips();
  ui.enterTrip = [runs = 0](TripEntryRequest& r) mutable {
    if (runs++ > 0) return false;
    r.trip.startPlace = "Bonn";  // back where the car stood before the private trip
    r.trip.startStreet = "Markt 1";
    r.trip.destinationPlace = "Hamm";
    r.trip.distance = 100;
    r.trip.startDate = {4, 1, 2026};
    return true;
  };
  ctx.Trips().NewTrips();
  ASSERT_EQ(ctx.document.ledger.Count(), 3);
  CFahrtenDlg view(ctx, nullptr);
  view.resize(1200, 700);
  view.show();
  int startColumn = -1;
  const auto& columns = view.List()->Model().Columns();
  for (int c = 0; c < columns.size(); ++c) {
    if (columns[c].caption == "Startort") startColumn = c;
  }
  ASSERT_GE(startColumn, 0);
  const QString start = view.List()->Model().Cell(2, startColumn);
  EXPECT_TRUE(start.contains("Bonn")) << start.toStdString();
  EXPECT_FALSE(start.contains("<red>")) << start.toStdString();

  QHeaderView* header = view.List()->horizontalHeader();
  const QPoint dateHeader(header->sectionViewportPosition(startColumn) + 5, header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, dateHeader);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, dateHeader);
  EXPECT_FALSE(header->isSortIndicatorShown());
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(view.List()->Model().ItemData(r), static_cast<qint64>(IdAt(r)));
  }
}

// "Fahrt anzeigen" after another program copy changed the logbook: the list follows the reload,
// and "Bearbeiten" edits the trip that was shown, not the one now standing in its row.
TEST_F(TripEntryTypedTest, ShowTripAfterAReloadEditsTheTripThatWasShown) {
  ASSERT_FALSE(Create(false).empty());
  Enter({{"Bonn", 300}, {"Köln", 300}, {"Bonn", 300}, {"Köln", 300}});
  CFahrtenDlg view(ctx, nullptr);
  const std::uint32_t shown = IdAt(2);
  view.List()->SelectRow(2);

  // The other copy deletes the first trip and enters one more.
  test::ScriptedInteraction otherUi;
  ApplicationContext other(Environment(), otherUi);
  ASSERT_TRUE(other.document.Open(ctx.document.Path(), false));
  other.Trips().DeleteTrips({IdAt(0)}, {IdAt(0)});
  otherUi.enterTrip = [n = 0](TripEntryRequest& r) mutable {
    r.trip.destinationPlace = "Hamm";
    r.trip.distance = 80;
    return n++ == 0;
  };
  other.Trips().NewTrips();

  std::uint32_t edited = 0;
  ui.enterTrip = [&edited](TripEntryRequest& r) {
    edited = r.trip.Id();
    return false;
  };
  ui.shown.clear();
  ui.answers = {IDOK};  // reload at 310
  QTimer::singleShot(0, [] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    test::ClickButton(*dialog, FahrtShowDlg::kEdit);
  });
  view.HandleCommand(trip_command::kShowTrip);
  EXPECT_EQ(ui.ShownIds(), std::vector<int>{msg::kChangedElsewhere});
  EXPECT_EQ(edited, shown);
  // The list shows the reloaded logbook, with the shown trip still selected.
  EXPECT_EQ(view.List()->Model().rowCount(), 4);
  ASSERT_EQ(view.List()->SelectedRows().size(), 1);
  EXPECT_EQ(view.List()->Model().ItemData(view.List()->SelectedRows().front()),
            static_cast<qint64>(shown));
}

// "Hinzufügen" in the shown trip adds a cost entry and lists it at once.
TEST_F(TripEntryTypedTest, ShowTripAddsACostEntry) {
  ASSERT_FALSE(Create(false).empty());
  Enter({{"Bonn", 300}});
  const std::uint32_t id = IdAt(0);
  int asked = 0;
  auto add = [this, &asked] {
    ++asked;
    CEreignis receipt(ctx.files.LogbookFile);
    receipt.date = {2, 1, 2026};
    receipt.odometer = 10200;  // within the trip
    receipt.groupId = static_cast<int>(ctx.document.groups.Items().at(0).id);
    receipt.amountGross = 4250;
    if (!receipt.Append(true)) return false;
    ctx.document.receipts.Add(receipt);
    return true;
  };
  FahrtShowDlg dialog(ctx, id, add, nullptr);
  dialog.show();
  auto* list = dialog.findChild<CMultiListCtrl*>(QString::number(FahrtShowDlg::kCostEntries));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Model().rowCount(), 0);
  test::ClickButton(dialog, FahrtShowDlg::kAdd);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(dialog.CostEntriesAdded());
  EXPECT_EQ(list->Model().rowCount(), 1);
  EXPECT_TRUE(list->isVisible());
}

// "Ereignis hinzufügen": the receipt dialog opens in the fuel group, and the trip's row shows the
// new receipt at once.
TEST_F(TripEntryTypedTest, ACostEntryForATripStartsAsFuelAndShowsInItsRow) {
  ASSERT_FALSE(Create(false).empty());
  Enter({{"Bonn", 300}, {"Köln", 300}});
  CFahrtenDlg view(ctx, nullptr);
  view.List()->SelectRow(1);
  auto hook = CFahrtenDlg::addCostEntryToTrip;
  CFahrtenDlg::addCostEntryToTrip = [](ApplicationContext& c, std::uint32_t id, QWidget* parent) {
    return AddFuelReceiptForTrip(parent, c, id) != 0;
  };
  QString group;
  QTimer::singleShot(0, [&group] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(test::ShowActive(*dialog));
    for (auto* link : dialog->findChildren<CHtmlTextCtrl*>()) {
      if (link->ControlId() == 1084) group = link->Text();  // the group link
    }
    TypeInto(*dialog, 1059, "42,50");  // gross amount
    test::ClickButton(*dialog, 1);
    if (dialog->isVisible()) test::ClickButton(*dialog, 2);
  });
  view.HandleCommand(trip_command::kAddCostEntry);
  CFahrtenDlg::addCostEntryToTrip = hook;
  EXPECT_TRUE(group.contains("Tanken")) << group.toStdString();
  ASSERT_EQ(ctx.document.receipts.Items().size(), 1u);
  const auto& columns = view.List()->Model().Columns();
  int costColumn = -1;
  for (int c = 0; c < columns.size(); ++c) {
    if (columns[c].caption == "Ereignis") costColumn = c;
  }
  ASSERT_GE(costColumn, 0);
  EXPECT_TRUE(view.List()->Model().Cell(1, costColumn).contains("Tanken"))
      << view.List()->Model().Cell(1, costColumn).toStdString();
}

// Help texts wrap instead of being cut off, in a small and a large window.
TEST_F(TripEntryTypedTest, HelpTextsAreNeverCutOff) {
  ASSERT_FALSE(Create(false).empty());
  Enter({{"Bonn", 300}});
  auto whole = [](CHtmlTextCtrl* text) {
    return text->height() >= text->MeasureHeight(text->width());
  };
  for (const QSize size : {QSize(776, 520), QSize(1380, 880)}) {
    TripEntryRequest request(ctx.files.LogbookFile);
    request.previousTripId = IdAt(0);
    CFahrtEditDlg d(request, ctx, memory, nullptr);
    d.resize(size);
    ASSERT_TRUE(test::ShowActive(d));
    auto* help = d.findChild<CHtmlTextCtrl*>(CFahrtEditDlg::kHelpPanelName);
    ASSERT_NE(help, nullptr);
    for (int id : {CFahrtEditDlg::kStartDate, CFahrtEditDlg::kDestinationCity,
                   CFahrtEditDlg::kRoute, CFahrtEditDlg::kDistance}) {
      QTest::mouseClick(Control(d, id), Qt::LeftButton);
      QApplication::processEvents();
      EXPECT_TRUE(whole(help)) << id << " at " << size.width();
    }
  }
  CStandortDlg location(ctx, Place{"Ring 1", "Köln"}, 10300, false, nullptr);
  location.show();
  QApplication::processEvents();
  for (CHtmlTextCtrl* text : location.findChildren<CHtmlTextCtrl*>()) {
    EXPECT_TRUE(whole(text)) << text->Text().toStdString();
  }
}

}  // namespace
}  // namespace odolux::ui
