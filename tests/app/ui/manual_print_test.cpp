// The manual view prints the page it shows through the print dialog; Ctrl+P reaches it too.
#include <gtest/gtest.h>

#include <QPrinter>
#include <filesystem>

#include "app/MainFrameModel.h"
#include "app/ui/CMainFrame.h"
#include "common/CommandIds.h"
#include "support/LogbookFixture.h"
#include "support/RunCommand.h"

namespace odolux {
namespace {

class ManualPrintTest : public test::LogbookFixture {};

TEST_F(ManualPrintTest, PrintsTheShownPageIntoTheChosenPrinter) {
  ui::CMainFrame frame(ctx);
  // kManual switches to the manual view, which kPrint then prints.
  frame.OnCommand(command::kManual);
  ASSERT_EQ(frame.History().Current(), view::kManual);
  const std::string path = dir.File("handbuch.pdf");
  bool ask = true;
  // The hook directs the printer to a PDF file at the test path and returns ask. A false return
  // acts as a cancelled dialog, and no file may appear.
  frame.CurrentView()->choosePrinter = [&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(path));
    return ask;
  };
  // Cancelled: nothing is printed.
  ask = false;
  frame.OnCommand(command::kPrint);
  EXPECT_FALSE(std::filesystem::exists(path));

  ask = true;
  frame.OnCommand(command::kPrint);
  EXPECT_EQ(frame.History().Current(), view::kManual);
  // qpdf checks the file's structure, and pdftotext extracts its text so that the heading and the
  // opening sentence can be found.
  const auto [checkStatus, check] = test::RunCommand("qpdf --check '" + path + "'");
  EXPECT_EQ(checkStatus, 0) << check;
  const auto [textStatus, text] = test::RunCommand("pdftotext -enc UTF-8 '" + path + "' -");
  ASSERT_EQ(textStatus, 0) << text;
  EXPECT_NE(text.find("Handbuch"), std::string::npos) << text;
  EXPECT_NE(text.find("Mit dem Karvello Fahrtenbuch führen Sie"), std::string::npos) << text;
}

}  // namespace
}  // namespace odolux
