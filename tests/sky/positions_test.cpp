// Where the Sun, the Moon and the planets are, against published ephemerides.
#include <algorithm>
#include <cmath>

#include "sky/ephemeris.h"
#include "sky_test.h"

namespace sky::test {
namespace {

constexpr double kAuKm = 149597870.7;

// Apparent geocentric places (true equator and equinox of date) worked in
// Meeus, Astronomical Algorithms (2nd ed., 1998), whose final figures are
// from the complete VSOP87 (examples 25.b, 33.a) and his lunar series
// (47.a), in dynamical time. ERFA's Earth (eraEpv00) and Moon (eraMoon98,
// Meeus' own series) agree to an arcsecond, its Venus (eraPlan94) to the 7"
// its notes give; the distances are the true ones at the instant, Venus'
// within eraPlan94's 1100 km. (The Sun's R = 0.99760775 of 25.b is 118 km
// short of eraEpv00's, beyond both series' errors; it is left out.)
TEST(ApparentPlace, AgreesWithMeeusWorkedExamples) {
    const struct {
        const char* Example;
        Body Which;
        UtcInstant When;
        double RaDeg, DecDeg, ToleranceArcsec;
        double DistanceKm, DistanceToleranceKm;  // 0: not given
    } cases[] = {
        {"25.b, 1992 Oct 13.0 TD", Body::Sun, UtcOfTt(1992, 10, 13, 27), 198.378178, -7.783871, 2, 0, 0},
        {"47.a, 1992 Apr 12.0 TD", Body::Moon, UtcOfTt(1992, 4, 12, 26), 134.688470, 13.768368, 2, 368409.7, 1},
        {"33.a, 1992 Dec 20.0 TD", Body::Venus, UtcOfTt(1992, 12, 20, 27), Hms(21, 4, 41.454),
         Dms(-1, 18, 53, 16.84), 15, 0.91084596 * kAuKm, 1100},
    };
    for (const auto& c : cases) {
        const Checked<Ephemeris> sky = EphemerisAt({51.48, 0, 0}, c.When);
        ASSERT_TRUE(sky.Ok());
        const BodyPlace& p = sky.Value.Of(c.Which);
        EXPECT_LT(ArcsecBetween(p.Apparent, c.RaDeg, c.DecDeg), c.ToleranceArcsec) << c.Example;
        if (c.DistanceKm > 0) {
            EXPECT_NEAR(p.GeocentricDistanceAu * kAuKm, c.DistanceKm, c.DistanceToleranceKm) << c.Example;
        }
    }
}

// JPL Horizons (DE431), as fetched on 2019-04-12 and published with the
// Astronomy Engine project's test data (generate/horizons/*.txt): the
// astrometric place (ICRF, light time applied) seen from the site and the
// apparent azimuth and elevation, airless or with Horizons' refraction.
// Tolerances are what the series promise seen from the Earth: 1' for
// Mercury to Mars, Neptune, the Sun and the Moon (eraPlan94 7-26" and 11" in
// heliocentric longitude, eraMoon98 18"), 2.5' for Jupiter, Saturn and
// Uranus (78-87" in heliocentric longitude, 1800-2100, eraPlan94's notes),
// UT1 taken as UTC adding up to 14" in azimuth and elevation.
TEST(TopocentricPlace, AgreesWithJplHorizons) {
    const Place site{29, -81, 10};     // Horizons' site: 279 E, 29 N, 0.010 km
    const Place null{0, 0, 0};         // airless_Sun_equinox.txt
    constexpr double inner = 60, giants = 150;
    const struct {
        Body Which;
        UtcInstant When;
        const Place* From;
        bool Airless;
        double RaDeg, DecDeg, AzDeg, ElDeg, ToleranceArcsec;
    } cases[] = {
        {Body::Sun, Utc(2019, 3, 19, 10, 0), &null, true, 358.39774, -0.69511, 91.1182, 58.0220, inner},
        {Body::Sun, Utc(2015, 6, 27), &site, false, 95.28314, 23.34733, 294.3138, 4.5639, inner},
        {Body::Moon, Utc(2012, 1, 4), &site, true, 39.45078, 18.01228, 120.3074, 70.5435, inner},
        {Body::Moon, Utc(2013, 1, 28), &site, true, 139.08159, 10.42616, 79.5590, 2.5549, inner},
        {Body::Moon, Utc(1900, 1, 11), &site, true, 53.62509, 21.32064, 105.6825, 67.6014, inner},
        {Body::Mercury, Utc(2007, 5, 30), &site, false, 91.16794, 25.48836, 286.7384, 24.5525, inner},
        {Body::Mercury, Utc(2011, 7, 8), &site, false, 131.66857, 19.17468, 279.4989, 23.8434, inner},
        {Body::Mercury, Utc(2010, 8, 22), &site, false, 168.10997, 0.56688, 266.0336, 8.2631, inner},
        {Body::Venus, Utc(1980, 5, 21), &site, false, 92.88656, 26.92665, 284.8706, 33.1486, inner},
        {Body::Venus, Utc(1983, 6, 5), &site, false, 121.64799, 22.80202, 274.4459, 44.5544, inner},
        {Body::Mars, Utc(1995, 7, 22), &site, false, 180.55374, 0.21738, 238.2263, 43.9094, inner},
        {Body::Mars, Utc(1997, 6, 1), &site, false, 173.90099, 3.60917, 167.6823, 64.1268, inner},
        {Body::Jupiter, Utc(1900, 7, 30), &site, true, 240.46397, -19.97679, 164.1955, 39.7468, giants},
        {Body::Jupiter, Utc(1903, 11, 22), &site, true, 346.73313, -7.16240, 169.0130, 52.7579, giants},
        {Body::Saturn, Utc(2001, 3, 22), &site, false, 54.95085, 17.64856, 263.9755, 48.6517, giants},
        {Body::Saturn, Utc(2005, 3, 1), &site, false, 112.42963, 21.92813, 94.7361, 58.0868, giants},
        {Body::Uranus, Utc(2016, 1, 13), &site, false, 15.42051, 5.89647, 215.0444, 62.8299, giants},
        {Body::Uranus, Utc(2017, 11, 13), &site, false, 23.68712, 9.24100, 100.7294, 37.0727, giants},
        {Body::Neptune, Utc(1997, 10, 13), &site, false, 299.19135, -20.33306, 181.7745, 40.6631, inner},
        {Body::Neptune, Utc(2000, 11, 6), &site, false, 306.18714, -19.09599, 202.3913, 38.7776, inner},
    };
    for (const auto& c : cases) {
        const Checked<SkyFrame> frame = SkyFrame::At(*c.From, c.When);
        ASSERT_TRUE(frame.Ok());
        const BodyPlace p = Locate(frame.Value, c.Which);
        const Horizontal& seen = c.Airless ? p.Seen.Airless : p.Seen.Observed;
        const CivilTime date = CivilFromUtc(c.When, 0);
        EXPECT_LT(ArcsecBetween(p.Astrometric, c.RaDeg, c.DecDeg), c.ToleranceArcsec)
            << BodyName(c.Which) << " " << date.Year << "-" << date.Month << "-" << date.Day;
        EXPECT_LT(ArcsecBetween(seen, c.AzDeg, c.ElDeg), c.ToleranceArcsec)
            << BodyName(c.Which) << " " << date.Year << "-" << date.Month << "-" << date.Day;
    }
}

// The total eclipse of 2024 April 8: NASA's predictions (F. Espenak) put
// Dallas in the path of totality from about 18:40 to 18:44 UT. At 18:42 the
// Moon's disk, as seen from there, covers the Sun's.
TEST(TopocentricPlace, TheMoonCoversTheSunAtDallasDuringTheEclipse) {
    const Checked<Ephemeris> sky = EphemerisAt({32.78, -96.80, 0}, Utc(2024, 4, 8, 18, 42));
    ASSERT_TRUE(sky.Ok());
    const BodyPlace& sun = sky.Value.Of(Body::Sun);
    const BodyPlace& moon = sky.Value.Of(Body::Moon);
    const double apartDeg = ArcsecBetween(sun.Seen.Observed, moon.Seen.Observed.AzDeg, moon.Seen.Observed.AltDeg) / 3600;
    EXPECT_LT(apartDeg, 0.1);
    EXPECT_LT(apartDeg + sun.SemiDiameterDeg, moon.SemiDiameterDeg);
    // From the Earth's centre the Moon stands the parallax of its height
    // (61' x cos 64.6 degrees) away: the eclipse is seen from Dallas only.
    EXPECT_GT(ArcsecBetween(sun.Apparent, moon.Apparent.RaHours * 15, moon.Apparent.DecDeg) / 3600, 0.4);
}

// Polaris (Hipparcos, ESA 1997: RA 2h31m49.09s, Dec +89 15' 50.8") circles
// the pole at 0.74 degrees or less: its height is the latitude within that,
// and it swings through nearly twice that in a day.
TEST(StarPlace, PolarisStandsAtTheHeightOfTheLatitude) {
    const Equatorial polaris{Hms(2, 31, 49.09) / 15, Dms(1, 89, 15, 50.8)};
    for (double latitude : {38.72, 69.65, 5.0, -20.0}) {
        double lowest = 90, highest = -90;
        for (int hour = 0; hour < 24; ++hour) {
            const Checked<SkyFrame> frame = SkyFrame::At({latitude, -9.13, 0}, Utc(2024, 10, 1, hour));
            ASSERT_TRUE(frame.Ok());
            const double altitude = frame.Value.SeeStar(polaris).Airless.AltDeg;
            EXPECT_NEAR(altitude, latitude, 0.74) << latitude << " at " << hour << "h";
            lowest = std::min(lowest, altitude);
            highest = std::max(highest, altitude);
        }
        EXPECT_GT(highest - lowest, 1.2) << latitude;
    }
}

}  // namespace
}  // namespace sky::test
