// The standard trip dialog with its place dialogs and the current-location dialog as a person
// uses them (typed in screen order, symbols chosen with the mouse, OK clicked, the record read
// back from the file), and the round trip of every standard trip of a generated logbook.
#include <gtest/gtest.h>

#include "app/LogbookCreation.h"
#include "data/CFahrt.h"
#include "data/CStandardFahrt.h"
#include "ledger/ui/COrtDlg.h"
#include "ledger/ui/CStandardDlg.h"
#include "ledger/ui/CStandardEditDlg.h"
#include "ledger/ui/CStandortDlg.h"
#include "support/LogbookFixture.h"
#include "support/TypeLikeAPerson.h"
#include "toolkit/ui/ListControls.h"

namespace odolux::test {
namespace {

using ui::COrtDlg;
using ui::CStandardDlg;
using ui::CStandardEditDlg;
using ui::CStandortDlg;

// Looks up the control whose object name is the decimal id; findChild gives nullptr when no such
// child exists.
ui::CHtmlTextCtrl* Link(QDialog& dialog, int id) {
  return dialog.findChild<ui::CHtmlTextCtrl*>(QString::number(id));
}

// Types city and street into the open place dialog (the cursor starts in the city) and
// confirms it.
void TypePlace(QDialog& d, const char* city, const char* street) {
  // ASSERT in a void helper only returns from TypePlace, so the caller goes on, and the failure is
  // still recorded.
  ASSERT_TRUE(HasFocus(d, COrtDlg::kCity));
  TypeInto(d, COrtDlg::kCity, QString::fromUtf8(city));
  PressTab();
  TypeInto(d, COrtDlg::kStreet, QString::fromUtf8(street));
  // Button 1 confirms the place dialog, which hands control back to the dialog that opened it.
  ClickButton(d, 1);
}

class TypedStandardTripTest : public LogbookFixture {
 protected:
  void SetUp() override {
    // Create(false) makes a free-mode logbook (the year-close tests pass their tax mode here); an
    // empty result counts as failure.
    ASSERT_FALSE(Create(false).empty());
    // Sends standard-trip editing to the real edit dialog, so the list's New and Edit buttons open
    // CStandardEditDlg.
    ui.editStandardTrip = [this](CStandardFahrt& trip) {
      return ui::CStandardEditDlg::Edit(nullptr, ctx, trip);
    };
  }
  // EXPECT rather than ASSERT, so a failed read still returns the fields and the checks after it
  // report what is missing.
  StandardTripFields Stored(std::uint32_t id) {
    CStandardFahrt trip(ctx.files.LogbookFile);
    EXPECT_TRUE(trip.ReadById(id)) << id;
    return trip.Fields();
  }
};

TEST_F(TypedStandardTripTest, ANewStandardTripTypedWithItsPlacesIsStoredAsTyped) {
  std::uint32_t id = 0;
  // Each handler is registered before the click that opens its modal dialog: the outer one drives
  // the list, the next the edit dialog, the innermost the place dialogs.
  WhenDialogOpens([&](QDialog& list) {
    WhenDialogOpens([&](QDialog& d) {
      WhenDialogOpens([](QDialog& place) { TypePlace(place, "Köln", "Ring 1"); });
      ClickLink(Link(d, CStandardEditDlg::kStartLink));
      WhenDialogOpens([](QDialog& place) {
        // The chooser's handler must exist before kSymbol is clicked; afterwards the cursor is put
        // back into the city so TypePlace's focus check holds.
        WhenDialogOpens([](QDialog& chooser) { ChooseSymbol(chooser, 12); });
        ClickButton(place, COrtDlg::kSymbol);
        ClickInto(ControlOf(place, COrtDlg::kCity));
        TypePlace(place, "Düsseldorf", "Königsallee 60");
      });
      ClickLink(Link(d, CStandardEditDlg::kDestinationLink));
      ClickInto(ControlOf(d, CStandardEditDlg::kDistance));
      // Typed with a decimal comma; 41,2 km is stored in tenths as 412, as checked below.
      TypeHere("41,2");
      // Route, purpose and note follow the distance in tab order, so one Tab before each reaches
      // the next field.
      for (const auto& [field, text] : {std::pair{CStandardEditDlg::kRoute, "A57 <über Neuss>"},
                                        std::pair{CStandardEditDlg::kPurpose, "Kundenbesuch"},
                                        std::pair{CStandardEditDlg::kNote, "Parken im Hof"}}) {
        PressTab();
        TypeInto(d, field, QString::fromUtf8(text));
      }
      PressTab();
      ASSERT_TRUE(HasFocus(d, CStandardEditDlg::kHomeToWork));
      // Space toggles the focused home-to-work box on.
      test::PressKey(Qt::Key_Space);
      ClickButton(d, 1);
    });
    ClickButton(list, CStandardDlg::kNew);
    // After New the new trip is the one selected row, and its item data is the record id that
    // Stored reads back.
    ui::CListBase* rows = qobject_cast<CStandardDlg*>(&list)->List();
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->SelectedRows().size(), 1);
    id = static_cast<std::uint32_t>(rows->Model().ItemData(rows->SelectedRows().front()));
    // Button 2 closes the list, which ends RunStandardDestinationsDialog.
    ClickButton(list, 2);
  });
  ui::RunStandardDestinationsDialog(nullptr, ctx);
  ASSERT_NE(id, 0u);
  const StandardTripFields t = Stored(id);
  EXPECT_EQ(t.startPlace, "Köln");
  EXPECT_EQ(t.startStreet, "Ring 1");
  EXPECT_EQ(t.destinationPlace, "Düsseldorf");
  EXPECT_EQ(t.destinationStreet, "Königsallee 60");
  EXPECT_EQ(t.destinationSymbol, 12);
  EXPECT_EQ(t.distance, 412);
  EXPECT_EQ(t.route, "A57 <über Neuss>");
  EXPECT_EQ(t.purpose, "Kundenbesuch");
  EXPECT_EQ(t.note, "Parken im Hof");
  EXPECT_TRUE(t.homeToWork);
  EXPECT_FALSE(t.removed);
  // No message box may have appeared along the way.
  EXPECT_TRUE(ui.shown.empty());
}

// The current-location dialog asked by the new-trip command of an empty logbook.
class LocationByDialog : public ScriptedInteraction {
 public:
  // Counts each question, then shows the real current-location dialog.
  bool AskCurrentLocation(Place& place, int& odometer, bool editable) override {
    ++locationDialogs;
    return CStandortDlg::Ask(nullptr, *ctx, place, odometer, editable);
  }
  // Must be set before AskCurrentLocation runs; TypedLocationTest does so in SetUp.
  ApplicationContext* ctx = nullptr;
};

class TypedLocationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    person.ctx = &ctx;
    NewLogbookValues v;
    v.make = "VW";
    v.plate = "K-AB 1";
    v.owner = "Erika Muster";
    ASSERT_FALSE(CreateLogbook(v, ctx.document, ctx.shell, ctx.files, ctx.options).empty());
  }

  TempDir dir;
  LocationByDialog person;
  // Members are built in declaration order, so dir and person exist before ctx takes them.
  ApplicationContext ctx{DialogTestEnvironment(dir), person};
};

