/*
 * Keeps coordinates for standard destinations. LoadDestinationPoints joins the stored point
 * records with the standard trip list, and SetDestinationPoint updates or appends one record per
 * trip. NearestDestination matches a position against the loaded list using DistanceMetres.
 */
#include "ledger/DestinationPoints.h"

#include <cmath>
#include <map>

#include "data/CZielKoordinaten.h"
#include "ledger/StandardTripList.h"

namespace odolux {

double DistanceMetres(const GeoPoint& a, const GeoPoint& b) {
  constexpr double kEarthRadius = 6371008.8;
  // Converts micro-degrees, the unit GeoPoint coordinates are held in, straight to radians.
  constexpr double kRad = 3.14159265358979323846 / 180.0 / 1e6;
  const double lat1 = a.latitude * kRad, lat2 = b.latitude * kRad;
  const double dLat = lat2 - lat1, dLon = (b.longitude - a.longitude) * kRad;
  const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::cos(lat1) * std::cos(lat2) * std::sin(dLon / 2) * std::sin(dLon / 2);
  // Clamping h to 1 keeps the argument of asin in range when rounding pushes it slightly above.
  return 2 * kEarthRadius * std::asin(std::sqrt(std::min(1.0, h)));
}

std::vector<DestinationPoint> LoadDestinationPoints(CVarBase& file,
                                                    const CStandardFahrtList& standardTrips) {
  // Keying by trip id lets a later record replace an earlier one and yields the points ordered by
  // id.
  std::map<std::uint32_t, GeoPoint> points;
  CZielKoordinaten record(file);
  while (record.ReadNext()) points[record.standardTripId] = record.point;
  std::vector<DestinationPoint> out;
  for (const auto& [id, point] : points) {
    const CStandardFahrtItem* trip = standardTrips.Find(id);
    // Points of unknown or removed standard trips are dropped.
    if (!trip || trip->removed) continue;
    out.push_back({id, point, trip->destinationPlace, trip->destinationStreet});
  }
  return out;
}

bool SetDestinationPoint(CVarBase& file, std::uint32_t standardTripId, const GeoPoint& point) {
  CZielKoordinaten record(file);
  // Id 0 marks that no record was found; the scan keeps the last matching record, the one
  // LoadDestinationPoints uses.
  std::uint32_t existing = 0;
  while (record.ReadNext()) {
    if (record.standardTripId == standardTripId) existing = record.Id();
  }
  CZielKoordinaten stored(file);
  // If the found record cannot be read back, a new record is appended instead.
  if (existing != 0 && stored.ReadById(existing)) {
    stored.point = point;
    return stored.Update();
  }
  stored.Reset();
  stored.standardTripId = standardTripId;
  stored.point = point;
  return stored.Append(true);
}

const DestinationPoint* NearestDestination(const std::vector<DestinationPoint>& points,
                                           const GeoPoint& at) {
  const DestinationPoint* best = nullptr;
  // Starting at the radius means only points within 200 m qualify; with <= an equally distant
  // later point replaces the earlier one.
  double bestMetres = kDestinationRadiusMetres;
  for (const DestinationPoint& p : points) {
    const double m = DistanceMetres(p.point, at);
    if (m <= bestMetres) {
      best = &p;
      bestMetres = m;
    }
  }
  return best;
}

}  // namespace odolux
