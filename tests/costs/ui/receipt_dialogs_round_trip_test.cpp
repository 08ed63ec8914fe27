// Every receipt and every cost group of a generated logbook, opened in its dialog and confirmed
// unchanged with OK, leaves the logbook file byte for byte as it was.
#include <gtest/gtest.h>

#include "costs/ReceiptCommands.h"
#include "costs/ui/CEreignisDlg.h"
#include "costs/ui/CGruppenDlg.h"
#include "data/CEreignis.h"
#include "support/TypeLikeAPerson.h"
#include "toolkit/ui/ListControls.h"

namespace odolux {
namespace {

// Runs once for each logbook mode, each time on a generated logbook large enough for the size
// checks below.
class ReceiptDialogsRoundTrip : public test::GeneratedLogbookTest {};

TEST_P(ReceiptDialogsRoundTrip, EveryReceiptConfirmedUnchangedLeavesTheFileAsItWas) {
  const std::uint32_t fuel = ctx.document.groups.FuelGroupId(ctx.shell.localization);
  ReceiptCommands commands(ctx.files.LogbookFile, ctx.document.receipts, ctx.document.groups,
                           ctx.Messages(), ctx.document.seals);
  // The editor of the fuel and cost views.
  const ReceiptEditor editor = [this](CEreignis& receipt, bool fuelEntry, bool tripsOfDay,
                                      HomeChargingChoice& homeCharging) {
    return ui::CEreignisDlg::Edit(nullptr, ctx, receipt, fuelEntry, tripsOfDay, homeCharging);
  };
  // The ids and the fuel flag are collected first, so the loop walks its own copy and not the list
  // that Edit works on.
  std::vector<std::pair<std::uint32_t, bool>> receipts;
  for (const CEreignisItem& item : ctx.document.receipts.Items()) {
    receipts.emplace_back(item.id, static_cast<std::uint32_t>(item.groupId) == fuel);
  }
  ASSERT_GE(receipts.size(), 100u);
  int opened = 0;
  for (const auto& [id, isFuel] : receipts) {
    // A fuel receipt as the fuel view opens it, and as the cost view does.
    for (bool fuelEntry : isFuel ? std::vector<bool>{true, false} : std::vector<bool>{false}) {
      bool confirmed = false;
      // The handler runs when Edit opens its dialog and presses OK (button 1) without touching a
      // field. The confirmed flag proves that the dialog opened at all.
      test::WhenDialogOpens([&](QDialog& d) {
        confirmed = true;
        test::ClickButton(d, 1);
      });
      EXPECT_TRUE(commands.Edit(id, fuelEntry, editor)) << "receipt " << id;
      ASSERT_TRUE(confirmed);
      ASSERT_TRUE(Unchanged()) << "receipt " << id << (fuelEntry ? " in the fuel view" : "");
      ++opened;
    }
  }
  // The count exceeds the number of receipts only if at least one fuel receipt was opened in both
  // views.
  EXPECT_GT(opened, static_cast<int>(receipts.size()));
  EXPECT_TRUE(ui.shown.empty()) << ui.shown.front().text;
}

TEST_P(ReceiptDialogsRoundTrip, EveryCostGroupConfirmedUnchangedLeavesTheFileAsItWas) {
  const std::size_t groups = ctx.document.groups.Items().size();
  ASSERT_GE(groups, 12u);
  int opened = 0;
  // This handler drives the whole group dialog while RunCostGroupsDialog below waits on it. Each
  // row is selected alone, its edit dialog is confirmed with OK, and the file is checked after
  // each one.
  test::WhenDialogOpens([&](QDialog& dialog) {
    ui::CListBase* list = qobject_cast<ui::CGruppenDlg*>(&dialog)->List();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(static_cast<std::size_t>(list->Model().rowCount()), groups);
    for (int row = 0; row < list->Model().rowCount(); ++row) {
      list->clearSelection();
      list->SelectRow(row);
      test::WhenDialogOpens([&](QDialog& edit) { test::ClickButton(edit, 1); });
      test::ClickButton(dialog, ui::CGruppenDlg::kEdit);
      ASSERT_TRUE(Unchanged()) << "group " << list->Model().Cell(row, 0).toStdString();
      ++opened;
    }
    // OK closes the group dialog, which ends the RunCostGroupsDialog call.
    test::ClickButton(dialog, 1);
  });
  ui::RunCostGroupsDialog(nullptr, ctx);
  EXPECT_EQ(static_cast<std::size_t>(opened), groups);
  EXPECT_TRUE(ui.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(BothModes, ReceiptDialogsRoundTrip,
                         ::testing::ValuesIn(test::kLogbookModes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace odolux
