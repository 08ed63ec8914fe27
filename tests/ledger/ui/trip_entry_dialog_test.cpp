/*
 * Tests the trip entry dialog and the location dialog on a real logbook. UseDialog puts the real
 * entry dialog in place of the scripted trip entry, so trip commands run through its checks. Type
 * writes into a control found by its numeric object name. The tests check what reaches the file
 * and the list, a failed check, caption and colour, the purposes offered, and the receipt question
 * of a linked cost group. Dialogs in one test share memory.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

#include "costs/GroupCache.h"
#include "costs/TripStatistics.h"
#include "data/CEreignis.h"
#include "data/OptionTable.h"
#include "toolkit/ui/QtTextMeasurer.h"

#include "ledger/ui/CFahrtEditDlg.h"
#include "ledger/ui/CFahrtenDlg.h"
#include "ledger/ui/CStandortDlg.h"
#include "support/LogbookFixture.h"
#include "toolkit/ui/ListControls.h"

namespace odolux::ui {
namespace {

class TripEntryDialogTest : public test::LogbookFixture {
 protected:
  // The real dialog as the trip commands' entry dialog; `fill` types into its controls.
  void UseDialog(std::function<void(CFahrtEditDlg&)> fill) {
    // The runs counter lets only the first call open a dialog. Any later call returns false
    // without showing anything.
    ui.enterTrip = [this, fill, runs = 0](TripEntryRequest& r) mutable {
      if (runs++ > 0) return false;
      CFahrtEditDlg dialog(r, ctx, memory, nullptr);
      fill(dialog);
      // OnOk runs the dialog's checks and accepts only if they pass. Fields are written back into
      // the request only when it accepted, so a rejected dialog leaves the request unchanged.
      dialog.OnOk();
      accepted = dialog.result() == QDialog::Accepted;
      if (accepted) dialog.Model().CommitTo(r);
      return accepted;
    };
  }
  template <class T>
  static void Type(CFahrtEditDlg& d, int id, const char* text) {
    T* w = d.findChild<T*>(QString::number(id));
    ASSERT_NE(w, nullptr) << id;
    if constexpr (std::is_same_v<T, QComboBox>) {
      w->setEditText(QString::fromUtf8(text));
    } else {
      w->setText(QString::fromUtf8(text));
    }
  }

  TripEntryMemory memory;
  bool accepted = false;
};

TEST_F(TripEntryDialogTest, ANewTripEnteredThroughTheDialogLandsInTheFileAndTheList) {
  ASSERT_FALSE(Create(false).empty());
  // The first trip, Köln to Bonn over 300 tenths, ends at odometer 10300. So the new trip is
  // expected to start in Bonn at 10300.
  Enter({{"Bonn", 300, {2, 1, 2026}}});
  CFahrtenDlg view(ctx, nullptr);
  UseDialog([](CFahrtEditDlg& d) {
    Type<QComboBox>(d, CFahrtEditDlg::kDestinationCity, "Brühl");
    Type<QComboBox>(d, CFahrtEditDlg::kDestinationStreet, "Markt 5");
    Type<QComboBox>(d, CFahrtEditDlg::kPurpose, "Messe");
    Type<QLineEdit>(d, CFahrtEditDlg::kStartDate, "3.1.2026");
    Type<QLineEdit>(d, CFahrtEditDlg::kDistance, "12,5");
  });
  view.HandleCommand(trip_command::kNewTrip);
  ASSERT_TRUE(accepted);

  ASSERT_EQ(ctx.document.ledger.Count(), 2);
  const std::uint32_t id = IdAt(1);
  CFahrt stored(ctx.files.LogbookFile);
  ASSERT_TRUE(stored.ReadById(id));
  EXPECT_EQ(stored.destinationPlace, "Brühl");
  EXPECT_EQ(stored.destinationStreet, "Markt 5");
  EXPECT_EQ(stored.purpose, "Messe");
  // "12,5" typed is stored as 125 tenths.
  EXPECT_EQ(stored.distance, 125);
  EXPECT_EQ(stored.startOdometer, 10300);
  EXPECT_EQ(stored.startPlace, "Bonn");
  EXPECT_EQ(stored.startDate, (Date{3, 1, 2026}));

  CListModel& rows = view.List()->Model();
  ASSERT_EQ(rows.rowCount(), 2);
  // The row's item data is the trip id, and the new trip's row is the only one selected.
  EXPECT_EQ(rows.ItemData(1), static_cast<qint64>(id));
  ASSERT_EQ(view.List()->SelectedRows().size(), 1);
  EXPECT_EQ(view.List()->SelectedRows().front(), 1);
}

TEST_F(TripEntryDialogTest, AFailedCheckKeepsTheDialogOpenAndStoresNothing) {
  ASSERT_FALSE(Create(false).empty());
  Enter({{"Bonn", 300, {2, 1, 2026}}});
  ui.shown.clear();
  UseDialog([](CFahrtEditDlg& d) {
    // No destination is typed, so the check shows message 168 and the dialog stays open. The
    // ledger keeps its one trip.
    Type<QLineEdit>(d, CFahrtEditDlg::kStartDate, "3.1.2026");
    Type<QLineEdit>(d, CFahrtEditDlg::kDistance, "12,5");
  });
  ctx.Trips().NewTrips();
  EXPECT_FALSE(accepted);
  EXPECT_EQ(ui.ShownIds(), std::vector<int>{168});
  EXPECT_EQ(ctx.document.ledger.Count(), 1);
}

TEST_F(TripEntryDialogTest, TheLocationDialogOffersKnownPlacesAndKeepsALockedOdometer) {
  ASSERT_FALSE(Create(false).empty());
  Enter({{"Bonn", 300, {2, 1, 2026}}});  // teaches Köln, Ring 1 → Bonn, Markt 1
  for (bool editable : {true, false}) {
    // Both an editable and a locked odometer start from 10300, which shows as "1.030,0".
    CStandortDlg dialog(ctx, Place{"Ring 1", "Köln"}, 10300, editable, nullptr);
    auto* city = dialog.findChild<QComboBox*>(QString::number(CStandortDlg::kCity));
    auto* odometer = dialog.findChild<QLineEdit*>(QString::number(CStandortDlg::kOdometer));
    ASSERT_TRUE(city && odometer);
    // Only the two cities of the one entered trip are offered.
    EXPECT_EQ(city->count(), 2);  // Bonn and Köln
    EXPECT_EQ(odometer->text(), QString::fromUtf8("1.030,0"));
    city->setEditText(QString::fromUtf8("Bonn"));
    odometer->setText(QString::fromUtf8("2.000,5"));
    // "2.000,5" reads as 20005 tenths. A locked odometer ignores the typed text and stays 10300.
    EXPECT_EQ(dialog.Odometer(), editable ? 20005 : 10300);
    // Only the city changed, so the street "Ring 1" stays. SameAs matches the lower-case "bonn".
    EXPECT_TRUE(dialog.ChosenPlace().SameAs(Place{"Ring 1", "bonn"}));
  }
}

TEST_F(TripEntryDialogTest, CaptionStripAndSymbolFollowTheTrip) {
  ASSERT_FALSE(Create(false).empty());
  // The only trip is private, so editing it must show the private colour.
  Enter({{"Bonn", 300, {2, 1, 2026}, CFahrt::kPrivate}});
  struct Case {
    bool edit;
    const char* caption;
    int colour;  // trip type
  };
  // A new trip is expected to have the business colour, and editing shows the private trip's
  // colour. kTripTypeColours is indexed by trip type.
  const Case cases[] = {{false, "Neue Fahrt eintragen", CFahrt::kBusiness},
                        {true, "Fahrt bearbeiten", CFahrt::kPrivate}};
  for (const Case& k : cases) {
    TripEntryRequest request(ctx.files.LogbookFile);
    if (k.edit) {
      ASSERT_TRUE(request.trip.ReadById(IdAt(0)));
      request.isNew = false;
    }
    CFahrtEditDlg dialog(request, ctx, memory, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(k.caption));
    auto* strip = dialog.findChild<QWidget*>(CFahrtEditDlg::kTypeStripName);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->palette().color(QPalette::Window), ToQColor(kTripTypeColours[k.colour]));
    auto* symbol = dialog.findChild<QToolButton*>(QString::number(CFahrtEditDlg::kSymbol));
    ASSERT_NE(symbol, nullptr);
    EXPECT_FALSE(symbol->icon().isNull());  // the proposed symbol of the type
  }
}

TEST_F(TripEntryDialogTest, PurposesFollowTheTypedDestinationUnlessTheyAreIndependent) {
  ASSERT_FALSE(Create(false).empty());
  // Köln → Bonn for "Kunde"; Bonn → Aachen for "Messe"; Aachen → Bonn for "Lager".
  Enter({{"Bonn", 300, {2, 1, 2026}, CFahrt::kBusiness, "Kunde"},
         {"Aachen", 700, {2, 1, 2026}, CFahrt::kBusiness, "Messe"},
         {"Bonn", 700, {2, 1, 2026}, CFahrt::kBusiness, "Lager"}});
  struct Case {
    int independent;
    std::vector<QString> purposes;
  };
  // With the option off, only purposes of trips that ran Bonn to Aachen are offered, which here is
  // "Messe". With it on, all three learned purposes appear in sorted order.
  const Case cases[] = {{0, {"Messe"}}, {1, {"Kunde", "Lager", "Messe"}}};
  for (const Case& k : cases) {
    ctx.options.SetNumber(OptionKey::kPurposeIndependent, k.independent);
    TripEntryRequest request(ctx.files.LogbookFile);
    request.trip.startPlace = "Bonn";
    request.trip.startStreet = "Markt 1";
    CFahrtEditDlg dialog(request, ctx, memory, nullptr);
    Type<QComboBox>(dialog, CFahrtEditDlg::kDestinationStreet, "Markt 1");
    Type<QComboBox>(dialog, CFahrtEditDlg::kDestinationCity, "Aachen");
    auto* purpose = dialog.findChild<QComboBox*>(QString::number(CFahrtEditDlg::kPurpose));
    ASSERT_NE(purpose, nullptr);
    std::vector<QString> offered;
    for (int i = 0; i < purpose->count(); ++i) offered.push_back(purpose->itemText(i));
    EXPECT_EQ(offered, k.purposes) << k.independent;
  }
}

TEST_F(TripEntryDialogTest, ALinkedCostGroupAsksForItsReceiptBeforeTheTripCloses) {
  ASSERT_FALSE(Create(false).empty());
  Enter({{"Bonn", 300, {2, 1, 2026}}});
  ASSERT_GT(ctx.document.groups.Count(), 0);
  const std::uint32_t group = ctx.document.groups.Items().front().id;
  std::vector<CEreignis> asked;
  bool confirm = false;
  // A static hook, so it is reset to nullptr after the loop to keep other tests unaffected. Its
  // return value decides whether OK may close the trip.
  CFahrtEditDlg::linkedReceiptDialog = [&](QWidget*, ApplicationContext&, CEreignis& receipt) {
    asked.push_back(receipt);
    return confirm;
  };
  TripEntryRequest request(ctx.files.LogbookFile);
  request.trip.startPlace = "Bonn";
  request.trip.startStreet = "Markt 1";
  request.trip.startOdometer = 10300;
  CFahrtEditDlg dialog(request, ctx, memory, nullptr);
  auto* link = dialog.findChild<QWidget*>(QString::number(CFahrtEditDlg::kLinkedGroup));
  ASSERT_NE(link, nullptr);
  EXPECT_FALSE(link->isHidden());
  // Links the trip to the first cost group, which makes OnOk ask for that group's receipt.
  dialog.Model().SetLinkedGroup(group);
  Type<QComboBox>(dialog, CFahrtEditDlg::kDestinationCity, "Brühl");
  Type<QLineEdit>(dialog, CFahrtEditDlg::kStartDate, "3.1.2026");
  Type<QLineEdit>(dialog, CFahrtEditDlg::kDistance, "12,5");
  // A declined receipt keeps the dialog open, and a confirmed one accepts it. Both attempts ask,
  // so two receipts are recorded.
  for (bool answer : {false, true}) {
    confirm = answer;
    dialog.OnOk();
    EXPECT_EQ(dialog.result() == QDialog::Accepted, answer);
  }
  CFahrtEditDlg::linkedReceiptDialog = nullptr;
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1].groupId, static_cast<int>(group));
  EXPECT_EQ(asked[1].place, "Brühl");
  // The receipt is prefilled from the trip: group, destination, and the end odometer 10300 + 125 =
  // 10425.
  EXPECT_EQ(asked[1].odometer, 10300 + 125);
  EXPECT_EQ(asked[1].date, (Date{3, 1, 2026}));
}

}  // namespace
}  // namespace odolux::ui
