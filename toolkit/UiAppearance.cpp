#include "toolkit/UiAppearance.h"

namespace odolux::toolkit {

int CommandImageMap::ImageOf(int command) const {
  for (int i = 0; i < count_; ++i)
    if (entries_[i].first == command) return entries_[i].second;
  return -1;
}

bool CommandImageMap::Set(int command, int image) {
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
  palette_.fill(Rgb(255, 255, 255));
  palette_[1] = Rgb(0, 0, 0);
  palette_[2] = Rgb(200, 214, 234);  // the toolkit's own outer tone; start-up moves it to 54
  palette_[3] = Rgb(191, 214, 248);
  palette_[4] = Rgb(255, 255, 255);
  palette_[5] = Rgb(40, 40, 40);
  palette_[6] = Rgb(224, 224, 224);
  palette_[19] = Rgb(0, 0, 0);
  palette_[26] = Rgb(0, 0, 0);
  palette_[39] = Rgb(86, 162, 224);
  palette_[40] = Rgb(255, 255, 255);
  palette_[44] = Rgb(0, 51, 153);
  palette_[50] = Rgb(163, 190, 219);
  palette_[57] = Rgb(0, 0, 0);
  palette_[58] = Rgb(192, 192, 192);
  palette_[59] = Rgb(0, 0, 0);
  palette_[60] = Rgb(40, 40, 40);
  palette_[63] = Rgb(225, 240, 255);
  palette_[67] = Rgb(0, 51, 153);
  palette_[69] = Rgb(255, 255, 255);
  palette_[74] = Rgb(205, 10, 0);
  palette_[77] = Rgb(160, 160, 160);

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
  if (index < 0 || index >= kImageSlots) index = 0;
  return imageSlots_[index];
}

void UiAppearance::SetImageSlot(int index, int resourceId) {
  if (index >= 0 && index < kImageSlots) imageSlots_[index] = resourceId;
}

void UiAppearance::ApplyStartupDefaults() {
  const int settings[][2] = {{0, 1}, {1, 2}, {2, 120}, {4, 1}, {5, 0}, {6, 2}, {7, 0}};
  for (const auto& s : settings) SetSetting(s[0], s[1]);

  SetImageSlot(8, strips::kSymbols32);
  SetImageSlot(3, strips::kSymbols16);
  SetImageSlot(13, strips::kLargeCommands);
  // The toolkit's own strips for image buttons and the label images.
  SetImageSlot(7, strips::kCommands);
  SetImageSlot(6, strips::kSymbols16);
  SetImageSlot(15, strips::kCommands);

  Colorref previousOuter = Palette(2);
  SetPalette(54, previousOuter);
  SetPalette(2, 0xEBDCD2);
  SetPalette(58, 0xEBDCD2);
  for (int slot : {18, 27, 55, 56}) SetPalette(slot, 0xFFFFFF);
  for (int slot : {19, 57}) SetPalette(slot, 0x141414);
  SetPalette(26, 0x1E140A);
  SetPalette(77, 0x8C8C8C);

  const int commands[][2] = {{32794, 36},  {32793, 46},  {32884, 20}, {32885, 15},
                             {32777, 120}, {32779, 119}, {32781, 61}, {53256, 32}};
  for (const auto& c : commands) commandImages_.Set(c[0], c[1]);
  for (int recent = 32802; recent <= 32806; ++recent) commandImages_.Set(recent, 36);
  // The buttons every view's command bar shows.
  const int bar[][2] = {{53262, 3}, {32915, 37}, {32876, 2}, {57664, 6}, {32792, 1},
                        {32825, 0}, {53327, 7},  {53325, 8}, {53329, 32}};
  for (const auto& c : bar) commandImages_.Set(c[0], c[1]);
}

namespace {
UiAppearance* g_current = nullptr;

UiAppearance& ProgramAppearance() {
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

UiAppearance::ScopedCurrent::ScopedCurrent(UiAppearance& a) : previous_(g_current) {
  g_current = &a;
}
UiAppearance::ScopedCurrent::~ScopedCurrent() {
  g_current = previous_;
}

}  // namespace odolux::toolkit
