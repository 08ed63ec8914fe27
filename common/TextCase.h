#pragma once
// Letter-case folding for comparisons "without regard to letter case" (file names, INI sections
// and keys, translation keys). Folds Unicode case, so "ä" equals "Ä".
#include <string>
#include <string_view>

namespace odolux {

// The case-folded form of a UTF-8 text; invalid UTF-8 is folded byte-wise as ASCII.
std::string FoldCase(std::string_view text);

bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// True when `text` begins with `prefix`, ignoring letter case.
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);

}  // namespace odolux
