// The print options dialog as a person uses it (margins typed, compact printing ticked with the
// keyboard, the rule colour chosen from the list, OK clicked, the options read back from the
// file), and confirmed unchanged on a generated logbook, which leaves the file as it was.
#include <gtest/gtest.h>

#include "app/ui/CMainFrame.h"
#include "common/CommandIds.h"
#include "data/OptionTable.h"
#include "output/PrintOptions.h"
#include "output/ui/COptionDruckenDlg.h"
#include "support/LogbookFixture.h"
#include "support/TypeLikeAPerson.h"

namespace odolux::test {
namespace {

using ui::COptionDruckenDlg;

class TypedPrintOptionsTest : public LogbookFixture {};

TEST_F(TypedPrintOptionsTest, MarginsCompactPrintingAndColourTypedAreStoredAsTyped) {
  ASSERT_FALSE(Create(false).empty());
  ui::CMainFrame frame(ctx);
  const std::string colour = RuleColorNames(ctx.shell.localization)[1];
  bool typed = false;
  WhenDialogOpens([&](QDialog& d) {
    ClickInto(ControlOf(d, COptionDruckenDlg::kLeft));
    TypeHere("15");
    // The margins follow each other as the page has them: left, top, right, bottom.
    for (const auto& [field, text] :
         {std::pair{COptionDruckenDlg::kTop, "20 mm"}, std::pair{COptionDruckenDlg::kRight, "25"},
          std::pair{COptionDruckenDlg::kBottom, "5 mm"}}) {
      PressTab();
      TypeInto(d, field, text);
    }
    PressTab();
    ASSERT_TRUE(HasFocus(d, COptionDruckenDlg::kCompact));
    test::PressKey(Qt::Key_Space);
    PressTab();
    ASSERT_TRUE(HasFocus(d, COptionDruckenDlg::kRuleColour));
    ChooseFromComboPopup(d.findChild<QComboBox*>(QString::number(COptionDruckenDlg::kRuleColour)),
                         QString::fromStdString(colour));
    typed = true;
    ClickButton(d, 1);
  });
  frame.OnCommand(command::kPrintOptions);
  ASSERT_TRUE(typed);
  COptionTable stored(ctx.files.LogbookFile);
  stored.Load();
  const PrintOptions p = ReadPrintOptions(stored);
  EXPECT_EQ(p.marginsMm, (std::array<int, 4>{15, 20, 25, 5}));
  EXPECT_TRUE(p.compact);
  EXPECT_EQ(p.ruleColorIndex, 1);
}

class PrintOptionsRoundTrip : public GeneratedLogbookTest {};

TEST_P(PrintOptionsRoundTrip, ThePrintOptionsConfirmedUnchangedLeaveTheFileAsItWas) {
  // As generated (no print option stored yet), and once they were set.
  for (bool stored : {false, true}) {
    SCOPED_TRACE(stored ? "options stored" : "no options stored");
    if (stored) {
      PrintOptions p;
      p.marginsMm = {12, 14, 16, 18};
      p.compact = true;
      p.ruleColorIndex = 2;
      StorePrintOptions(ctx.options, p);
      ctx.files.LogbookFile.Sync();
    }
    ui::CMainFrame frame(ctx);
    before = FileBytes();
    const PrintOptions shown = ReadPrintOptions(ctx.options);
    bool confirmed = false;
    WhenDialogOpens([&](QDialog& d) {
      confirmed = true;
      ClickButton(d, 1);
    });
    frame.OnCommand(command::kPrintOptions);
    ASSERT_TRUE(confirmed);
    EXPECT_TRUE(Unchanged());
    const PrintOptions after = ReadPrintOptions(ctx.options);
    EXPECT_EQ(after.marginsMm, shown.marginsMm);
    EXPECT_EQ(after.compact, shown.compact);
    EXPECT_EQ(after.ruleColorIndex, shown.ruleColorIndex);
  }
}

INSTANTIATE_TEST_SUITE_P(BothModes, PrintOptionsRoundTrip, ::testing::ValuesIn(kLogbookModes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace odolux::test
