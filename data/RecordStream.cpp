/*
 * Each field method writes a field at the cursor when storing or reads it when loading, then
 * advances the cursor by the field's width. Storing grows the held buffer only as far as the
 * cursor reaches. Loading reads through m_in and m_inSize, either the held buffer or bytes lent by
 * LoadView. A field that would pass kCapacity sets the overflow flag when storing and is skipped
 * when loading. StartLoading, LoadFrom or LoadView must come before the first load.
 */
#include "data/RecordStream.h"
#include "data/LittleEndian.h"

#include <algorithm>
#include <cstring>

#include "data/TextSubstitution.h"

namespace odolux {
// The buffer behaves as kCapacity zero-filled bytes, but only the bytes up to the end of the
// image are held: everything past them reads as zero. This spares zeroing 60,000 bytes for
// every record stored or loaded.
RecordStream::RecordStream() {
  m_buffer.reserve(512);
}

RecordStream::RecordStream(const RecordStream& other) {
  *this = other;
}

RecordStream& RecordStream::operator=(const RecordStream& other) {
  if (this == &other) return *this;
  m_buffer = other.m_buffer;
  // Without re-pointing, the copy's m_in would keep aiming at the other stream's buffer and dangle
  // once that buffer is freed or grown.
  const bool held = other.m_in == other.m_buffer.data();
  m_in = held ? m_buffer.data() : other.m_in;
  m_inSize = other.m_inSize;
  m_used = other.m_used;
  m_direction = other.m_direction;
  m_overflow = other.m_overflow;
  return *this;
}

void RecordStream::StartLoading() {
  m_direction = Direction::Load;
  m_used = 0;
  m_in = m_buffer.data();
  m_inSize = m_buffer.size();
}

void RecordStream::LoadFrom(const std::uint8_t* data, std::size_t size) {
  // Bytes beyond kCapacity are dropped, and a shorter image leaves everything after it reading as
  // zero through Peek.
  m_buffer.assign(data, data + std::min(size, kCapacity));
  m_overflow = false;
  StartLoading();
}

void RecordStream::LoadView(const std::uint8_t* data, std::size_t size) {
  m_overflow = false;
  m_direction = Direction::Load;
  m_used = 0;
  m_in = data;
  m_inSize = std::min(size, kCapacity);
}

std::uint8_t* RecordStream::ImageToFill(std::size_t size) {
  m_buffer.resize(std::min(size, kCapacity));
  m_overflow = false;
  return m_buffer.data();
}

std::uint8_t* RecordStream::Writable(std::size_t n) {
  // Grows only to the end of this field, zero-filling, so a stored image is exactly as long as its
  // fields.
  if (m_buffer.size() < m_used + n) m_buffer.resize(m_used + n, 0);
  return &m_buffer[m_used];
}

bool RecordStream::RestIsZero() const {
  // Bytes past m_inSize read as zero anyway, so only the held part needs checking.
  for (std::size_t i = m_used; i < m_inSize; ++i) {
    if (m_in[i] != 0) return false;
  }
  return true;
}

void RecordStream::PeekPastImage(std::uint8_t* out, std::size_t n) const {
  for (std::size_t i = 0; i < n; ++i) {
    out[i] = m_used + i < m_inSize ? m_in[m_used + i] : 0;
  }
}

void RecordStream::Int32(std::int32_t& value) {
  if (!Room(4)) {
    if (IsStoring()) m_overflow = true;
    return;
  }
  if (IsStoring()) {
    PutLE32(Writable(4), static_cast<std::uint32_t>(value));
  } else {
    std::uint8_t b[4];
    Peek(b, 4);
    value = static_cast<std::int32_t>(GetLE32(b));
  }
  m_used += 4;
}

void RecordStream::StoreText(const std::string& text) {
  // A text never holds a zero byte: it would end the text when loading.
  std::size_t len = text.find('\0');
  if (len == std::string::npos) len = text.size();
  if (!Room(len + 1)) {
    m_overflow = true;
    return;
  }
  std::uint8_t* out = Writable(len + 1);
  std::memcpy(out, text.data(), len);
  out[len] = 0;
  m_used += len + 1;
}

std::string RecordStream::LoadText() {
  // At the capacity limit the cursor does not move.
  if (m_used >= kCapacity) return {};
  if (m_used >= m_inSize) {  // past the image: a zero byte, an empty text
    ++m_used;
    return {};
  }
  const std::uint8_t* start = m_in + m_used;
  std::size_t held = m_inSize - m_used;
  const void* zero = std::memchr(start, 0, held);
  // With no zero byte left in the image, the text runs to the image's end. For example, with
  // m_inSize 10 and m_used 6, it takes 4 bytes and moves the cursor to 11.
  std::size_t len =
      zero ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - start) : held;
  std::string text(reinterpret_cast<const char*>(start), len);
  m_used = std::min(kCapacity, m_used + len + 1);
  return text;
}

void RecordStream::PlainText(std::string& text) {
  if (IsStoring()) {
    StoreText(text);
  } else {
    text = LoadText();
  }
}

