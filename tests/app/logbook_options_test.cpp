#include <gtest/gtest.h>

#include "app/LogbookOptions.h"
#include "app/ShellMessages.h"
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
  EXPECT_EQ(CheckLogbookOptions(v, ctx.Messages()), 1005);
  EXPECT_EQ(ui.ShownIds(), std::vector<int>{msg::kPlateMissing});
  v.plate = "K-X 2";
  ui.shown.clear();
  EXPECT_EQ(CheckLogbookOptions(v, ctx.Messages()), 1008);
  EXPECT_EQ(ui.ShownIds(), std::vector<int>{msg::kOwnerMissing});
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
  EXPECT_EQ(ctx.document.Formats().decimalSeparator, '.');
  EXPECT_EQ(ctx.options.GetNumber(OptionKey::kVatRate), 1600);
  EXPECT_TRUE(PasswordMatches(ctx.options.GetText(OptionKey::kPassword), "GEHEIM"));
  // Groups with a rate keep up with the new default; groups with rate 0 keep 0.
  CGruppen g(ctx.files.LogbookFile);
  int withRate = 0, zero = 0;
  while (g.ReadNext()) {
    if (g.vatRate == 1600) ++withRate;
    if (g.vatRate == 0) ++zero;
  }
  EXPECT_EQ(withRate, 7);
  EXPECT_EQ(zero, 4);
  EXPECT_EQ(DecimalSeparatorEntry(1, "EUR", ctx), "Punkt (3,456.00 EUR)");
  EXPECT_EQ(DecimalSeparatorEntry(0, "EUR", ctx), "Komma (3.456,00 EUR)");
  // An empty new password removes the protection; nothing keeps it.
  v.newPassword = std::nullopt;
  EXPECT_FALSE(SaveLogbookOptions(v, ctx));
  EXPECT_FALSE(ctx.options.GetText(OptionKey::kPassword).empty());
  v.newPassword = "";
  SaveLogbookOptions(v, ctx);
  EXPECT_TRUE(ctx.options.GetText(OptionKey::kPassword).empty());
}

}  // namespace
}  // namespace odolux
