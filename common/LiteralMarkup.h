#pragma once
// Text a user typed (plates, names, places, file names, ...) placed into a markup text of the
// toolkit must be drawn as typed: a "<b>" in a driver's name is no bold run, a "</link>" in a
// place ends no link. Every "<" of such a text is followed by a word joiner (U+2060): no tag of
// any of the toolkit's markups (label, rich text panel, report cells, list prefixes, captions)
// starts with it, the label and rich text tokenizers keep the "<" and what follows as plain
// text, and the joiner itself has no width.
#include <string>
#include <string_view>

namespace odolux {

// U+2060 WORD JOINER in UTF-8.
inline constexpr std::string_view kLiteralMark = "\xE2\x81\xA0";

// The user text in a form that every markup of the toolkit draws literally.
std::string LiteralMarkup(std::string_view userText);

// True when `text` at `pos` holds a "<" made literal by LiteralMarkup.
bool IsLiteralAngle(std::string_view text, size_t pos);

// The text with the marks of LiteralMarkup removed again (for plain-text exports and copies).
std::string WithoutLiteralMarks(std::string_view text);

}  // namespace odolux
