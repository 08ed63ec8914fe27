// Group choice, prefill from a trip and the checks of OK in the receipt dialog.
#include <gtest/gtest.h>

#include "costs/CostMessages.h"
#include "costs/GroupCache.h"
#include "costs/ReceiptList.h"
#include "costs/ReceiptRules.h"
#include "data/CEreignis.h"
#include "data/CFahrt.h"
#include "data/CGruppen.h"
#include "data/RecordFiles.h"
#include "support/ScriptedInteraction.h"
#include "support/TempDir.h"

namespace odolux {
namespace {

using odolux::IDCANCEL;
using odolux::IDOK;

// Stores a workshop group at 19 % that is not fixed costs, and a fixed-costs insurance group
// without VAT. The group cache is then loaded from the file.
class ReceiptRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files.LogbookFile.SetFileName(dir.File("log.km2"));
    workshop = StoreGroup("Werkstatt", false, 1900);
    insurance = StoreGroup("Versicherung", true, 0);
    groups.Load(files.LogbookFile);
  }

  std::uint32_t StoreGroup(const std::string& name, bool fixed, int vat) {
    CGruppen g(files.LogbookFile);
    g.name = name;
    g.fixedCosts = fixed;
    g.vatRate = vat;
    g.Append(true);
    return g.Id();
  }

  // Reloads the receipt list after each append, so the duplicate-number check sees every stored
  // receipt.
  std::uint32_t StoreReceipt(const std::string& number) {
    CEreignis r(files.LogbookFile);
    r.date = {1, 1, 2024};
    r.receiptNumber = number;
    r.Append(true);
    receipts.Load(files.LogbookFile);
    return r.Id();
  }

  // A receipt that passes every check.
  CEreignis Valid() {
    CEreignis r(files.LogbookFile);
    r.date = {3, 4, 2024};
    r.groupId = static_cast<int>(workshop);
    r.place = "Köln";
    return r;
  }

  test::TempDir dir;
  RecordFiles files;
  CGruppenCache groups;
  CEreignisArray receipts;
  test::MessageFixture m;
  std::uint32_t workshop = 0, insurance = 0;
};

// The checks run in the order date, group, place, repeat count. A missing place only asks, and OK
// goes on to the next check. A rejected result carries the focus field and the last message shown;
// an accepted one carries message 0.
TEST_F(ReceiptRulesTest, ChecksRunInOrderAndTheFirstFailureStops) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas capture nothing and get the insurance id as an
    // argument.
    void (*change)(CEreignis&, std::uint32_t insurance);
    std::deque<int> answers;
    std::vector<int> shown;
    bool accepted;
    ReceiptField focus;
  };
  const Case cases[] = {
      {"valid", [](CEreignis&, std::uint32_t) {}, {}, {}, true, ReceiptField::None},
      {"no date stops before the group",
       [](CEreignis& r, std::uint32_t) {
         r.date = {};
         r.groupId = 0;
       },
       {},
       {msg::kNoDate},
       false,
       ReceiptField::Date},
      {"no group",
       [](CEreignis& r, std::uint32_t) {
         r.groupId = 0;
         r.place.clear();
       },
       {},
       {msg::kNoGroup},
       false,
       ReceiptField::Group},
      {"no place, Cancel",
       [](CEreignis& r, std::uint32_t) { r.place.clear(); },
       {IDCANCEL},
       {msg::kNoPlace},
       false,
       ReceiptField::Town},
      {"no place, OK goes on to the count",
       [](CEreignis& r, std::uint32_t) {
         r.place.clear();
         // A repeating receipt needs a count of two or more, as the count-1 case shows. This one
         // sets no count, so the count check rejects it after the place question.
         r.repeatMonths = 1;
       },
       {IDOK},
       {msg::kNoPlace, msg::kNoRepeatCount},
       false,
       ReceiptField::RepeatCount},
      {"a street alone is a place",
       [](CEreignis& r, std::uint32_t) {
         r.place.clear();
         r.street = "Ring 1";
       },
       {},
       {},
       true,
       ReceiptField::None},
      {"fixed costs need no place",
       [](CEreignis& r, std::uint32_t ins) {
         r.place.clear();
         r.groupId = static_cast<int>(ins);
       },
       {},
       {},
       true,
       ReceiptField::None},
      {"repeating with count 1",
       [](CEreignis& r, std::uint32_t) {
         // A single occurrence with a repetition is rejected; the next case's two pass.
         r.repeatMonths = 12;
         r.occurrences = 1;
       },
       {},
       {msg::kNoRepeatCount},
       false,
       ReceiptField::RepeatCount},
      {"repeating twice",
       [](CEreignis& r, std::uint32_t) {
         r.repeatMonths = 3;
         r.occurrences = 2;
       },
       {},
       {},
       true,
       ReceiptField::None},
  };
  for (const Case& c : cases) {
    // A fresh message fixture per case keeps each case's scripted answers and shown messages
    // apart.
    test::MessageFixture f;
    f.service.answers = c.answers;
    CEreignis r = Valid();
    c.change(r, insurance);
    ReceiptOkResult result = CheckReceiptOk(r, groups, receipts, f.context);
    EXPECT_EQ(f.service.ShownIds(), c.shown) << c.what;
    EXPECT_EQ(result.accepted, c.accepted) << c.what;
    EXPECT_EQ(result.focus, c.focus) << c.what;
    EXPECT_EQ(result.messageId, c.shown.empty() || c.accepted ? 0 : c.shown.back()) << c.what;
  }
}

