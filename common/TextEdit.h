#pragma once
// Small edits of plain text: trimming blanks, replacing and removing every occurrence.
#include <string>
#include <string_view>

namespace odolux {

// `text` without the characters of `blanks` at either end.
std::string_view Trim(std::string_view text, std::string_view blanks = " \t");

// `text` with every occurrence of `from` replaced by `to`, left to right; replaced text is not
// searched again. Unchanged for an empty `from`.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);

// Removes `part` from `text` until none is left (a removal that joins a new `part` removes that
// one too); true when there was one. Nothing happens for an empty `part`.
bool RemoveAll(std::string& text, std::string_view part);

// The longest start of `text` of at most `maxBytes` bytes that ends on a whole UTF-8 character.
std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes);

}  // namespace odolux
