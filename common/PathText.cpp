/*
 * Splits paths into folder and file-name parts and reduces texts to plain ASCII names. SafeName
 * walks the text one code point at a time through NextCodePoint, maps a few accented letters to
 * their base letter and keeps only the allowed set.
 */
#include "common/PathText.h"

namespace odolux {

namespace {

// Decodes one UTF-8 character at `i`; invalid bytes come back as themselves (one byte).
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char first = byte(i);
  // The lead byte gives the length: 110xxxxx means two bytes, 1110xxxx three and 11110xxx four;
  // anything else, including a stray continuation byte, counts as one byte.
  int length = first < 0x80           ? 1
               : (first >> 5) == 0x6  ? 2
               : (first >> 4) == 0xE  ? 3
               : (first >> 3) == 0x1E ? 4
                                      : 1;
  // A sequence cut off by the end of the text is also taken as its single lead byte, so reading
  // never passes the end.
  if (i + static_cast<std::size_t>(length) > text.size()) length = 1;
  char32_t cp = length == 1 ? first : first & (0xFF >> (length + 1));
  for (int k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      length = 1;
      cp = first;
      break;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  i += static_cast<std::size_t>(length);
  return cp;
}

}  // namespace

std::string FileNamePart(std::string_view path) {
  std::size_t sep = path.find_last_of("/\\");
  // A drive colon is the separator only when there is no slash: "C:log.txt" gives "log.txt".
  if (sep == std::string_view::npos) sep = path.find_last_of(':');
  if (sep == std::string_view::npos || sep + 1 == path.size()) return std::string(path);
  return std::string(path.substr(sep + 1));
}

std::string FolderPart(std::string_view path) {
  const std::size_t sep = path.find_last_of("/\\");
  if (sep == std::string_view::npos) return {};
  return std::string(path.substr(0, sep + 1));
}

std::string SafeName(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp = NextCodePoint(text, i);
    switch (cp) {
      case U'ä':
        cp = U'a';
        break;
      case U'ö':
        cp = U'o';
        break;
      case U'ü':
        cp = U'u';
        break;
      case U'ß':
        cp = U's';
        break;
      case U'Ä':
        cp = U'A';
        break;
      case U'Ö':
        cp = U'O';
        break;
      case U'Ü':
        cp = U'U';
        break;
      case U'é':
      case U'è':
        cp = U'e';
        break;
      default:
        break;
    }
    const bool keep = (cp >= U'0' && cp <= U'9') || (cp >= U'a' && cp <= U'z') ||
                      (cp >= U'A' && cp <= U'Z') || cp == U'_' || cp == U'-' || cp == U' ';
    // Only ASCII passes the check, so the narrowing cast keeps the character; undecodable bytes
    // come back as values 0x80 to 0xFF and are dropped.
    if (keep) out += static_cast<char>(cp);
  }
  return out;
}

std::string WithTrailingSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  return folder;
}

}  // namespace odolux
