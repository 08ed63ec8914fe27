// Filling string-table texts with arguments, including hostile patterns from language files.
#include <gtest/gtest.h>

#include "common/TextFormat.h"

namespace odolux {
namespace {

TEST(FormatText, FillsPrintfStyleConversions) {
  EXPECT_EQ(FormatText("%02d:%02d Uhr", {9, 5}), "09:05 Uhr");
  EXPECT_EQ(FormatText("%d. Quartal %04d", {2, 2024}), "2. Quartal 2024");
  EXPECT_EQ(FormatText("Kopie %s", {"Golf.km2"}), "Kopie Golf.km2");
  EXPECT_EQ(FormatText("Unbekannte Gruppe (ID: %lu)", {42UL}), "Unbekannte Gruppe (ID: 42)");
  EXPECT_EQ(FormatText("%-5s|%5s|%.2s", {"ab", "cd", "xyz"}), "ab   |   cd|xy");
  EXPECT_EQ(FormatText("%03d %x 100%%", {-5, 255}), "-05 ff 100%");
}

TEST(FormatText, MismatchedOrMissingArgumentsNeverCrash) {
  // A translated text may ask for other conversions than the German one.
  EXPECT_EQ(FormatText("%s und %s", {7}), "7 und ");
  EXPECT_EQ(FormatText("%d Fahrten", {"12a"}), "12 Fahrten");
  EXPECT_EQ(FormatText("%n%p%q", {1}), "%n%p%q");
  EXPECT_EQ(FormatText("Ende %", {}), "Ende %");
  EXPECT_EQ(FormatText("%999999999d", {1}).size(), 256u);
}

}  // namespace
}  // namespace odolux
