// The rows and sums of the fuel and cost lists, the receipt form (net, VAT and gross in step,
// the fields each group shows) and the receipt commands on a logbook file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/Amount.h"
#include "common/Zeitraum.h"
#include "costs/CostMessages.h"
#include "costs/HomeCharging.h"
#include "costs/ReceiptCommands.h"
#include "costs/ReceiptForm.h"
#include "costs/ReceiptListModel.h"
#include "data/CEreignis.h"
#include "support/LogbookFixture.h"

namespace odolux {
namespace {

// Creates a logbook with its default groups and looks up the fuel, workshop and insurance ids.
// GroupNamed gives 0 when no group has the name.
class ReceiptViewsTest : public test::LogbookFixture {
 protected:
  void SetUp() override {
    Create(false);
    fuel = ctx.document.groups.FuelGroupId(ctx.shell.localization);
    workshop = GroupNamed("Werkstatt");
    insurance = GroupNamed("Versicherung");
  }

  std::uint32_t GroupNamed(const std::string& name) const {
    for (const CGruppenItem& g : ctx.document.groups.Items()) {
      if (g.name == name) return g.id;
    }
    return 0;
  }

  // A new ReceiptCommands on each call, over the logbook file and the document's receipts, groups
  // and seals.
  ReceiptCommands Commands() {
    return ReceiptCommands(ctx.files.LogbookFile, ctx.document.receipts, ctx.document.groups,
                           ctx.Messages(), ctx.document.seals);
  }

  // Stores a receipt through the new-receipt command, the dialog answered by `fill`.
  std::uint32_t Add(std::uint32_t group, std::function<void(CEreignis&)> fill) {
    // The dialog callback runs `fill` and returns true, standing for an accepted dialog. The edit
    // test shows a callback returning false writes nothing.
    return Commands().New(group, {1, 1, 2026}, false,
                          [&](CEreignis& r, bool, bool, HomeChargingChoice&) {
                            fill(r);
                            return true;
                          });
  }

  // Comma separator with the fourth flag off shows quantities in litres. The electric list in the
  // quantity test sets that flag.
  ReceiptListModel Model() {
    return ReceiptListModel(ctx.document.receipts, ctx.document.groups,
                            ReceiptListFormat{ctx.shell.localization, "EUR", ',', false, 0, false});
  }

  // The fuel group id and a comma separator go into the context. fuelEntry stands for the form
  // opened from the fuel view.
  ReceiptForm Form(const CEreignis& receipt, bool fuelEntry = false) {
    return ReceiptForm(
        receipt,
        ReceiptFormContext{ctx.document.groups, ctx.document.receipts, ctx.document.standardTrips,
                           ctx.document.ledger, ctx.Messages(), fuel, ',', 0},
        fuelEntry, true);
  }

