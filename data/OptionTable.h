#pragma once
// The options of the open logbook, kept in memory and written through to option records.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/ChangeJournal.h"

namespace odolux {

class CVarBase;
class COptionImage;
class COptionItem;

namespace OptionKey {
inline constexpr int kPassword = 1;
inline constexpr int kMargins = 2;
inline constexpr int kCurrency = 3;
inline constexpr int kDecimalSeparator = 4;
inline constexpr int kMake = 6;
inline constexpr int kPlate = 7;
inline constexpr int kOwner = 8;
inline constexpr int kShowTripType = 9;
inline constexpr int kShowRoutePurpose = 10;
inline constexpr int kShowDriver = 11;
inline constexpr int kShowNote = 12;
inline constexpr int kShowOdometer = 14;
inline constexpr int kMode = 15;
inline constexpr int kExtendedDateEntry = 16;
inline constexpr int kShowStruck = 17;
inline constexpr int kReceiptDisplay = 19;
inline constexpr int kShowDayNumbers = 20;
inline constexpr int kNewTripPrivate = 21;
inline constexpr int kCompactPrint = 22;
inline constexpr int kPrintLineColour = 23;
inline constexpr int kVatRate = 24;
inline constexpr int kDriveType = 25;
inline constexpr int kSplitTripTypes = 27;
inline constexpr int kShowLocation = 28;
inline constexpr int kCurrentOdometer = 29;
inline constexpr int kPurposeIndependent = 30;
inline constexpr int kShowEntryDate = 31;
inline constexpr int kShowReceipts = 32;
inline constexpr int kShowPieChart = 34;
}  // namespace OptionKey

class COptionTable {
 public:
  static constexpr std::int64_t kMaxPhotoBytes = 25600;

  explicit COptionTable(CVarBase& file) : m_file(&file) {}

  void Load();
  void Clear();
  // Loading during one scan of the whole file: after Clear, every option record in file
  // order and the first photo record.
  void AddLoaded(const COptionItem& item);
  void AddLoadedPhoto(const COptionImage& photo);

  bool Has(int key) const { return IndexOf(key) >= 0; }
  std::string GetText(int key, const std::string& defaultValue = "") const;
  int GetNumber(int key, int defaultValue = 0) const;
  void SetText(int key, const std::string& value);
  void SetNumber(int key, int value);

  std::array<int, 4> GetMargins() const;
  void SetMargins(int a, int b, int c, int d);
  // Option 4: "," or "."; any other stored value reads as ",".
  std::string DecimalSeparator(const std::string& regionalDefault) const;

  // Option 29 read afresh from the file, to notice changes made by another instance.
  // Stores 0 when the option is missing.
  int CurrentOdometerFromFile();
  // An option's number as the file holds it now, without writing anything; nothing when the
  // file holds no record of the key.
  std::optional<int> PeekNumberInFile(int key) const;

  // Stores an image file as the vehicle photo, or removes the photo for an empty path.
  void SetPhotoFromFile(const std::string& path);
  const std::vector<std::uint8_t>& Photo() const { return m_photo; }
  std::uint32_t PhotoId() const { return m_photoId; }

  // A command that sets several options leaves one journal entry: from BeginJournalBatch on,
  // options are stored and their changes collected (commands may add the changes of other
  // records they write); EndJournalBatch appends them as one entry (none when nothing changed).
  // False when the entry could not be written.
  void BeginJournalBatch();
  std::vector<JournalChange>& JournalBatch() { return *m_batch; }
  bool EndJournalBatch(const std::string& action);

  // The parallel lists (record id, key, value).
  const std::vector<int>& Keys() const { return m_keys; }

 private:
  int IndexOf(int key) const;
  void RemovePhoto();

  CVarBase* m_file;
  std::vector<std::uint32_t> m_ids;
  std::vector<int> m_keys;
  std::vector<std::string> m_values;
  std::uint32_t m_photoId = 0;
  std::vector<std::uint8_t> m_photo;
  std::optional<std::vector<JournalChange>> m_batch;
};

// Reads a decimal integer the way option values are read: leading blanks, an optional sign
// and digits; anything that is not a number reads as 0.
int ParseOptionNumber(const std::string& text);

}  // namespace odolux
