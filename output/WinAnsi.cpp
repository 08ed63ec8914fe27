#include "output/WinAnsi.h"

#include <array>
#include <cstdint>

namespace odolux {

namespace {

// Windows-1252 bytes 0x80 to 0x9F; 0 where the code page leaves the byte undefined.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Helvetica-Bold widths of codes 32 to 122.
constexpr std::array<std::int16_t, 91> kHelveticaBold = {
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278, 556, 556, 556,
    556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611, 975, 722, 722, 722, 722, 667,
    611, 778, 722, 278, 556, 722, 611, 833, 722, 778, 667, 778, 722, 667, 611, 722, 667, 944, 667,
    667, 611, 333, 278, 333, 584, 556, 333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556,
    278, 889, 611, 611, 611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500};

}  // namespace

int WinAnsiByte(char32_t c) {
  if (c < 0x80) return static_cast<int>(c);
  if (c >= 0xA0 && c <= 0xFF) return static_cast<int>(c);
  for (int i = 0; i < 32; ++i) {
    if (kHighControls[i] != 0 && kHighControls[i] == c) return 0x80 + i;
  }
  return -1;
}

namespace {

// Calls `emit` with the Windows-1252 byte of every character ('?' where there is none).
template <typename Emit>
void ForEachWinAnsiByte(std::string_view utf8, Emit&& emit) {
  std::size_t i = 0;
  const std::size_t n = utf8.size();
  while (i < n) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      emit(static_cast<char>(b));
      ++i;
      continue;
    }
    int extra = 0;
    char32_t c = 0;
    if ((b & 0xE0) == 0xC0) {
      extra = 1;
      c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2;
      c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3;
      c = b & 0x07;
    } else {
      emit('?');  // a stray continuation byte or an invalid lead byte
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    bool valid = true;
    for (int k = 0; k < extra; ++k, ++j) {
      if (j >= n || (static_cast<unsigned char>(utf8[j]) & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      c = (c << 6) | (static_cast<unsigned char>(utf8[j]) & 0x3F);
    }
    i = j;  // after a broken sequence: resynchronise at the byte that broke it
    if (!valid) {
      emit('?');
      continue;
    }
    // The minus sign (U+2212), outside the code page, prints as the hyphen that stands for it.
    const int code = c == 0x2212 ? '-' : WinAnsiByte(c);
    emit(code < 0 ? '?' : static_cast<char>(code));
  }
}

}  // namespace

std::string WinAnsiFromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  ForEachWinAnsiByte(utf8, [&out](char c) { out.push_back(c); });
  return out;
}

long HelveticaBoldUtf8Width(std::string_view utf8) {
  long sum = 0;
  ForEachWinAnsiByte(utf8,
                     [&sum](char c) { sum += HelveticaBoldWidth(static_cast<unsigned char>(c)); });
  return sum;
}

int HelveticaBoldWidth(unsigned char code) {
  if (code < 32 || code > 122) return 500;
  return kHelveticaBold[code - 32];
}

long HelveticaBoldTextWidth(std::string_view winAnsi) {
  long sum = 0;
  for (char ch : winAnsi) sum += HelveticaBoldWidth(static_cast<unsigned char>(ch));
  return sum;
}

}  // namespace odolux
