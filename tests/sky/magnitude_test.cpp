// Planet magnitudes by Mallama and Hilton (2018), against the test data the
// authors published with their program (Ap_Mag_Input_V3.txt, from the
// planetary-magnitudes project the paper points to): the geometry from JPL
// Horizons at 00:00 UT of each date, the magnitude their code computes.
#include <cmath>

#include "sky/ephemeris.h"
#include "sky/magnitude.h"
#include "sky_test.h"

namespace sky::test {
namespace {

struct PublishedMagnitude {
    Body Planet;
    int Year, Month, Day;
    double SunDistanceAu, DistanceAu, PhaseAngleDeg;
    double SubObserverLatDeg, SubSolarLatDeg;  // Horizons' Ob-lat and Sl-lat (planetographic)
    double Magnitude;
    bool FromEarth;  // some rows see the planet from another planet, or a moon
};

const PublishedMagnitude kPublished[] = {
    {Body::Mercury, 2006, 5, 19, 0.310295423552, 1.32182643625754, 1.1677, 0, 0, -2.477, true},
    {Body::Mercury, 2006, 6, 15, 0.413629222334, 0.92644808718613, 90.1662, 0, 0, 0.181, true},
    {Body::Mercury, 2003, 5, 7, 0.448947624811, 0.56004973217883, 178.7284, 0, 0, 7.167, true},
    {Body::Venus, 2006, 10, 28, 0.722722540169, 1.71607489554051, 1.3232, 0, 0, -3.917, true},
    {Body::Venus, 2005, 12, 14, 0.721480714554, 0.37762511206278, 124.1348, 0, 0, -4.916, true},
    {Body::Venus, 2004, 6, 8, 0.726166592736, 0.28889582420642, 179.1845, 0, 0, -3.090, true},
    {Body::Jupiter, 2004, 9, 21, 5.446231815414, 6.44985867459088, 0.2446, 0, 0, -1.667, true},
    {Body::Jupiter, 2010, 9, 21, 4.957681473205, 3.95393078136013, 0.3431, 0, 0, -2.934, true},
    {Body::Jupiter, 2020, 1, 1, 5.227587855371, 5.23501920009381, 147.0989, 0, 0, 0.790, false},
    {Body::Saturn, 2032, 12, 25, 9.014989659493, 8.03160470546889, 0.1055, -31.19, -31.31, -0.552, true},
    {Body::Uranus, 1970, 3, 28, 18.321003215845, 17.3229728525108, 0.0410, -20.28, -20.29, 5.381, true},
    {Body::Uranus, 2008, 3, 8, 20.096361095266, 21.0888470145276, 0.0568, 0.97, 1.02, 6.025, true},
    {Body::Uranus, 1990, 1, 1, 19.38003071775, 11.1884243801383, 161.7728, 55.11, -71.16, 8.318, false},
    {Body::Neptune, 1970, 11, 23, 30.322109867761, 31.3091610098214, 0.0549, 0, 0, 7.997, true},
    {Body::Neptune, 1990, 4, 27, 30.207767693725, 29.8172370857530, 1.7741, 0, 0, 7.827, true},
    {Body::Neptune, 2009, 8, 17, 30.028181709541, 29.0158521665744, 0.0381, 0, 0, 7.701, true},
    {Body::Neptune, 2018, 2, 21, 29.94386311956, 0.00940968942251, 88.4363, 0, 0, -8.296, false},
    {Body::Neptune, 2018, 3, 6, 29.94363797622, 0.01582757185680, 176.9965, 0, 0, -4.203, false},
};

double JulianYearOf(int year, int month, int day) {
    return 2000 + (Utc(year, month, day) - Utc(2000, 1, 1, 12)) / 86400 / 365.25;
}

TEST(PlanetMagnitude, ReproducesThePapersOwnExamples) {
    for (const auto& p : kPublished) {
        const std::optional<double> v =
            PlanetMagnitude(p.Planet, {p.SunDistanceAu, p.DistanceAu, p.PhaseAngleDeg, p.SubObserverLatDeg,
                                       p.SubSolarLatDeg, JulianYearOf(p.Year, p.Month, p.Day)});
        ASSERT_TRUE(v.has_value()) << BodyName(p.Planet) << " " << p.Year;
        EXPECT_NEAR(*v, p.Magnitude, 0.0015) << BodyName(p.Planet) << " " << p.Year;  // printed to 0.001
    }
}

// Mars without the paper's corrections for the face it turns to us and its
// season (tabulated in the authors' code): within 0.1 of their figures.
TEST(PlanetMagnitude, MarsWithoutItsFaceAndSeasonCorrections) {
    const struct {
        double R, Delta, Phase, Magnitude;
    } cases[] = {
        {1.381191244505, 0.37274381097911, 4.8948, -2.862},   // 2003 Aug 28
        {1.664150453905, 2.58995164518460, 11.5877, 1.788},   // 2004 Jul 19
        {1.591952180003, 3.85882552272013, 167.9000, 8.977},  // 2018 Feb 11, from Jupiter
    };
    for (const auto& c : cases) {
        const std::optional<double> v = PlanetMagnitude(Body::Mars, {c.R, c.Delta, c.Phase});
        ASSERT_TRUE(v.has_value());
        EXPECT_NEAR(*v, c.Magnitude, 0.1) << c.Phase;
    }
}

// Where the paper gives no magnitude, none is made up: Saturn with its rings
// beyond 6.5 degrees of phase (their 2032 Jan 1 row, from Uranus), Neptune
// beyond 1.9 degrees before 2000 (its equation 17 holds from 2000), and the
// Sun and Moon, which are not planets.
TEST(PlanetMagnitude, NoneOutsideWhatTheFormulasCover) {
    EXPECT_FALSE(
        PlanetMagnitude(Body::Saturn, {9.026035315474, 10.1321497654765, 169.8958, 34.37, -31.69, 2032}).has_value());
    EXPECT_FALSE(PlanetMagnitude(Body::Neptune, {30.2, 29.8, 2.0, 0, 0, 1999.9}).has_value());
    EXPECT_TRUE(PlanetMagnitude(Body::Neptune, {30.2, 29.8, 2.0, 0, 0, 2000.1}).has_value());
    EXPECT_FALSE(PlanetMagnitude(Body::Sun, {1, 1, 0}).has_value());
    EXPECT_FALSE(PlanetMagnitude(Body::Moon, {1, 0.0026, 90}).has_value());
}

// The same dates worked out from ERFA's series as seen from the Earth:
// distances within eraPlan94's errors (its notes, 1800-2100) and the Earth's
// radius (the rows are geocentric), the phase within a hundredth of a degree
// and the magnitude within 0.1.
TEST(PlanetMagnitude, TheEphemerisGivesThePublishedGeometryAndMagnitude) {
    auto radialErrorKm = [](Body b) {
        switch (b) {
            case Body::Mercury: return 500.0;
            case Body::Venus: return 1100.0;
            case Body::Mars: return 9000.0;
            case Body::Jupiter: return 82000.0;
            case Body::Saturn: return 263000.0;
            case Body::Uranus: return 661000.0;
            default: return 248000.0;
        }
    };
    constexpr double kAuKm = 149597870.7, kEarthRadiusKm = 6378.1;
    for (const auto& p : kPublished) {
        if (!p.FromEarth) continue;
        const Checked<Ephemeris> sky = EphemerisAt({0, 0, 0}, Utc(p.Year, p.Month, p.Day));
        ASSERT_TRUE(sky.Ok());
        const BodyPlace& b = sky.Value.Of(p.Planet);
        const double toleranceAu = (radialErrorKm(p.Planet) + kEarthRadiusKm) / kAuKm;
        EXPECT_NEAR(b.SunDistanceAu, p.SunDistanceAu, toleranceAu) << BodyName(p.Planet) << " " << p.Year;
        EXPECT_NEAR(b.DistanceAu, p.DistanceAu, toleranceAu) << BodyName(p.Planet) << " " << p.Year;
        EXPECT_NEAR(b.PhaseAngleDeg, p.PhaseAngleDeg, 0.01) << BodyName(p.Planet) << " " << p.Year;
        ASSERT_TRUE(b.Magnitude.has_value());
        EXPECT_NEAR(*b.Magnitude, p.Magnitude, 0.1) << BodyName(p.Planet) << " " << p.Year;
    }
}

}  // namespace
}  // namespace sky::test
