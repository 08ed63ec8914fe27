#pragma once
// Text on its way out of the program: into an export, index.xml, a report of the command-line
// tool. Texts in memory are UTF-8 by convention but come from files we do not trust (a damaged
// logbook, an old-format file, a typed control character), so every writer passes them through
// here: what leaves is valid UTF-8, and what goes into XML holds only characters XML 1.0 allows.
#include <string>
#include <string_view>

namespace odolux {

// The replacement character U+FFFD in UTF-8.
inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// The text with every byte sequence that is not well-formed UTF-8 (stray continuation bytes,
// truncated or overlong sequences, surrogates, code points above U+10FFFF) replaced by U+FFFD,
// one replacement per maximal ill-formed part. Valid text comes back unchanged.
std::string ValidUtf8(std::string_view text);
// True when the text is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

// The text as XML 1.0 character data may hold it: valid UTF-8 as above, and the characters XML
// cannot carry at all (the C0 controls other than tab, line feed and carriage return, and
// U+FFFE, U+FFFF) replaced by a blank, so that words they separated stay apart. Markup
// characters are not escaped here.
std::string XmlCharacters(std::string_view text);

}  // namespace odolux
