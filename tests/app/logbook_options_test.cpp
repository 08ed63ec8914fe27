/*
 * Checks the logbook options model: reading values from the open logbook, refusing a bad value
 * with one message and the id of the field to focus, parsing VAT texts into hundredths of a
 * percent, and saving. Saving writes the options, stores the password as a hash and carries a new
 * VAT rate into the groups. Each check reads the message ids the fixture's scripted interaction
 * recorded, cleared before the call it checks.
 */
#include <gtest/gtest.h>

#include "app/LogbookOptions.h"
#include "app/ShellMessages.h"
#include "common/LiteralMarkup.h"
#include "data/CGruppen.h"
#include "data/Password.h"
#include "support/LogbookFixture.h"

namespace odolux {
namespace {

class LogbookOptionsTest : public test::LogbookFixture {};

TEST_F(LogbookOptionsTest, MissingValuesAreRefusedInOrderWithTheirFocus) {
  Create(true);
  LogbookOptionValues v = ReadLogbookOptions(ctx);
  EXPECT_EQ(v.plate, "K-AB 1");
  EXPECT_EQ(v.vatText, "19");
  v.plate.clear();
  v.owner.clear();
  // With plate and owner both empty, only the plate is reported, with field 1005; once the plate
  // is filled, the owner's field 1008 follows.
  EXPECT_EQ(CheckLogbookOptions(v, ctx.Messages()), 1005);
  EXPECT_EQ(ui.ShownIds(), std::vector<int>{msg::kPlateMissing});
  v.plate = "K-X 2";
  ui.shown.clear();
  EXPECT_EQ(CheckLogbookOptions(v, ctx.Messages()), 1008);
  EXPECT_EQ(ui.ShownIds(), std::vector<int>{msg::kOwnerMissing});
}

TEST(ParseVatRate, AcceptsPercentTextsAndRefusesNonsense) {
  struct Case {
    const char* text;
    // Rate in hundredths of a percent; nullopt for a refused text.
    std::optional<int> rate;
  } cases[] = {
      {"19", 1900},
      {"19 %", 1900},
      {" 7,5% ", 750},
      {"7.5", 750},
      {"0", 0},
      {"100", 10000},
      {"16,05", 1605},
      {",5", 50},
      {"19,", 1900},
      {"", std::nullopt},
      {"%", std::nullopt},
      {"abc", std::nullopt},
      {"nan", std::nullopt},
      {"inf", std::nullopt},
      {"-5", std::nullopt},
      {"100,01", std::nullopt},
      {"1e1", std::nullopt},
      {"19,5,1", std::nullopt},
      {"7,555", std::nullopt},
      {"1 9", std::nullopt},
      {"0x10", std::nullopt},
      {"1000", std::nullopt},
  };
  // A comma or a dot, at most two decimals, a trailing percent sign and outer blanks are accepted
  // within 0 to 100. So "7,555", "100,01", "1000", a sign, an exponent, hex, an inner blank, "nan"
  // and "inf" are refused.
  for (const Case& c : cases) EXPECT_EQ(ParseVatRate(c.text), c.rate) << c.text;
}

TEST_F(LogbookOptionsTest, BlankNamesEmptyCurrencyAndBadVatAreRefusedWithTheirFieldFocused) {
  Create(true);
  const LogbookOptionValues good = ReadLogbookOptions(ctx);
  struct Case {
    void (*spoil)(LogbookOptionValues&);
    int field;
    int message;
  } cases[] = {
      {[](LogbookOptionValues& v) { v.make = "   "; }, 1006, msg::kMakeMissing},
      {[](LogbookOptionValues& v) { v.owner = " \t"; }, 1008, msg::kOwnerMissing},
      {[](LogbookOptionValues& v) { v.currency = ""; }, kCurrencyField, msg::kCurrencyMissing},
      {[](LogbookOptionValues& v) { v.currency = "  "; }, kCurrencyField, msg::kCurrencyMissing},
      {[](LogbookOptionValues& v) { v.vatText = "abc"; }, kVatField, msg::kVatRateInvalid},
      {[](LogbookOptionValues& v) { v.vatText = "nan"; }, kVatField, msg::kVatRateInvalid},
      {[](LogbookOptionValues& v) { v.vatText = ""; }, kVatField, msg::kVatRateInvalid},
  };
  for (const Case& c : cases) {
    LogbookOptionValues v = good;
    c.spoil(v);
    ui.shown.clear();
    // Names of blanks only count as missing, and an empty VAT text counts as invalid rather than
    // missing.
    EXPECT_EQ(CheckLogbookOptions(v, ctx.Messages()), c.field);
    EXPECT_EQ(ui.ShownIds(), std::vector<int>{c.message});
  }
  ui.shown.clear();
  // Unspoiled values pass with 0 and no message.
  EXPECT_EQ(CheckLogbookOptions(good, ctx.Messages()), 0);
  EXPECT_TRUE(ui.shown.empty());
  // The refused text is named in the message, literally.
  LogbookOptionValues v = good;
  v.vatText = "<b>x";
  ui.shown.clear();
  CheckLogbookOptions(v, ctx.Messages());
  ASSERT_EQ(ui.shown.size(), 1u);
  // The refused text appears in single quotes passed through LiteralMarkup, so "<b>" is shown as
  // typed.
  EXPECT_NE(ui.shown[0].text.find(LiteralMarkup("'<b>x'")), std::string::npos);
}

TEST_F(LogbookOptionsTest, SavingStoresOptionsPasswordAndPropagatesTheVatRate) {
  Create(true);
  LogbookOptionValues v = ReadLogbookOptions(ctx);
  v.decimalIndex = 1;
  v.vatText = "16 %";
  v.plate = "K-NEU 7";
  v.newPassword = "Geheim";
  EXPECT_TRUE(SaveLogbookOptions(v, ctx));
  EXPECT_EQ(ctx.options.GetText(OptionKey::kDecimalSeparator), ".");
  // The document's formats follow the saved separator at once.
  EXPECT_EQ(ctx.document.Formats().decimalSeparator, '.');
  EXPECT_EQ(ctx.options.GetNumber(OptionKey::kVatRate), 1600);
  // The stored text is a hash, and the check ignores letter case: "GEHEIM" matches "Geheim".
  EXPECT_TRUE(PasswordMatches(ctx.options.GetText(OptionKey::kPassword), "GEHEIM"));
  // Groups with a rate keep up with the new default; groups with rate 0 keep 0.
  CGruppen g(ctx.files.LogbookFile);
  int withRate = 0, zero = 0;
  while (g.ReadNext()) {
    if (g.vatRate == 1600) ++withRate;
    if (g.vatRate == 0) ++zero;
  }
  // Six groups take the new rate of 1600; the five with rate 0 keep it.
  EXPECT_EQ(withRate, 6);
  EXPECT_EQ(zero, 5);  // insurance carries no VAT
  EXPECT_EQ(DecimalSeparatorEntry(1, "EUR", ctx), "Punkt (3,456.00 EUR)");
  EXPECT_EQ(DecimalSeparatorEntry(0, "EUR", ctx), "Komma (3.456,00 EUR)");
  // An empty new password removes the protection; nothing keeps it.
  v.newPassword = std::nullopt;
  // With no new password given, saving returns false and the stored hash remains.
  EXPECT_FALSE(SaveLogbookOptions(v, ctx));
  EXPECT_FALSE(ctx.options.GetText(OptionKey::kPassword).empty());
  v.newPassword = "";
  SaveLogbookOptions(v, ctx);
  EXPECT_TRUE(ctx.options.GetText(OptionKey::kPassword).empty());
}

}  // namespace
}  // namespace odolux
