/*
 * Formats and reads km values as fixed-point tenths by passing one decimal place to FixedPointText
 * and ParseFixedPoint; OdometerText adds the unit, either given or looked up as kTextKm.
 */
#include "common/KmFormat.h"

#include "common/NumberText.h"
#include "common/StringIds.h"
#include "common/TextSource.h"

namespace odolux {

std::string KmText(std::int64_t tenths, char decimalSymbol) {
  return FixedPointText(tenths, 1, decimalSymbol);
}

std::string OdometerText(std::int64_t tenths, char decimalSymbol, std::string_view unit) {
  std::string out = KmText(tenths, decimalSymbol);
  // An empty unit gives the number alone, with no trailing blank.
  if (!unit.empty()) {
    out += ' ';
    out += unit;
  }
  return out;
}

std::string OdometerText(std::int64_t tenths, char decimalSymbol, const TextSource& texts) {
  return OdometerText(tenths, decimalSymbol, texts.Text(msg::kTextKm));
}

std::int64_t ParseKm(std::string_view text, char decimalSymbol) {
  return ParseFixedPoint(text, 1, decimalSymbol);
}

}  // namespace odolux
