/*
 * Checks that DT_ format bits map to Qt alignment and text flags.
 */
#include <gtest/gtest.h>

#include "toolkit/ui/DrawTextAdapter.h"

namespace odolux::ui {
namespace {

using namespace toolkit;

TEST(DrawTextAdapter, FormatsMapToQtFlags) {
  struct {
    unsigned format;
    int flags;
  } cases[] = {
      {DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX,
       Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine},
      {DT_SINGLELINE | DT_BOTTOM | DT_RIGHT | DT_NOPREFIX,
       Qt::AlignRight | Qt::AlignBottom | Qt::TextSingleLine},
      {DT_WORDBREAK | DT_CENTER | DT_NOPREFIX, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap},
      {DT_VCENTER, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic},  // multi-line: top
  };
  // Left and top are the defaults. Vertical centring needs DT_SINGLELINE, and without DT_NOPREFIX
  // mnemonics are shown.
  for (const auto& c : cases) EXPECT_EQ(ToQtTextFlags(c.format), c.flags) << c.format;
}

}  // namespace
}  // namespace odolux::ui