TEST_F(TypedLocationTest, TheLocationTypedBeforeTheFirstTripIsWhereTheTripStarts) {
  bool typed = false;
  WhenDialogOpens([&](QDialog& d) {
    // The odometer can still be set: it is the first field.
    ASSERT_TRUE(HasFocus(d, CStandortDlg::kOdometer));
    // "12.345,6" km in German notation is 123456 tenths, the start odometer checked below.
    TypeInto(d, CStandortDlg::kOdometer, "12.345,6");
    PressTab();
    TypeInto(d, CStandortDlg::kCity, QString::fromUtf8("Köln"));
    PressTab();
    TypeInto(d, CStandortDlg::kStreet, QString::fromUtf8("Domkloster 4"));
    typed = true;
    ClickButton(d, 1);
  });
  int entered = 0;
  person.enterTrip = [&entered](TripEntryRequest& r) {
    // Only the first request gets a trip; any later one is refused, which keeps the ledger at one
    // entry.
    if (entered++ > 0) return false;
    r.trip.destinationPlace = "Bonn";
    r.trip.destinationStreet = "Markt 1";
    // 300 tenths, i.e. 30,0 km.
    r.trip.distance = 300;
    r.trip.tripType = CFahrt::kBusiness;
    r.trip.purpose = "Kunde";
    return true;
  };
  ctx.Trips().NewTrips();
  ASSERT_TRUE(typed);
  ASSERT_EQ(ctx.document.ledger.Entries().size(), 1u);
  CFahrt trip(ctx.files.LogbookFile);
  ASSERT_TRUE(trip.ReadById(ctx.document.ledger.At(0).id));
  EXPECT_EQ(trip.startPlace, "Köln");
  EXPECT_EQ(trip.startStreet, "Domkloster 4");
  EXPECT_EQ(trip.startOdometer, 123456);
}

