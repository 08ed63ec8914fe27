/*
 * Implements a place's display text, its case-insensitive comparison and its case-folded key
 * through the shared text-case helpers.
 */
#include "ledger/Place.h"

#include "common/TextCase.h"

namespace odolux {

std::string Place::DisplayText() const {
  if (!city.empty() && !street.empty()) return city + ", " + street;
  return city.empty() ? street : city;
}

bool Place::SameAs(const Place& other) const {
  return EqualsIgnoreCase(street, other.street) && EqualsIgnoreCase(city, other.city);
}

PlaceKey Place::Key() const {
  return PlaceKey{FoldCase(street), FoldCase(city)};
}

}  // namespace odolux
