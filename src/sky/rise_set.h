#pragma once
// Rise, transit and set within a stretch of time (a local day), for a star
// or Messier object at its catalogue place and for the Sun, Moon and planets.
#include <optional>
#include <variant>

#include "sky/bodies.h"

namespace sky {

// A body, or a fixed catalogue place (ICRS, J2000 RA/Dec).
using Target = std::variant<Body, Equatorial>;

// The almanacs' horizon for a star or planet: 34' of refraction below the
// airless horizon. The Sun's is kSunriseAltitudeDeg (daylight.h); the Moon's
// is worked out from its distance (its topocentric semi-diameter further down).
constexpr double kStarRiseAltitudeDeg = -34.0 / 60;

enum class Visibility {
    RisesOrSets,  // crosses its horizon within the stretch (Rise or Set, or both)
    AlwaysUp,     // above it the whole stretch
    NeverRises,   // below it the whole stretch
};

struct RiseSet {
    Visibility Seen = Visibility::RisesOrSets;
    std::optional<UtcInstant> Rise;     // the first of each in the stretch
    std::optional<UtcInstant> Transit;  // upper culmination: the hour angle passes 0
    std::optional<UtcInstant> Set;
};

// With the target's own horizon. OutsideYears when the stretch is not within
// kFirstYear..kLastYear.
Checked<RiseSet> RiseTransitSet(const Target& target, const Place& place, const Interval& during);

// When the target's airless altitude passes altitudeDeg: twilight is the
// Sun at -6, -12 and -18 degrees.
Checked<RiseSet> AltitudeCrossings(const Target& target, const Place& place, const Interval& during,
                                   double altitudeDeg);

}  // namespace sky
