#pragma once
// The buffer through which a record is stored into or loaded from its image.
// One Serialize function per record walks its fields in a fixed order; each call below
// either writes the field (store) or reads it (load), so the two directions cannot drift apart.
#include <cstdint>
#include <string>
#include <vector>

#include "common/DateTime.h"

namespace odolux {

class RecordStream {
 public:
  static constexpr std::size_t kCapacity = 60000;
  // Loading joins at most this many payload bytes (241 blocks), so a stored image must not
  // be longer than this to be read back whole.
  static constexpr std::size_t kMaxImage = 241 * 248;

  enum class Direction { Store, Load };

  RecordStream();
  // A copy loads from its own copy of a held image; a lent image stays lent.
  RecordStream(const RecordStream& other);
  RecordStream& operator=(const RecordStream& other);

  Direction direction() const { return m_direction; }
  bool IsStoring() const { return m_direction == Direction::Store; }
  // Switches to loading from the start of the buffer; the content stays.
  void StartLoading();
  // Replaces the content with the given image bytes (at most kCapacity) and starts loading.
  void LoadFrom(const std::uint8_t* data, std::size_t size);
  // Starts loading from bytes the stream does not hold (at most kCapacity are read): the caller
  // keeps them alive and unchanged until the record is loaded. Loading a scanned record this
  // way copies nothing but its fields.
  void LoadView(const std::uint8_t* data, std::size_t size);
  // Room for an image of `size` bytes (at most kCapacity) that the caller fills before loading
  // starts through StartLoading; spares an image put together from pieces a copy of its own.
  std::uint8_t* ImageToFill(std::size_t size);

  // The image bytes; valid up to used() after storing.
  const std::uint8_t* data() const { return m_buffer.data(); }
  // Bytes used by the image (store) or the read position (load).
  std::size_t used() const { return m_used; }
  // True when a field did not fit while storing; such an image is refused by the record file.
  bool overflowed() const { return m_overflow; }
  // Loading: whether nothing but zeros is left after what the fields read. A record stores its
  // fields and pads its last block with zeros; bytes left over mean the image is another
  // record's (a damaged type code) or damaged itself.
  bool RestIsZero() const;

  void Int32(std::int32_t& value);
  void PlainText(std::string& text);
  void SubstitutedText(std::string& text);
  void ShiftedText(std::string& text);
  void DateField(Date& date);
  void TimeField(Time& time);
  void Flags(bool& bit0, bool& bit1, bool& bit2);
  void Blob(std::vector<std::uint8_t>& bytes);

 private:
  bool Room(std::size_t n) const { return m_used + n <= kCapacity; }
  // Storing: n bytes at the cursor, the held image grown as needed.
  std::uint8_t* Writable(std::size_t n);
  // Loading: n bytes at the cursor; bytes past the held image read as zero.
  void Peek(std::uint8_t* out, std::size_t n) const {
    if (m_used + n <= m_inSize) {
      for (std::size_t i = 0; i < n; ++i) out[i] = m_in[m_used + i];
    } else {
      PeekPastImage(out, n);
    }
  }
  void PeekPastImage(std::uint8_t* out, std::size_t n) const;
  void StoreText(const std::string& text);
  std::string LoadText();

  std::vector<std::uint8_t> m_buffer;
  // The image being loaded: the held buffer, or bytes lent through LoadView.
  const std::uint8_t* m_in = nullptr;
  std::size_t m_inSize = 0;
  std::size_t m_used = 0;
  Direction m_direction = Direction::Store;
  bool m_overflow = false;
};

}  // namespace odolux
