#pragma once
// The Sun, the Moon and the planets Mercury to Neptune, where the observer
// sees them: ERFA's series (eraEpv00 for the Earth and so the Sun, eraMoon98,
// eraPlan94) with light time, aberration and parallax from the place.
#include <array>
#include <cstddef>
#include <optional>

#include "sky/frame.h"

namespace sky {

enum class Body { Sun, Moon, Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune };

inline constexpr std::array<Body, 9> kBodies = {Body::Sun,     Body::Moon,    Body::Mercury,
                                                Body::Venus,   Body::Mars,    Body::Jupiter,
                                                Body::Saturn,  Body::Uranus,  Body::Neptune};

inline std::size_t BodyIndex(Body body) { return static_cast<std::size_t>(body); }

// "Sun", "Moon", "Mercury" ...
const char* BodyName(Body body);
bool IsPlanet(Body body);

struct BodyPlace {
    Equatorial Astrometric;  // ICRS as seen from the place: among the catalogue's stars
    Equatorial Apparent;     // geocentric, true equator and equinox of date, as almanacs print it
    Sighting Seen;
    double DistanceAu = 0;             // from the place, as the light travelled
    double GeocentricDistanceAu = 0;  // true distance from the Earth's centre at the instant
    double SunDistanceAu = 0;          // from the Sun when the light left (0 for the Sun)
    double PhaseAngleDeg = 0;          // Sun - body - place (0 for the Sun)
    double SemiDiameterDeg = 0;        // seen from the place
    std::optional<double> Magnitude;   // the planets' (magnitude.h)
};

BodyPlace Locate(const SkyFrame& frame, Body body);

}  // namespace sky
