/*
 * Keeps the options as three parallel lists, with record id, key and value at the same index,
 * filled by Load or by AddLoaded during a whole-file scan and searched linearly by key. Setters
 * write each record through to the file and, for every key but the current odometer, journal the
 * change, either in an entry of its own or in the open batch that EndJournalBatch appends. The
 * vehicle photo is held apart as one image record id and its bytes.
 */
#include "data/OptionTable.h"

#include "data/JournalFields.h"
#include "data/JournalledWrite.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <limits>

#include "data/COptionItem.h"
#include "data/CVarBase.h"

namespace odolux {

// "  -12x" reads as -12 and "x" as 0; a value above the int range stops at the int maximum, and a
// negative one at its negative.
int ParseOptionNumber(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > std::numeric_limits<int>::max()) {
      value = std::numeric_limits<int>::max();
      break;
    }
  }
  return static_cast<int>(negative ? -value : value);
}

// Linear search; -1 when the key is not listed.
int COptionTable::IndexOf(int key) const {
  auto it = std::find(m_keys.begin(), m_keys.end(), key);
  return it == m_keys.end() ? -1 : static_cast<int>(it - m_keys.begin());
}

void COptionTable::Clear() {
  m_ids.clear();
  m_keys.clear();
  m_values.clear();
  m_photoId = 0;
  m_photo.clear();
}

void COptionTable::AddLoaded(const COptionItem& item) {
  int i = IndexOf(item.key);
  if (i < 0) {
    m_ids.push_back(item.Id());
    m_keys.push_back(item.key);
    m_values.push_back(item.value);
  } else {  // the last record of a key in file order wins
    m_ids[static_cast<std::size_t>(i)] = item.Id();
    m_values[static_cast<std::size_t>(i)] = item.value;
  }
}

void COptionTable::AddLoadedPhoto(const COptionImage& photo) {
  if (m_photoId != 0) return;  // the first photo record counts
  m_photoId = photo.Id();
  m_photo = photo.bytes;
}

void COptionTable::Load() {
  Clear();
  // Option records come in file order, so AddLoaded keeps the last record of each key.
  COptionItem item(*m_file);
  while (item.ReadNext()) AddLoaded(item);
  COptionImage image(*m_file);
  // Only the first image record is used; its iteration is ended before it is read again by id, and
  // a photo that cannot be read leaves no photo.
  if (image.ReadNext()) {
    m_photoId = image.Id();
    image.EndIteration();
    COptionImage photo(*m_file);
    if (photo.ReadById(m_photoId)) {
      m_photo = photo.bytes;
    } else {
      m_photoId = 0;
    }
  }
}

std::string COptionTable::GetText(int key, const std::string& defaultValue) const {
  int i = IndexOf(key);
  return i < 0 ? defaultValue : m_values[static_cast<std::size_t>(i)];
}

int COptionTable::GetNumber(int key, int defaultValue) const {
  int i = IndexOf(key);
  return i < 0 ? defaultValue : ParseOptionNumber(m_values[static_cast<std::size_t>(i)]);
}

void COptionTable::SetText(int key, const std::string& value) {
  // The current odometer follows the trips; the journal follows the trips themselves.
  const bool journalled = key != OptionKey::kCurrentOdometer;
  ChangeJournal journal(*m_file);
  int i = IndexOf(key);
  if (i < 0) {
    COptionItem item(*m_file);
    item.key = key;
    item.value = value;
    // Without an open batch, a journalled option is stored together with its own journal entry;
    // inside a batch, or for the odometer, the record is appended directly, and only a journalled
    // change that was written goes into the batch.
    if (journalled && !m_batch) {
      StoreJournalled(journal, "option-set", item, nullptr);
    } else if (item.Append(true) && journalled) {
      AddChanges(*m_batch, nullptr, &item);
    }
    m_ids.push_back(item.Id());
    m_keys.push_back(key);
    m_values.push_back(value);
    return;
  }
  COptionItem item(*m_file);
  // A listed record that can no longer be read is not written again.
  if (item.ReadById(m_ids[static_cast<std::size_t>(i)])) {
    // The copy taken before the change is the journal's old state.
    const COptionItem before = item;
    item.value = value;
    if (journalled && !m_batch) {
      StoreJournalled(journal, "option-set", item, &before);
    } else if (item.Update() && journalled) {
      AddChanges(*m_batch, &before, &item);
    }
  }
  // The table shows what was set even when the file could not be written.
  m_values[static_cast<std::size_t>(i)] = value;
}

void COptionTable::BeginJournalBatch() {
  m_batch.emplace();
}

bool COptionTable::EndJournalBatch(const std::string& action) {
  if (!m_batch) return true;
  // The batch is closed before appending, so a failed append still ends it and its changes are
  // dropped.
  std::vector<JournalChange> changes = std::move(*m_batch);
  m_batch.reset();
  if (changes.empty()) return true;
  return ChangeJournal(*m_file).Append(action, std::move(changes));
}

void COptionTable::SetNumber(int key, int value) {
  SetText(key, std::to_string(value));
}

