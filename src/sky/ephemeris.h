#pragma once
// The sky of one time step: the frame, the Sun, the Moon and the planets, the
// Moon's phase. Worked out once per step; a redraw only reads it.
#include <array>

#include "sky/bodies.h"
#include "sky/daylight.h"
#include "sky/moon_phase.h"

namespace sky {

struct Ephemeris {
    SkyFrame Frame;
    std::array<BodyPlace, kBodies.size()> Bodies;  // in the order of kBodies
    MoonPhase Moon;

    const BodyPlace& Of(Body body) const { return Bodies[BodyIndex(body)]; }
    double SunAltitudeDeg() const { return Of(Body::Sun).Seen.Airless.AltDeg; }
    Daylight Sky() const { return DaylightAt(SunAltitudeDeg()); }
};

Checked<Ephemeris> EphemerisAt(const Place& place, UtcInstant when);

}  // namespace sky
