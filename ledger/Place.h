#pragma once
// A place: street and city. Empty when both are empty; two places are the same place when
// street and city are equal ignoring letter case.
#include <string>

namespace odolux {

struct Place {
  std::string street;
  std::string city;

  bool IsEmpty() const { return street.empty() && city.empty(); }
  // The city, followed by ", " and the street when both are present.
  std::string DisplayText() const;
  bool SameAs(const Place& other) const;
};

}  // namespace odolux