std::array<int, 4> COptionTable::GetMargins() const {
  const std::array<int, 4> fallback = {10, 10, 10, 10};
  std::string text = GetText(OptionKey::kMargins, "");
  std::array<int, 4> margins{};
  std::size_t start = 0;
  for (int k = 0; k < 4; ++k) {
    std::size_t comma = text.find(',', start);
    // Exactly four parts: a comma must follow each of the first three and none the fourth, so
    // "1,2,3", "1,2,3,4,5" and an empty value all give the fallback.
    if ((k < 3) != (comma != std::string::npos)) return fallback;
    std::string part =
        text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    std::size_t p = part.find_first_not_of(' ');
    if (p == std::string::npos) return fallback;
    // After leading blanks and an optional sign at least one character must remain, and only
    // digits and blanks may follow; "5, 7,-3,12" gives 5, 7, -3 and 12.
    std::size_t digits = p + (part[p] == '-' || part[p] == '+' ? 1 : 0);
    if (digits >= part.size() ||
        part.find_first_not_of("0123456789 ", digits) != std::string::npos) {
      return fallback;
    }
    margins[static_cast<std::size_t>(k)] = ParseOptionNumber(part);
    start = comma == std::string::npos ? text.size() : comma + 1;
  }
  return margins;
}

void COptionTable::SetMargins(int a, int b, int c, int d) {
  char text[64];
  // The buffer fits four ints of any value with their commas.
  std::snprintf(text, sizeof text, "%d,%d,%d,%d", a, b, c, d);
  SetText(OptionKey::kMargins, text);
}

std::string COptionTable::DecimalSeparator(const std::string& regionalDefault) const {
  if (!Has(OptionKey::kDecimalSeparator)) return regionalDefault;
  std::string value = GetText(OptionKey::kDecimalSeparator);
  // Anything stored other than "." reads as ",", an empty value included.
  return value == "." ? "." : ",";
}

int COptionTable::CurrentOdometerFromFile() {
  // Refreshes the cached odometer value from its record; false when the key is not listed or the
  // record cannot be read.
  auto readListed = [this](int* value) {
    int i = IndexOf(OptionKey::kCurrentOdometer);
    if (i < 0) return false;
    COptionItem item(*m_file);
    if (!item.ReadById(m_ids[static_cast<std::size_t>(i)])) return false;
    m_values[static_cast<std::size_t>(i)] = item.value;
    *value = ParseOptionNumber(item.value);
    return true;
  };
  int value = 0;
  if (readListed(&value)) return value;
  // The record may have been added or changed by another instance, so the table is reloaded once
  // from the file before giving up.
  Load();
  if (readListed(&value)) return value;
  // Stored without a journal entry, like every odometer write in SetText.
  SetNumber(OptionKey::kCurrentOdometer, 0);
  return 0;
}

std::optional<int> COptionTable::PeekNumberInFile(int key) const {
  int i = IndexOf(key);
  // The cached record id is trusted only when the record it reads still carries this key;
  // otherwise the whole file is scanned.
  if (i >= 0) {
    COptionItem item(*m_file);
    if (item.ReadById(m_ids[static_cast<std::size_t>(i)]) && item.key == key) {
      return ParseOptionNumber(item.value);
    }
  }
  std::optional<int> found;  // the last record of the key in file order wins
  COptionItem item(*m_file);
  while (item.ReadNext()) {
    if (item.key == key) found = ParseOptionNumber(item.value);
  }
  return found;
}

void COptionTable::RemovePhoto() {
  if (m_photoId != 0) {
    COptionImage photo(*m_file);
    if (photo.ReadById(m_photoId)) {
      // The record is marked unused rather than deleted; the photo leaves memory even when the
      // record could not be read or updated.
      photo.SetUsed(false);
      photo.Update();
    }
  }
  m_photoId = 0;
  m_photo.clear();
}

void COptionTable::SetPhotoFromFile(const std::string& path) {
  if (path.empty()) {
    RemovePhoto();
    return;
  }
  auto& fs = m_file->FileSystem();
  std::int64_t size = fs.FileSize(path);
  if (size < 0 || size > kMaxPhotoBytes) return;  // missing or too large: silently ignored
  // More is read than the limit allows, so a file that grew after its size was taken is caught by
  // the check after reading.
  std::vector<std::uint8_t> bytes(30000);
  std::ifstream in(path, std::ios::binary);
  if (!in) return;
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  // A file that reads as empty removes the photo, like an empty path.
  if (bytes.empty()) {
    RemovePhoto();
    return;
  }
  if (static_cast<std::int64_t>(bytes.size()) > kMaxPhotoBytes) return;
  COptionImage photo(*m_file);
  // The existing photo record is rewritten when it can be read; otherwise a fresh one is started.
  if (m_photoId == 0 || !photo.ReadById(m_photoId)) photo.Reset();
  photo.bytes = bytes;
  // A record with an id and blocks is updated in place; a new one is appended.
  bool stored = photo.Id() != 0 && photo.BlockCount() > 0 ? photo.Update() : photo.Append(true);
  if (!stored) return;
  // Memory takes the new photo only once the file holds it.
  m_photoId = photo.Id();
  m_photo = std::move(bytes);
}

}  // namespace odolux
