#pragma once
// A place: street and city. Empty when both are empty; two places are the same place when
// street and city are equal ignoring letter case.
#include <string>

namespace odolux {

// A place with street and city case-folded: two places are the same place exactly when their
// keys are equal. Kept beside stored places so that comparing many of them folds nothing.
struct PlaceKey {
  std::string street;
  std::string city;

  bool operator==(const PlaceKey&) const = default;
};

struct Place {
  std::string street;
  std::string city;

  bool IsEmpty() const { return street.empty() && city.empty(); }
  // The city, followed by ", " and the street when both are present.
  std::string DisplayText() const;
  bool SameAs(const Place& other) const;
  PlaceKey Key() const;
};

}  // namespace odolux
