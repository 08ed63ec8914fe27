/*
 * Keeps the appearance tables in fixed arrays behind bounds-checked accessors: out-of-range
 * palette reads give white, setting reads give 0, image-slot reads give slot 0, and out-of-range
 * writes are dropped. The constructor fills the toolkit defaults, and ApplyStartupDefaults then
 * overwrites settings, image slots, palette slots and command images. Current returns the instance
 * of the innermost live ScopedCurrent, or else a program instance built on first use with the
 * start-up defaults. Scopes restore the previous pointer when destroyed, so they must end in
 * reverse order.
 */
#include "toolkit/UiAppearance.h"

#include "common/CommandIds.h"

namespace odolux::toolkit {

int CommandImageMap::ImageOf(int command) const {
  // A linear search over the filled entries; Set keeps each command at most once.
  for (int i = 0; i < count_; ++i)
    if (entries_[i].first == command) return entries_[i].second;
  return -1;
}

bool CommandImageMap::Set(int command, int image) {
  // An existing command is updated even when the map is full; only a new command can fail, once
  // 300 are stored.
  for (int i = 0; i < count_; ++i) {
    if (entries_[i].first == command) {
      entries_[i].second = image;
      return true;
    }
  }
  if (count_ >= kCapacity) return false;
  entries_[count_++] = {command, image};
  return true;
}

UiAppearance::UiAppearance() {
  // Slots not named below stay white.
  palette_.fill(Rgb(255, 255, 255));
  palette_[kPaletteBlack] = Rgb(0, 0, 0);
  palette_[kPaletteViewTopLine] =
      Rgb(200, 214, 234);  // the toolkit's own outer tone, kept at start-up
  palette_[kPaletteOuterBackground] = Rgb(191, 214, 248);
  palette_[kPaletteContentBackground] = Rgb(255, 255, 255);
  palette_[kPaletteContentText] = Rgb(40, 40, 40);
  palette_[kPaletteFramePen] = Rgb(224, 224, 224);
  palette_[kPaletteStartupDark1] = Rgb(0, 0, 0);
  palette_[kPaletteStartupDeep] = Rgb(0, 0, 0);
  palette_[kPaletteAccent] = Rgb(86, 162, 224);
  palette_[kPaletteAccentText] = Rgb(255, 255, 255);
  palette_[kPaletteLink] = Rgb(0, 51, 153);
  palette_[kPaletteCaptionBackground] = Rgb(163, 190, 219);
  palette_[kPaletteStartupDark2] = Rgb(0, 0, 0);
  palette_[kPaletteLine] = Rgb(192, 192, 192);
  palette_[kPaletteCaptionText] = Rgb(0, 0, 0);
  palette_[kPaletteOuterText] = Rgb(40, 40, 40);
  palette_[kPaletteFocusBackground] = Rgb(225, 240, 255);
  palette_[kPaletteBlue] = Rgb(0, 51, 153);
  palette_[kPaletteGroupFill] = Rgb(255, 255, 255);
  palette_[kPaletteRed] = Rgb(205, 10, 0);
  palette_[kPaletteBlueDisabled] = Rgb(160, 160, 160);

  // Settings not named below start at 0.
  settings_.fill(0);
  settings_[kSettingHeadingSize] = 120;
  settings_[kSettingSeparatorWidth] = 1;
  settings_[kSettingHelpShown] = 1;
  imageSlots_.fill(0);
}

Colorref UiAppearance::Palette(int slot) const {
  if (slot < 0 || slot >= kPaletteSlots) return Rgb(255, 255, 255);
  return palette_[slot];
}

void UiAppearance::SetPalette(int slot, Colorref value) {
  if (slot >= 0 && slot < kPaletteSlots) palette_[slot] = value;
}

int UiAppearance::Setting(int index) const {
  if (index < 0 || index >= kSettings) return 0;
  return settings_[index];
}

void UiAppearance::SetSetting(int index, int value) {
  if (index >= 0 && index < kSettings) settings_[index] = value;
}

int UiAppearance::ImageSlot(int index) const {
  // Unlike Palette and Setting, a bad index falls back to slot 0 instead of a fixed value.
  if (index < 0 || index >= kImageSlots) index = 0;
  return imageSlots_[index];
}

void UiAppearance::SetImageSlot(int index, int resourceId) {
  if (index >= 0 && index < kImageSlots) imageSlots_[index] = resourceId;
}

void UiAppearance::ApplyStartupDefaults() {
  const int settings[][2] = {{kSettingGradientBackground, 1}, {kSettingListVariant, 2},
                             {kSettingHeadingSize, 120},      {kSettingStartupFlag, 1},
                             {kSettingViewTopLine, 0},        {kSettingLook, 2},
                             {kSettingDimBehindDialogs, 0}};
  for (const auto& s : settings) SetSetting(s[0], s[1]);

  SetImageSlot(kImageSymbols32, strips::kSymbols32);
  SetImageSlot(kImageSymbols16, strips::kSymbols16);
  SetImageSlot(kImageLargeCommands, strips::kLargeCommands);
  // The toolkit's own strips for image buttons and the label images.
  SetImageSlot(kImageButtons, strips::kCommands);
  SetImageSlot(kImageLabelSymbols16, strips::kSymbols16);
  SetImageSlot(kImageCommands24, strips::kCommands);

  // The constructor's view top line is saved to kPaletteSavedOuter before it is overwritten;
  // swapping these steps would save the new value instead.
  Colorref previousOuter = Palette(kPaletteViewTopLine);
  SetPalette(kPaletteSavedOuter, previousOuter);
  SetPalette(kPaletteViewTopLine, 0xEBDCD2);
  SetPalette(kPaletteLine, 0xEBDCD2);
  for (int slot : {kPaletteStartupLight1, kPaletteStartupLight2, kPaletteStartupLight3,
                   kPaletteStartupLight4}) {
    SetPalette(slot, 0xFFFFFF);
  }
  for (int slot : {kPaletteStartupDark1, kPaletteStartupDark2}) SetPalette(slot, 0x141414);
  SetPalette(kPaletteStartupDeep, 0x1E140A);
  SetPalette(kPaletteBlueDisabled, 0x8C8C8C);

  const int commands[][2] = {{command::kNewLogbook, 36}, {command::kOpen, 46},
                             {command::kSaveAs, 20},     {command::kSaveCopy, 15},
                             {command::kShowTrips, 120}, {command::kShowFuel, 119},
                             {command::kShowCosts, 61},  {command::kExit, 32}};
  for (const auto& c : commands) commandImages_.Set(c[0], c[1]);
  // Every recent-file command in the inclusive range shares image 36.
  for (int recent = command::kRecentFirst; recent <= command::kRecentLast; ++recent) {
    commandImages_.Set(recent, 36);
  }
  // The buttons every view's command bar shows.
  const int bar[][2] = {
      {command::kBack, 3},      {command::kProgramMenu, 37}, {command::kManual, 2},
      {command::kAbout, 6},     {command::kShowOptions, 1},  {command::kPrint, 0},
      {command::kMinimize, 7},  {command::kRestore, 8},      {command::kClose, 32},
      {command::kNewTrip, 36},  {command::kNewReceipt, 36},  {command::kEditMenu, 9},
      {command::kViewMenu, 10}, {command::kNetGross, 10},    {command::kOutputMenu, 11},
      {command::kPeriod, 12}};
  // Set replaces, so an entry here would win over one for the same command above.
  for (const auto& c : bar) commandImages_.Set(c[0], c[1]);
}

namespace {
// Null while no ScopedCurrent is alive.
UiAppearance* g_current = nullptr;

UiAppearance& ProgramAppearance() {
  // A function-local static is built once, on the first call that finds no installed instance, so
  // the start-up defaults are applied only once.
  static UiAppearance instance = [] {
    UiAppearance a;
    a.ApplyStartupDefaults();
    return a;
  }();
  return instance;
}
}  // namespace

UiAppearance& UiAppearance::Current() {
  return g_current ? *g_current : ProgramAppearance();
}

// Keeping the previous pointer lets scopes nest: each one restores the pointer it replaced.
UiAppearance::ScopedCurrent::ScopedCurrent(UiAppearance& a) : previous_(g_current) {
  g_current = &a;
}
UiAppearance::ScopedCurrent::~ScopedCurrent() {
  g_current = previous_;
}

}  // namespace odolux::toolkit
