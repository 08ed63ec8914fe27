/*
 * Moves the logbook options between the option table and the options dialog. ReadLogbookOptions
 * fills a LogbookOptionValues from the stored options and the document's formats.
 * CheckLogbookOptions tests it on OK, and SaveLogbookOptions writes it back inside one journal
 * batch. VAT rates are kept as hundredths of a percent: ParseVatRate turns dialog text into that
 * number, and AmountText turns it back. Save falls back to the stored rate for text it cannot
 * parse, so only running the check first makes a bad rate reach the user.
 */
#include "app/LogbookOptions.h"

#include "app/ApplicationContext.h"
#include "app/ShellMessages.h"
#include "common/Amount.h"
#include "common/Messages.h"
#include "common/TextEdit.h"
#include "data/CGruppen.h"
#include "data/JournalFields.h"
#include "data/Password.h"

namespace odolux {
namespace {
// The control ids that get the focus when make, plate or owner is blank; CheckLogbookOptions
// returns them.
constexpr int kMakeField = 1006, kPlateField = 1005, kOwnerField = 1008;
}  // namespace

LogbookOptionValues ReadLogbookOptions(const ApplicationContext& ctx) {
  const COptionTable& o = ctx.options;
  const LogbookFormats& f = ctx.document.Formats();
  LogbookOptionValues v;
  v.make = o.GetText(OptionKey::kMake);
  v.plate = o.GetText(OptionKey::kPlate);
  v.owner = o.GetText(OptionKey::kOwner);
  v.currency = f.currency;
  // Only a point maps to list entry 1; any other stored separator shows as entry 0, the comma.
  v.decimalIndex = f.decimalSeparator == '.' ? 1 : 0;
  // The stored rate in hundredths of a percent, with the regional standard rate passed as the
  // fallback.
  int rate = o.GetNumber(OptionKey::kVatRate, ctx.shell.regional.standardRate);
  v.vatText = AmountText(rate, f.decimalSeparator);
  // When the text ends in separator plus "00", those three characters go: "19,00" becomes "19",
  // while "7,50" stays as it is.
  if (v.vatText.size() > 3 &&
      v.vatText.substr(v.vatText.size() - 3) == std::string(1, f.decimalSeparator) + "00") {
    v.vatText.resize(v.vatText.size() - 3);  // whole percentages without decimals
  }
  // Only drive type 1 gives fuel unit 1; any other stored number gives 0.
  v.fuelUnit = o.GetNumber(OptionKey::kDriveType, 0) == 1 ? 1 : 0;
  return v;
}

int CheckLogbookOptions(const LogbookOptionValues& v, const MessageContext& messages) {
  // The entries refer to the strings of v, and their order is the order of the checks, so only the
  // first blank field is reported.
  struct Check {
    const std::string& value;
    int message, field;
  } checks[] = {{v.make, msg::kMakeMissing, kMakeField},
                {v.plate, msg::kPlateMissing, kPlateField},
                {v.owner, msg::kOwnerMissing, kOwnerField}};
  for (const Check& c : checks) {
    // A text of blanks names nothing.
    if (Trim(c.value).empty()) {
      messages.Show(c.message, MessageStyle::kInformation);
      return c.field;
    }
  }
  // Reached only when make, plate and owner all hold text; returns 0 when currency and rate pass
  // too.
  return CheckCurrencyAndVat(v.currency, v.vatText, messages);
}

// Example: "19 %" is trimmed, loses the "%" and reads as 1900. "7,5" gives whole 7 and fraction 5,
// which becomes 50, so 750. "5." gives 500 and ",5" gives 50.
std::optional<int> ParseVatRate(std::string_view text) {
  std::string_view t = Trim(text);
  if (!t.empty() && t.back() == '%') t = Trim(t.substr(0, t.size() - 1));
  int whole = 0, fraction = 0, wholeDigits = 0, fractionDigits = 0;
  bool mark = false;
  for (char c : t) {
    if (c == ',' || c == '.') {
      // A second separator, as in "19,5,1", rejects the text.
      if (mark) return std::nullopt;
      mark = true;
    } else if (c >= '0' && c <= '9') {
      if (!mark) {
        // More than three whole digits or two decimals reject the text; 999 still reaches the
        // range test below.
        if (++wholeDigits > 3) return std::nullopt;
        whole = whole * 10 + (c - '0');
      } else {
        if (++fractionDigits > 2) return std::nullopt;
        fraction = fraction * 10 + (c - '0');
      }
    } else {
      return std::nullopt;
    }
  }
  // A lone separator has no digits, and neither has an empty text.
  if (wholeDigits == 0 && fractionDigits == 0) return std::nullopt;
  // One decimal counts as tenths: the 5 of "7,5" is 50 hundredths.
  if (fractionDigits == 1) fraction *= 10;
  const int rate = whole * 100 + fraction;
  // "100" gives 10000 and passes; "100,01" gives 10001 and fails.
  if (rate > 10000) return std::nullopt;
  return rate;
}

// The currency is checked before the rate, so a blank currency hides a bad rate until it is filled
// in.
int CheckCurrencyAndVat(const std::string& currency, std::string_view vatText,
                        const MessageContext& messages) {
  if (Trim(currency).empty()) {
    messages.Show(msg::kCurrencyMissing, MessageStyle::kInformation);
    return kCurrencyField;
  }
  if (!ParseVatRate(vatText)) {
    messages.Show(msg::kVatRateInvalid, MessageStyle::kInformation, {std::string(vatText)});
    return kVatField;
  }
  return 0;
}

bool SaveLogbookOptions(const LogbookOptionValues& v, ApplicationContext& ctx) {
  COptionTable& o = ctx.options;
  char separator = v.decimalIndex == 1 ? '.' : ',';
  // Both values are read before anything is stored, so the rate comparison further down and
  // plateChanged still see the old option values.
  int oldRate = o.GetNumber(OptionKey::kVatRate, ctx.shell.regional.standardRate);
  int newRate = ParseVatRate(v.vatText).value_or(oldRate);
  bool plateChanged = v.plate != o.GetText(OptionKey::kPlate);
  // Every change up to EndJournalBatch is journaled as one "options-set" entry.
  o.BeginJournalBatch();

  o.SetText(OptionKey::kDecimalSeparator, std::string(1, separator));
  o.SetNumber(OptionKey::kVatRate, newRate);
  o.SetText(OptionKey::kMake, v.make);
  o.SetText(OptionKey::kPlate, v.plate);
  o.SetText(OptionKey::kOwner, v.owner);
  o.SetText(OptionKey::kCurrency, v.currency);
  if (v.newPassword) {
    // An empty password stores "" and so removes it. A new one is stored only when hashing yields
    // text; an empty hash keeps the old value.
    std::string stored = v.newPassword->empty() ? "" : HashPassword(*v.newPassword);
    if (v.newPassword->empty() || !stored.empty()) o.SetText(OptionKey::kPassword, stored);
  }
  o.SetNumber(OptionKey::kDriveType, v.fuelUnit);
  // Runs after the separator and currency are stored.
  ctx.document.ApplyFormats();

  if (newRate != oldRate) {
    // Loops over a copy of the items, because groups.Update changes the collection while the loop
    // runs.
    for (const CGruppenItem& item : std::vector<CGruppenItem>(ctx.document.groups.Items())) {
      // Groups at a rate of 0 or less, and groups already at the new rate, stay as they are.
      if (item.vatRate <= 0 || item.vatRate == newRate) continue;
      CGruppen group(ctx.files.LogbookFile);
      if (!group.ReadById(item.id)) continue;
      // The copy taken before the change lets AddChanges journal the old and new record.
      const CGruppen before = group;
      group.vatRate = newRate;
      // A group that cannot be read or updated is skipped, with no journal entry and no change in
      // memory.
      if (!group.Update()) continue;
      AddChanges(o.JournalBatch(), &before, &group);
      ctx.document.groups.Update(group);
    }
  }
  o.EndJournalBatch("options-set");
  ctx.files.LogbookFile.Sync();
  return plateChanged;
}

// Shows the fixed sample amount with the entry's separator, so each list entry previews its own
// format.
std::string DecimalSeparatorEntry(int index, const std::string& currency,
                                  const ApplicationContext& ctx) {
  char separator = index == 1 ? '.' : ',';
  std::string name = ctx.shell.localization.Text(index == 1 ? msg::kTextPoint : msg::kTextComma);
  return name + " (" + AmountText(345600, separator, currency) + ")";
}

}  // namespace odolux
