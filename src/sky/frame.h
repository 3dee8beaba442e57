#pragma once
// One place at one instant: what every position there needs, worked out once
// (ERFA's astrometry contexts and the Earth's motion), and the way from a
// direction in the catalogue's frame to altitude and azimuth.
#include <array>

#include <erfa.h>

#include "sky/place.h"
#include "sky/time.h"

namespace sky {

using Vec3 = std::array<double, 3>;

struct Equatorial {
    double RaHours = 0;
    double DecDeg = 0;
};

// Azimuth from north through east, 0..360.
struct Horizontal {
    double AltDeg = 0;
    double AzDeg = 0;
};

// How the observer sees one direction.
struct Sighting {
    Horizontal Observed;      // lifted by the atmosphere's refraction: where the eye sees it
    Horizontal Airless;       // without refraction: rise, set and twilight are defined on it
    double HourAngleDeg = 0;  // local hour angle, -180..180, positive west of the meridian
};

class SkyFrame {
public:
    // OutsideYears for an instant outside kFirstYear..kLastYear.
    static Checked<SkyFrame> At(const Place& place, UtcInstant when);

    const Place& Where() const { return place_; }
    UtcInstant When() const { return when_; }
    const TimeScales& Scales() const { return scales_; }

    // A catalogue position (ICRS axes, the J2000 RA/Dec of the star files).
    Sighting SeeStar(const Equatorial& catalogue) const;
    // A direction in ICRS axes from the place, light time already applied.
    Sighting See(const Vec3& direction) const;
    // The geocentric apparent place (true equator and equinox of date) of a
    // direction in ICRS axes from the Earth's centre.
    Equatorial ApparentOfDate(const Vec3& geocentricDirection) const;

    // The rotation from catalogue directions (ICRS axes) to the place's east,
    // north and up, airless, one row each, and the observer's velocity in
    // units of the speed of light: with the aberration to first order (a
    // direction u goes to u + v - (u.v) u before the rotation) a chart's
    // thousands of positions cost a product each, within a second of arc of
    // SeeStar away from the Sun, whose light bending is left out.
    std::array<Vec3, 3> CatalogueToHorizon() const;
    Vec3 ObserverVelocity() const { return {observed_.v[0], observed_.v[1], observed_.v[2]}; }
    // How much the air lifts a direction at an airless altitude, as SeeStar
    // lifts it.
    double RefractionDeg(double airlessAltDeg) const;
    // The same in radians, for the altitude whose sine and cosine are in the
    // ratio of `up` to `level` (a direction's up and horizontal parts, of any
    // common length): above 15 degrees no trigonometry at all.
    double RefractionRad(double up, double level) const;

    // Barycentric positions (au) and velocities (au/day), ICRS axes.
    Vec3 ObserverPosition() const;
    Vec3 EarthPosition() const;
    Vec3 EarthVelocity() const;
    Vec3 SunPosition() const;
    Vec3 SunVelocity() const;

private:
    Sighting SeeIntermediate(double ri, double di) const;

    Place place_;
    UtcInstant when_;
    TimeScales scales_;
    eraASTROM observed_{};    // topocentric, with the refraction constants
    eraASTROM airless_{};     // the same without refraction
    eraASTROM geocentric_{};  // for the apparent place of date
    double equationOfOrigins_ = 0;
    double pressureHpa_ = 0;
    double lowestLiftRad_ = 0;  // the lift of every direction far below the horizon
    double earthHelio_[2][3] = {};
    double earthBary_[2][3] = {};
};

// Angles and vectors in the units above.
double ToRadians(double degrees);
double ToDegrees(double radians);
Vec3 Minus(const Vec3& a, const Vec3& b);
// Row 0 (position) or 1 (velocity) of one of ERFA's pv-vectors.
Vec3 PvRow(const double (&pv)[2][3], int row);
Vec3 Plus(const Vec3& a, const Vec3& b);
Vec3 Scaled(const Vec3& v, double factor);
double Length(const Vec3& v);
double AngleDeg(const Vec3& a, const Vec3& b);

}  // namespace sky
