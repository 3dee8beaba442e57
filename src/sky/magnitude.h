#pragma once
// The planets' visual magnitudes by Mallama and Hilton, "Computing apparent
// planetary magnitudes for The Astronomical Almanac", Astronomy and Computing
// 25, 10-24 (2018), the formulas the Almanac prints magnitudes with.
#include <optional>

#include "sky/bodies.h"

namespace sky {

struct MagnitudeGeometry {
    double SunDistanceAu = 1;
    double DistanceAu = 1;
    double PhaseAngleDeg = 0;
    // Planetographic latitudes of the points below the observer and below the
    // Sun: Saturn's rings and Uranus' poles.
    double SubObserverLatitudeDeg = 0;
    double SubSolarLatitudeDeg = 0;
    double Year = 2000;  // Neptune brightened from 1980 to 2000
};

// The magnitude, or none outside what the formulas cover (Saturn's rings
// beyond a phase angle of 6.5 degrees or an opening of 27 degrees, Neptune
// beyond 1.9 degrees before 2000; never seen from the Earth) and for the Sun
// and the Moon. Left out: the paper's corrections of Mars for the face it
// turns to us and its season, a few hundredths of a magnitude.
std::optional<double> PlanetMagnitude(Body planet, const MagnitudeGeometry& g);

// The planetographic latitude of the point of the planet below a direction
// from its centre, on the IAU pole (WGCCRE 2009); 0 for a planet whose
// magnitude does not depend on it.
double SubLatitudeDeg(Body planet, const Vec3& fromPlanet);

}  // namespace sky