class PlaceDialogsRoundTrip : public GeneratedLogbookTest {};

TEST_P(PlaceDialogsRoundTrip, EveryStandardTripAndItsPlacesConfirmedUnchangedLeaveTheFile) {
  ui.editStandardTrip = [this](CStandardFahrt& trip) {
    return ui::CStandardEditDlg::Edit(nullptr, ctx, trip);
  };
  int opened = 0, rowsSeen = 0;
  WhenDialogOpens([&](QDialog& list) {
    ui::CListBase* rows = qobject_cast<CStandardDlg*>(&list)->List();
    ASSERT_NE(rows, nullptr);
    // Taken before the loop so that opened can be compared with it.
    rowsSeen = rows->Model().rowCount();
    for (int row = 0; row < rows->Model().rowCount(); ++row) {
      // Clearing first leaves exactly this row selected for Edit.
      rows->clearSelection();
      rows->SelectRow(row);
      WhenDialogOpens([&](QDialog& d) {
        // Start place and destination pass through the place dialog unchanged as well.
        for (int link : {CStandardEditDlg::kStartLink, CStandardEditDlg::kDestinationLink}) {
          // Each place dialog is confirmed as it opened, without typing.
          WhenDialogOpens([](QDialog& place) { ClickButton(place, 1); });
          ClickLink(Link(d, link));
        }
        ClickButton(d, 1);
      });
      ClickButton(list, CStandardDlg::kEdit);
      // The file is checked after every row, so a change is tied to the row that made it.
      ASSERT_TRUE(Unchanged()) << "standard trip in row " << row;
      ++opened;
    }
    ClickButton(list, 2);
  });
  ui::RunStandardDestinationsDialog(nullptr, ctx);
  EXPECT_GE(rowsSeen, 5);
  EXPECT_EQ(opened, rowsSeen);
  EXPECT_TRUE(ui.shown.empty());
}

TEST_P(PlaceDialogsRoundTrip, TheLocationOfEveryDestinationConfirmedUnchangedStaysTheSame) {
  std::vector<std::pair<Place, int>> locations;
  for (const TripEntry& e : ctx.document.ledger.Entries()) {
    // Destinations are kept once each, matched with SameAs; the odometer is the end of the first
    // trip that reaches them.
    if (e.destination.IsEmpty()) continue;
    bool known = false;
    for (const auto& l : locations) known = known || l.first.SameAs(e.destination);
    if (!known) locations.emplace_back(e.destination, e.EndOdometer());
  }
  ASSERT_GE(locations.size(), 5u);
  for (const auto& [where, odometer] : locations) {
    // Asked once with an editable odometer and once with a fixed one; both must return the values
    // unchanged.
    for (bool editable : {true, false}) {
      Place place = where;
      int km = odometer;
      WhenDialogOpens([](QDialog& d) { ClickButton(d, 1); });
      ASSERT_TRUE(CStandortDlg::Ask(nullptr, ctx, place, km, editable));
      EXPECT_EQ(place.city, where.city);
      EXPECT_EQ(place.street, where.street);
      EXPECT_EQ(km, odometer) << where.city << (editable ? "" : " (odometer fixed)");
    }
  }
  EXPECT_TRUE(Unchanged());
}

// One instantiation per logbook mode, each named by its mode.
INSTANTIATE_TEST_SUITE_P(BothModes, PlaceDialogsRoundTrip, ::testing::ValuesIn(kLogbookModes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace odolux::test