void RecordStream::SubstitutedText(std::string& text) {
  if (IsStoring()) {
    // The image holds the substituted form, and loading reverses it after the text is read.
    StoreText(TextSubstitution::Apply(text));
  } else {
    text = TextSubstitution::Reverse(LoadText());
  }
}

void RecordStream::ShiftedText(std::string& text) {
  if (IsStoring()) {
    StoreText(PasswordShift::Apply(text));
  } else {
    text = PasswordShift::Reverse(LoadText());
  }
}

void RecordStream::DateField(Date& date) {
  if (!Room(4)) {
    if (IsStoring()) {
      m_overflow = true;
    } else {
      date = Date{};
    }
    return;
  }
  if (IsStoring()) {
    std::uint32_t v = 0;
    if (date.day > 0) {
      // Day goes in the low byte, month in the next, year in the upper 16 bits. For example, 5
      // March 2024 becomes 0x07E80305. A day of 0 or less stores 0, which loads back as an empty
      // Date.
      v = (static_cast<std::uint32_t>(date.day) & 0xFF) |
          ((static_cast<std::uint32_t>(date.month) & 0xFF) << 8) |
          ((static_cast<std::uint32_t>(date.year) & 0xFFFF) << 16);
    }
    PutLE32(Writable(4), v);
  } else {
    std::uint8_t b[4];
    Peek(b, 4);
    std::uint32_t v = GetLE32(b);
    int day = static_cast<int>(v & 0xFF);
    int month = static_cast<int>((v >> 8) & 0xFF);
    int year = static_cast<int>(v >> 16);
    // Out-of-range values load as an empty Date.
    if (day >= 1 && day <= 32 && month >= 1 && month <= 12 && year >= 1 && year <= 2999) {
      date = Date{day, month, year};
    } else {
      date = Date{};
    }
  }
  m_used += 4;
}

void RecordStream::TimeField(Time& time) {
  if (!Room(2)) {
    if (IsStoring()) {
      m_overflow = true;
    } else {
      time = Time{0, 0};
    }
    return;
  }
  if (IsStoring()) {
    std::uint8_t* out = Writable(2);
    if (time.hour < 0) {
      // A negative hour is stored as the pair 0xFF, 0 and loads back as hour -1.
      out[0] = 0xFF;
      out[1] = 0;
    } else {
      out[0] = static_cast<std::uint8_t>(time.hour);
      out[1] = static_cast<std::uint8_t>(time.minute);
    }
  } else {
    std::uint8_t b[2];
    Peek(b, 2);
    int hour = b[0];
    int minute = b[1];
    if (hour == 0xFF && minute == 0) {
      time = Time{-1, 0};
    } else if (hour <= 23 && minute <= 59) {
      time = Time{hour, minute};
    }
  }
  m_used += 2;
}

void RecordStream::Flags(bool& bit0, bool& bit1, bool& bit2) {
  if (!Room(1)) {
    if (IsStoring()) m_overflow = true;
    return;
  }
  if (IsStoring()) {
    *Writable(1) = static_cast<std::uint8_t>((bit0 ? 1 : 0) | (bit1 ? 2 : 0) | (bit2 ? 4 : 0));
  } else {
    std::uint8_t v;
    Peek(&v, 1);
    // Only the low three bits are read; the others are ignored.
    bit0 = (v & 1) != 0;
    bit1 = (v & 2) != 0;
    bit2 = (v & 4) != 0;
  }
  m_used += 1;
}

void RecordStream::Blob(std::vector<std::uint8_t>& bytes) {
  if (IsStoring()) {
    if (!Room(4)) {
      m_overflow = true;
      return;
    }
    std::size_t after = m_used + 4;
    std::uint32_t len = static_cast<std::uint32_t>(bytes.size());
    // A blob that would reach kCapacity is stored as length 0 with no bytes, and overflow stays
    // unset. For example, at m_used 59990 a 10-byte blob gives 59994 + 10 ≥ 60000.
    if (after + bytes.size() >= kCapacity) len = 0;
    std::uint8_t* out = Writable(4 + len);
    PutLE32(out, len);
    if (len > 0) std::memcpy(out + 4, bytes.data(), len);
    m_used = after + len;
    return;
  }
  bytes.clear();
  if (!Room(4)) return;
  std::uint8_t b[4];
  Peek(b, 4);
  std::uint32_t len = GetLE32(b);
  m_used += 4;
  // The 4-byte length is already consumed, so a rejected length still leaves the cursor past it.
  if (len == 0 || static_cast<std::uint64_t>(m_used) + len > kCapacity - 1) return;
  bytes.assign(len, 0);
  // Bytes of the blob past the held image stay zero from the assign.
  std::size_t held = m_used < m_inSize ? std::min<std::size_t>(len, m_inSize - m_used) : 0;
  if (held > 0) std::memcpy(bytes.data(), m_in + m_used, held);
  m_used += len;
}

}  // namespace odolux
