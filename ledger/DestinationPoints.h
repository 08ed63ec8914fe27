#pragma once
// Standard destinations with coordinates: a track that starts or ends within 200 m of one takes
// its place and street.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/CEntwurf.h"

namespace odolux {

class CStandardFahrtList;
class CVarBase;

struct DestinationPoint {
  std::uint32_t standardTripId = 0;
  GeoPoint point;
  std::string place;
  std::string street;
};

inline constexpr double kDestinationRadiusMetres = 200.0;

// Great-circle distance in metres.
double DistanceMetres(const GeoPoint& a, const GeoPoint& b);

// The points of the standard destinations that are not removed; the last record of a
// destination counts.
std::vector<DestinationPoint> LoadDestinationPoints(CVarBase& file,
                                                    const CStandardFahrtList& standardTrips);
// Stores the point of a standard destination (replacing the one it had).
bool SetDestinationPoint(CVarBase& file, std::uint32_t standardTripId, const GeoPoint& point);
// The nearest destination within the radius.
const DestinationPoint* NearestDestination(const std::vector<DestinationPoint>& points,
                                           const GeoPoint& at);

}  // namespace odolux
