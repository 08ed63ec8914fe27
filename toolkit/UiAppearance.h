#pragma once
// The toolkit's shared appearance tables: the palette of 80 colour slots, the UI settings, the
// image slots and the command image map. The running program has one current instance; tests
// install their own with UiAppearance::ScopedCurrent.
#include <array>
#include <utility>

#include "toolkit/Color.h"

namespace odolux::toolkit {

// Indices of the UI settings the toolkit reads.
enum UiSetting : int {
  kSettingGradientBackground = 0,
  kSettingListVariant = 1,
  kSettingHeadingSize = 2,
  kSettingStartupFlag = 4,  // set at start-up; the toolkit does not read it
  kSettingViewTopLine = 5,
  kSettingLook = 6,
  kSettingDimBehindDialogs = 7,
  kSettingDivideFontSizes = 10,
  kSettingSeparatorWidth = 11,
  kSettingHelpShown = 12,
};

// The palette slots the program reads or sets.
enum PaletteSlot : int {
  kPaletteWhite = 0,
  kPaletteBlack = 1,
  kPaletteViewTopLine = 2,  // line along the top of views
  kPaletteOuterBackground = 3,
  kPaletteContentBackground = 4,
  kPaletteContentText = 5,
  kPaletteFramePen = 6,  // frame pens and separator lines
  kPaletteAccent = 39,
  kPaletteAccentText = 40,
  kPaletteLink = 44,
  kPaletteCaptionBackground = 50,  // heading of a caption panel
  kPaletteSavedOuter = 54,         // the toolkit's own outer tone, kept at start-up
  kPaletteLine = 58,               // line colour of labels and separators
  kPaletteCaptionText = 59,
  kPaletteOuterText = 60,
  kPaletteFocusBackground = 63,  // background of the focused field
  kPaletteBlue = 67,             // "<blue>"
  kPaletteGroupFill = 69,        // group frames
  kPaletteRed = 74,              // "<red>"
  kPaletteBlueDisabled = 77,     // "<blue>" of a disabled label
  // Set at start-up for the toolkit's other controls; nothing in the program reads them.
  kPaletteStartupLight1 = 18,
  kPaletteStartupDark1 = 19,
  kPaletteStartupDeep = 26,
  kPaletteStartupLight2 = 27,
  kPaletteStartupLight3 = 55,
  kPaletteStartupLight4 = 56,
  kPaletteStartupDark2 = 57,
};

// The image slots: bitmap resource ids of the image strips the controls use.
enum ImageSlotIndex : int {
  kImageHandCursor = 0,  // fallback cursor over links
  kImageSymbols16 = 3,   // 16-pixel icons of labels and lists
  kImageLabelSymbols16 = 6,
  kImageButtons = 7,    // image buttons, indexed by the command image map
  kImageSymbols32 = 8,  // 32-pixel icons of labels and the symbol chooser
  kImageLargeCommands = 13,
  kImageCommands24 = 15,  // 24-pixel icons of labels
};

class CommandImageMap {
 public:
  static constexpr int kCapacity = 300;
  // The image index of a command, -1 when unknown.
  int ImageOf(int command) const;
  // Replaces the image of a known command, else takes the first free entry. False when full.
  bool Set(int command, int image);
  int size() const { return count_; }

 private:
  std::array<std::pair<int, int>, kCapacity> entries_{};
  int count_ = 0;
};

class UiAppearance {
 public:
  static constexpr int kPaletteSlots = 80;
  static constexpr int kSettings = 13;
  static constexpr int kImageSlots = 19;

  // The toolkit's own defaults, before the program's start-up changes them.
  UiAppearance();

  // A slot outside 0..79 reads as white; writes outside are ignored.
  Colorref Palette(int slot) const;
  void SetPalette(int slot, Colorref value);
  int Setting(int index) const;
  void SetSetting(int index, int value);
  // Image slots hold bitmap resource ids; an index above 18 (or below 0) reads as slot 0.
  int ImageSlot(int index) const;
  void SetImageSlot(int index, int resourceId);
  CommandImageMap& CommandImages() { return commandImages_; }
  const CommandImageMap& CommandImages() const { return commandImages_; }

  // The appearance the program sets at start-up: settings, palette slots, image slots and the
  // images of the main commands.
  void ApplyStartupDefaults();

  static UiAppearance& Current();
  // Makes `a` the current instance for the lifetime of this object (tests).
  class ScopedCurrent {
   public:
    explicit ScopedCurrent(UiAppearance& a);
    ~ScopedCurrent();
    ScopedCurrent(const ScopedCurrent&) = delete;
    ScopedCurrent& operator=(const ScopedCurrent&) = delete;

   private:
    UiAppearance* previous_;
  };

 private:
  std::array<Colorref, kPaletteSlots> palette_{};
  std::array<int, kSettings> settings_{};
  std::array<int, kImageSlots> imageSlots_{};
  CommandImageMap commandImages_;
};

// Bitmap resource ids of the toolkit's image strips (resources/images/<id>.png).
namespace strips {
inline constexpr int kSymbols32 = 145;       // destination and cost symbols, 32 px
inline constexpr int kSymbols16 = 146;       // the same symbols, 16 px
inline constexpr int kCommands = 24650;      // command images, 24 px, indexed by the map
inline constexpr int kHelpToggle = 24660;    // help panel toggle, 16 px
inline constexpr int kArrows = 24691;        // back / forward arrows of labels
inline constexpr int kInlineIcons = 24695;   // <iview>, <igear>, <itablet>
inline constexpr int kMessageIcons = 24697;  // message box icons, 32 px (flat look)
inline constexpr int kMessageIconsTinted = 24696;
inline constexpr int kMessageIconsClassic = 24676;
inline constexpr int kMessageIconsClassicTinted = 24671;
inline constexpr int kLargeCommands = 24700;
}  // namespace strips

}  // namespace odolux::toolkit