// "12" belongs to another stored receipt. Cancel keeps the typed number and focuses it. OK
// replaces it with 13, one above the stored 12 and 5.
TEST_F(ReceiptRulesTest, DuplicateReceiptNumberOffersTheNextFreeOne) {
  StoreReceipt("12");
  auto own = StoreReceipt("5");
  CEreignis r = Valid();
  r.receiptNumber = "12";

  m.service.answers = {IDCANCEL};
  ReceiptOkResult cancelled = CheckReceiptOk(r, groups, receipts, m.context);
  EXPECT_FALSE(cancelled.accepted);
  EXPECT_EQ(cancelled.focus, ReceiptField::ReceiptNumber);
  EXPECT_EQ(r.receiptNumber, "12");

  m.service.answers = {IDOK};
  EXPECT_TRUE(CheckReceiptOk(r, groups, receipts, m.context).accepted);
  EXPECT_EQ(r.receiptNumber, "13");
  EXPECT_EQ(m.service.ShownIds(),
            (std::vector<int>{msg::kReceiptNumberInUse, msg::kReceiptNumberInUse}));
  EXPECT_EQ(m.service.ShownStyles()[0], MB_OKCANCEL | MB_ICONWARNING);

  // The receipt's own number, numbers below 1 and free numbers pass without a question.
  for (const char* number : {"5", "0", "x", "-12", "", "13"}) {
    test::MessageFixture f;
    CEreignis edited = Valid();
    edited.SetId(own);
    edited.receiptNumber = number;
    EXPECT_TRUE(CheckReceiptOk(edited, groups, receipts, f.context).accepted) << number;
    EXPECT_TRUE(f.service.shown.empty()) << number;
    EXPECT_EQ(edited.receiptNumber, number);
  }
}

TEST_F(ReceiptRulesTest, SetGroupTakesRateAndNoteOfTheGroup) {
  CGruppen g(files.LogbookFile);
  g.name = "Parken";
  g.vatRate = 700;
  g.standardNote = "Parkhaus";
  g.Append(true);
  // Added to the cache directly, without reloading from the file.
  groups.Add(g);

  CEreignis r(files.LogbookFile);
  r.vatRate = 1900;
  r.note = "alte Notiz";
  // The group's rate and standard note overwrite the receipt's own rate and note.
  SetGroup(r, groups.Get(g.Id()));
  EXPECT_EQ(r.groupId, static_cast<int>(g.Id()));
  EXPECT_EQ(r.vatRate, 700);
  EXPECT_EQ(r.note, "Parkhaus");
}

// The odometer becomes the trip's start reading plus its distance, 123450 + 1234 = 124684, and the
// count resets to 1. An empty end date falls back to the start date.
TEST_F(ReceiptRulesTest, PrefillFromTripUsesEndDateOrStartDate) {
  CFahrt trip(files.LogbookFile);
  trip.startDate = {1, 4, 2024};
  trip.endDate = {2, 4, 2024};
  trip.startOdometer = 123450;
  trip.distance = 1234;
  trip.destinationStreet = "Am Markt 5";
  trip.destinationPlace = "Köln";
  CEreignis r(files.LogbookFile);
  r.occurrences = 7;
  PrefillFromTrip(r, trip);
  EXPECT_EQ(r.date, (Date{2, 4, 2024}));
  EXPECT_EQ(r.odometer, 124684);
  EXPECT_EQ(r.street, "Am Markt 5");
  EXPECT_EQ(r.place, "Köln");
  EXPECT_EQ(r.occurrences, 1);

  trip.endDate = {};
  PrefillFromTrip(r, trip);
  EXPECT_EQ(r.date, (Date{1, 4, 2024}));
}

}  // namespace
}  // namespace odolux