  std::uint32_t fuel = 0, workshop = 0, insurance = 0;
};

struct AmountCase {
  const char* name;
  int rate;
  enum Field { kGross, kNet, kVat } field;
  std::int64_t typed;
  std::int64_t net, vat, gross;
};

// At 19 %, gross 100,00 gives net 100,00 / 1,19 = 84,03 and VAT 15,97. Net 84,03 back gives
// 99,9957, rounded to 100,00. At 7 %, net 9,99 gives VAT 0,6993, rounded to 0,70.
TEST_F(ReceiptViewsTest, TypingOneOfNetVatAndGrossSetsTheOtherTwo) {
  const AmountCase cases[] = {
      {"gross at 19 %", 1900, AmountCase::kGross, 10000, 8403, 1597, 10000},
      {"negative gross", 1900, AmountCase::kGross, -10000, -8403, -1597, -10000},
      {"gross without VAT", 0, AmountCase::kGross, 10000, 10000, 0, 10000},
      {"net back to its gross", 1900, AmountCase::kNet, 8403, 8403, 1597, 10000},
      {"round net", 1900, AmountCase::kNet, 10000, 10000, 1900, 11900},
      {"negative net", 1900, AmountCase::kNet, -8403, -8403, -1597, -10000},
      {"net at 7 %", 700, AmountCase::kNet, 999, 999, 70, 1069},
      {"VAT at 19 %", 1900, AmountCase::kVat, 1900, 10000, 1900, 11900},
      {"VAT without a rate is ignored", 0, AmountCase::kVat, 500, 2000, 0, 2000},
  };
  for (const AmountCase& c : cases) {
    CEreignis receipt(ctx.files.LogbookFile);
    // This starting gross matters for the ignored-VAT case: with rate 0, net and gross stay at
    // 20,00.
    receipt.amountGross = 2000;
    ReceiptForm form = Form(receipt);
    form.EnterRate(c.rate);
    if (c.field == AmountCase::kGross) form.EnterGross(c.typed);
    if (c.field == AmountCase::kNet) form.EnterNet(c.typed);
    if (c.field == AmountCase::kVat) form.EnterVat(c.typed);
    EXPECT_EQ(form.Net(), c.net) << c.name;
    EXPECT_EQ(form.Vat(), c.vat) << c.name;
    EXPECT_EQ(form.Gross(), c.gross) << c.name;
  }
}

// Nets from -30,00 to 300,00 in steps of 0,07 must survive the round trip through gross within a
// cent, at every rate.
TEST_F(ReceiptViewsTest, AnyTypedNetComesBackWithinACentAtEveryRate) {
  CEreignis receipt(ctx.files.LogbookFile);
  ReceiptForm form = Form(receipt);
  for (int rate : {500, 700, 1600, 1900, 2000, 2100, 2500}) {
    form.EnterRate(rate);
    for (std::int64_t net = -3000; net <= 30000; net += 7) {
      form.EnterNet(net);
      ASSERT_LE(std::abs(form.Net() - net), 1) << rate << " " << net;
    }
    // A new rate keeps the gross.
    const std::int64_t gross = form.Gross();
    // Only the gross is checked after the rate change.
    form.EnterRate(rate + 100);
    EXPECT_EQ(form.Gross(), gross) << rate;
  }
}

// Only the fuel group shows a quantity and hides the repetition. The count shows only when
// repeating. Fixed-costs insurance hides the place. In the fuel view the fuel group's link is
// hidden.
TEST_F(ReceiptViewsTest, EachGroupShowsItsFields) {
  struct Case {
    const char* name;
    std::uint32_t group;
    int repeatMonths;
    bool fuelEntry;
    bool quantity, repetition, count, place, groupLink;
  } const cases[] = {
      {"fuel", fuel, 0, false, true, false, false, true, true},
      {"fuel view", fuel, 0, true, true, false, false, true, false},
      {"fuel view, another group", workshop, 0, true, false, true, false, true, true},
      {"one-off workshop bill", workshop, 0, false, false, true, false, true, true},
      {"monthly workshop bill", workshop, 1, false, false, true, true, true, true},
      {"fixed costs hide the place", insurance, 12, false, false, true, true, false, true},
  };
  for (const Case& c : cases) {
    CEreignis receipt(ctx.files.LogbookFile);
    ReceiptForm form = Form(receipt, c.fuelEntry);
    // In the fuel view the group id is set on the values directly, not through ChooseGroup.
    if (c.fuelEntry) {
      form.Values().groupId = static_cast<int>(c.group);
    } else {
      form.ChooseGroup(c.group);
    }
    form.ChooseRepetition(c.repeatMonths);
    const ReceiptFormShown s = form.Shown();
    EXPECT_EQ(s.quantity, c.quantity) << c.name;
    EXPECT_EQ(s.repetition, c.repetition) << c.name;
    EXPECT_EQ(s.count, c.count) << c.name;
    EXPECT_EQ(s.place, c.place) << c.name;
    EXPECT_EQ(s.groupLink, c.groupLink) << c.name;
  }
}

// Without a group the header asks for a choice. The count text follows the interval: months for 1,
// a times-count for 3, years for 12. Returning to a one-off receipt resets the count to 1.
TEST_F(ReceiptViewsTest, ChoosingAGroupTakesItsRateAndNoteAndTheCountTextFollowsTheInterval) {
  CEreignis receipt(ctx.files.LogbookFile);
  receipt.note = "alt";
  ReceiptForm form = Form(receipt);
  const TextSource& t = ctx.shell.localization;
  EXPECT_EQ(form.HeaderText(t), "<h1><link>Bitte wählen...</link>");
  form.ChooseGroup(insurance);
  EXPECT_EQ(form.Values().note, "Versicherung");
  EXPECT_EQ(form.HeaderText(t), "<h1><link>Versicherung</link>");
  form.Values().occurrences = 4;
  const std::pair<int, const char*> counts[] = {
      {1, "4 Monat(e)"}, {3, "4 -mal"}, {12, "4 Jahre(e)"}};
  for (const auto& [months, text] : counts) {
    form.ChooseRepetition(months);
    EXPECT_EQ(form.CountText(t), text);
  }
  form.ChooseRepetition(0);
  EXPECT_EQ(form.Values().occurrences, 1);
  EXPECT_EQ(form.RepetitionText(t), "Einmalige Kosten");
}

// Monthly from 31.1.2024, February shows its last day: 29.02 in the leap year 2024, 28.02 in 2026.
// Each row shows the period's first occurrence, their number and their sum, e.g. 36 × 50,00 =
// 1.800,00 for all.
TEST_F(ReceiptViewsTest, AMonthlyReceiptFromThe31stShowsOnTheLastDayOfShorterMonths) {
  Add(insurance, [](CEreignis& r) {
    r.date = {31, 1, 2024};
    r.amountGross = 5000;
    r.vatRate = 0;
    r.repeatMonths = 1;
    r.occurrences = 36;
  });
  struct Case {
    CZeitraum period;
    const char* date;
    const char* group;
    const char* gross;
  } const cases[] = {
      {CZeitraum(false, {1, 2, 2024}, {29, 2, 2024}), "29.02.2024", "Versicherung\n<gray>1x",
       "50,00"},
      {CZeitraum(false, {1, 2, 2026}, {28, 2, 2026}), "28.02.2026", "Versicherung\n<gray>1x",
       "50,00"},
      {CZeitraum(false, {1, 1, 2025}, {31, 12, 2025}), "31.01.2025", "Versicherung\n<gray>12x",
       "600,00"},
      {CZeitraum(false, {1, 3, 2024}, {31, 5, 2024}), "31.03.2024", "Versicherung\n<gray>3x",
       "150,00"},
      {CZeitraum(true, {}, {}), "31.01.2024", "Versicherung\n<gray>36x", "1.800,00"},
  };
  ReceiptListModel model = Model();
  for (const Case& c : cases) {
    model.Reload(ReceiptView::kCosts, c.period, 0, fuel);
    ASSERT_EQ(model.RowCount(), 1) << c.date;
    EXPECT_EQ(model.Cell(0, 0), c.date);
    EXPECT_EQ(model.Cell(0, 1), c.group);
    EXPECT_EQ(model.Cell(0, 6), c.gross);
    EXPECT_EQ(model.Cell(0, 5), "") << "no VAT, empty cell";
  }
  model.Reload(ReceiptView::kCosts, CZeitraum(false, {1, 1, 2027}, {31, 12, 2027}), 0, fuel);
  EXPECT_EQ(model.RowCount(), 0) << "the 36th month is December 2026";
}

// The workshop receipt stays out of the fuel view. At 19 %, 80,58 splits into 67,71 and 12,87, and
// 65,00 into 54,62 and 10,38. Together that is 122,33 net and 23,25 VAT. The odometer is in tenths
// of a km.
TEST_F(ReceiptViewsTest, FuelViewSumsQuantitiesAndShowsThePricePerLitre) {
  Add(fuel, [](CEreignis& r) {
    r.date = {3, 3, 2026};
    r.odometer = 123456;
    r.amountGross = 8058;
    r.quantity = 4428;
    r.place = "Köln";
    r.street = "Ring 1";
  });
  Add(fuel, [](CEreignis& r) {
    r.date = {20, 3, 2026};
    r.amountGross = 6500;
    r.quantity = 4500;
  });
  Add(workshop, [](CEreignis& r) {
    r.date = {21, 3, 2026};
    r.amountGross = 11900;
  });
  ReceiptListModel model = Model();
  model.Reload(ReceiptView::kFuel, CZeitraum(true, {}, {}), 0, fuel);
  ASSERT_EQ(model.RowCount(), 2);
  EXPECT_EQ(model.Header(6), "Liter");
  EXPECT_EQ(model.Cell(0, 0), "03.03.2026\n<gray>12.345,6 km");
  EXPECT_EQ(model.Cell(0, 1), "Köln\n<gray>Ring 1");
  EXPECT_EQ(model.Cell(0, 3), "67,71");
  EXPECT_EQ(model.Cell(0, 4), "12,87");
  EXPECT_EQ(model.Cell(0, 6), "44,28 L\n<gray>1,81 EUR/L");  // 80,58 / 44,28, cut to the cent
  EXPECT_EQ(model.Cell(1, 6), "45,00 L\n<gray>1,44 EUR/L");
  // With no or one selected row the sum line covers all rows. Two or more give a selection line
  // with their count.
  EXPECT_EQ(model.SumCells({}),
            (std::vector<std::string>{"<b>Summe:", "", "", "<b>122,33", "<b>23,25", "<b>145,58",
                                      "<b>89,28 L", ""}));
  EXPECT_EQ(model.SumCells({1}), model.SumCells({})) << "one selected row sums all rows";
  EXPECT_EQ(model.SumCells({0, 1}),
            (std::vector<std::string>{"<b>Auswahl:", "<b>2 markiert", "", "<b>122,33", "<b>23,25",
                                      "<b>145,58", "<b>89,28 L", ""}));
}

// The quantity total keeps its hundredths, for litres and for kilowatt hours alike.
TEST_F(ReceiptViewsTest, TheQuantityTotalKeepsItsDecimals) {
  Add(fuel, [](CEreignis& r) { r.quantity = 4850; });
  Add(fuel, [](CEreignis& r) { r.quantity = 920; });
  ReceiptListModel litres = Model();
  litres.Reload(ReceiptView::kFuel, CZeitraum(true, {}, {}), 0, fuel);
  EXPECT_EQ(litres.SumCells({})[6], "<b>57,70 L");
  // A dot separator and the fourth flag set give the same 4850 + 920 = 5770 hundredths, now in
  // KWh.
  ReceiptListModel electric(ctx.document.receipts, ctx.document.groups,
                            ReceiptListFormat{ctx.shell.localization, "EUR", '.', true, 0, false});
  electric.Reload(ReceiptView::kFuel, CZeitraum(true, {}, {}), 0, fuel);
  EXPECT_EQ(electric.SumCells({})[6], "<b>57.70 KWh");
}

// A credit of -23,80 gross at 19 % splits into -20,00 net and -3,80 VAT, both marked red. Cell
// shows the note escaped and PlainCell shows it raw. An unknown group id still gets a filter text
// naming the id.
TEST_F(ReceiptViewsTest, CostViewFiltersByGroupAndShowsTypedTextLiterally) {
  Add(workshop, [](CEreignis& r) {
    r.date = {2, 3, 2026};
    r.amountGross = -2380;
    r.vatRate = 1900;
    r.note = "<b>Gutschrift</b>";
    r.receiptNumber = "7";
  });
  Add(fuel, [](CEreignis& r) { r.amountGross = 5000; });
  ReceiptListModel model = Model();
  model.Reload(ReceiptView::kCosts, CZeitraum(true, {}, {}), workshop, fuel);
  ASSERT_EQ(model.RowCount(), 1);
  EXPECT_EQ(model.Title(), "Werkstatt");
  EXPECT_EQ(model.FilterLinkText(), "<h1><link>Werkstatt</link>");
  EXPECT_EQ(model.Cell(0, 3).find("<b>"), std::string::npos);
  EXPECT_EQ(model.PlainCell(0, 3), "<b>Gutschrift</b>");
  EXPECT_EQ(model.Cell(0, 4), "<red>-20,00");
  EXPECT_EQ(model.Cell(0, 5), "<red>-3,80");
  EXPECT_EQ(model.SumCells({})[6], "<b><red>-23,80") << "negative amounts are summed";
  model.Reload(ReceiptView::kCosts, CZeitraum(true, {}, {}), 0, fuel);
  EXPECT_EQ(model.RowCount(), 2);
  EXPECT_EQ(model.Title(), "Alle Kosten");
  EXPECT_EQ(model.FilterLinkText(), "<h1><link>Alle Gruppen</link>");
  model.Reload(ReceiptView::kCosts, CZeitraum(true, {}, {}), 4242, fuel);
  EXPECT_EQ(model.FilterLinkText(), "<h1><link>Unbekannte Gruppe (ID: 4242)</link>");
}

TEST_F(ReceiptViewsTest, TextExportOfASmallListMatchesTheGoldenFile) {
  Add(insurance, [](CEreignis& r) {
    r.date = {31, 1, 2026};
    r.amountGross = 5000;
    r.repeatMonths = 1;
    r.occurrences = 12;
    r.note = "Haftpflicht\nund Kasko";
  });
  Add(workshop, [](CEreignis& r) {
    r.date = {14, 2, 2026};
    r.odometer = 250005;
    r.amountGross = 23800;
    r.vatRate = 1900;
    r.place = "Bonn";
    r.street = "Am Hof 3";
    r.note = "Inspektion <groß>";
    r.receiptNumber = "12a";
  });
  ReceiptListModel model = Model();
  // February to April 2026 holds three occurrences of the monthly insurance (28.02, 31.03, 30.04)
  // and the workshop bill.
  model.Reload(ReceiptView::kCosts, CZeitraum(false, {1, 2, 2026}, {30, 4, 2026}), 0, fuel);
  const std::string path = std::string(ODOLUX_TEST_DATA) + "/golden/receipt-list.txt";
  // Read in binary so line endings are compared byte for byte.
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "missing golden file " << path;
  std::stringstream golden;
  golden << in.rdbuf();
  EXPECT_EQ(ListText(model.ExportContent()), golden.str());
}

TEST_F(ReceiptViewsTest, DeletingAsksFirstAndRebuildsTheListFromTheFile) {
  const std::uint32_t a = Add(workshop, [](CEreignis& r) { r.amountGross = 100; });
  const std::uint32_t b = Add(workshop, [](CEreignis& r) { r.amountGross = 200; });
  // The first delete is answered Cancel, so it returns false and removes nothing.
  ui.answers = {IDCANCEL};
  EXPECT_FALSE(Commands().Delete({a}));
  EXPECT_EQ(ctx.document.receipts.Count(), 2);
  EXPECT_EQ(ui.ShownIds(), std::vector<int>{msg::kAskDeleteReceipts});
  // Masking with 0xF00 keeps the default-button bits of the style; 0x100 selects the second
  // button.
  EXPECT_EQ(ui.shown.back().style & 0xF00u, 0x100u) << "Cancel is the default";
  EXPECT_TRUE(Commands().Delete({a}));
  // A list freshly loaded from the file shows the deletion was written, not only dropped from the
  // document's list.
  CEreignisArray fromFile;
  fromFile.Load(ctx.files.LogbookFile);
  ASSERT_EQ(fromFile.Count(), 1);
  EXPECT_EQ(fromFile.Items()[0].id, b);
  EXPECT_EQ(ctx.document.receipts.Count(), 1);
}

TEST_F(ReceiptViewsTest, EditingWritesTheReceiptBackAndMovesItToItsDate) {
  const std::uint32_t a = Add(workshop, [](CEreignis& r) { r.date = {1, 3, 2026}; });
  Add(workshop, [](CEreignis& r) { r.date = {5, 3, 2026}; });
  // The new date 9.3. is after the other receipt's 5.3., so the edited receipt moves to the end of
  // the list.
  EXPECT_TRUE(
      Commands().Edit(a, false, [](CEreignis& r, bool, bool tripsOfDay, HomeChargingChoice&) {
        EXPECT_TRUE(tripsOfDay);
        r.date = {9, 3, 2026};
        r.amountGross = 4711;
        return true;
      }));
  EXPECT_EQ(ctx.document.receipts.Items().back().id, a);
  CEreignis stored(ctx.files.LogbookFile);
  ASSERT_TRUE(stored.ReadById(a));
  EXPECT_EQ(stored.amountGross, 4711);
  // Edit returns false when the dialog callback returns false.
  EXPECT_FALSE(Commands().Edit(a, false, [](CEreignis& r, bool, bool, HomeChargingChoice&) {
    r.amountGross = 1;
    return false;
  }));
  ASSERT_TRUE(stored.ReadById(a));
  EXPECT_EQ(stored.amountGross, 4711) << "a cancelled dialog writes nothing";
}

}  // namespace
}  // namespace odolux
