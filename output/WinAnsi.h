#pragma once
// The Windows-1252 ("WinAnsiEncoding") form of UTF-8 text, as PDF core fonts expect it, and the
// Helvetica-Bold glyph widths that texts are measured with.
#include <string>
#include <string_view>

namespace odolux {

// Each character becomes its Windows-1252 byte (the minus sign U+2212 becomes "-"); characters
// outside that code page and bytes that are not valid UTF-8 become "?".
std::string WinAnsiFromUtf8(std::string_view utf8);

// The Windows-1252 byte of one Unicode character, or -1 when the code page has none.
int WinAnsiByte(char32_t c);

// Width of a Windows-1252 character in Helvetica-Bold, in 1/1000 em: the standard widths for
// codes 32 to 122, 500 for every other code.
int HelveticaBoldWidth(unsigned char code);

// Sum of the widths of a Windows-1252 text.
long HelveticaBoldTextWidth(std::string_view winAnsi);
// The same for UTF-8 text, each character measured as its Windows-1252 form.
long HelveticaBoldUtf8Width(std::string_view utf8);

}  // namespace odolux
