#include "sky/moon_phase.h"

#include <cmath>

#include "sky/ephemeris.h"
#include "sky_test.h"

namespace sky::test {
namespace {

// Published instants of the principal phases. eraMoon98 is good to 18" (its
// notes), which the Moon gains on the Sun in 2.2 minutes; the tables print
// the minute: 3 minutes apart at most.
TEST(MoonPhase, PrincipalPhasesFallWhenTheAlmanacsPutThem) {
    const struct {
        const char* Source;
        LunarPhase Phase;
        UtcInstant Published;
    } cases[] = {
        // in-the-sky.org, phases of the Moon in 2024 from DE430 (times in EST, UTC-5)
        {"in-the-sky.org", LunarPhase::LastQuarter, Utc(2024, 1, 4, 3, 31)},
        {"in-the-sky.org", LunarPhase::New, Utc(2024, 1, 11, 11, 58)},
        {"in-the-sky.org", LunarPhase::FirstQuarter, Utc(2024, 1, 18, 3, 53)},
        {"in-the-sky.org", LunarPhase::Full, Utc(2024, 1, 25, 17, 53)},
        // USNO, phases of the Moon 2024: the new Moon of the total eclipse
        {"USNO", LunarPhase::New, Utc(2024, 4, 8, 18, 21)},
        // Meeus, Astronomical Algorithms, example 49.a: 1977 Feb 18, 3h37m40s TD
        {"Meeus 49.a", LunarPhase::New, Utc(1977, 2, 18, 3, 37, 40) - (32.184 + 16)},
    };
    for (const auto& c : cases) {
        const Checked<UtcInstant> found = MoonPhaseTime(c.Published + 5 * 86400.0, c.Phase);
        ASSERT_TRUE(found.Ok()) << c.Source;
        EXPECT_NEAR(found.Value - c.Published, 0, 180) << c.Source << " " << LunarPhaseName(c.Phase);

        const Checked<Ephemeris> sky = EphemerisAt({}, c.Published);
        ASSERT_TRUE(sky.Ok());
        EXPECT_EQ(sky.Value.Moon.Phase, c.Phase) << c.Source;
    }
}

// Meeus, example 48.a: on 1992 April 12.0 TD the Moon is 0.6786 lit, between
// first quarter (April 10) and full (April 17).
TEST(MoonPhase, LitFractionAsMeeusWorksIt) {
    const Checked<Ephemeris> sky = EphemerisAt({}, UtcOfTt(1992, 4, 12, 26));
    ASSERT_TRUE(sky.Ok());
    EXPECT_NEAR(sky.Value.Moon.LitFraction, 0.6786, 0.0002);
    EXPECT_TRUE(sky.Value.Moon.Waxing);
    EXPECT_EQ(MoonLabel(sky.Value.Moon), "Moon, waxing gibbous, 68 % lit");
}

// The names by elongation: the four principal phases for half a day either
// side of their instant, the phases between them the rest of the month.
TEST(MoonPhase, EachElongationHasItsName) {
    const struct {
        double Elongation;
        const char* Name;
    } cases[] = {
        {0.5, "new"},
        {359.5, "new"},
        {kPrincipalPhaseHalfWidthDeg - 0.05, "new"},
        {kPrincipalPhaseHalfWidthDeg + 0.05, "waxing crescent"},
        {45, "waxing crescent"},
        {90 - kPrincipalPhaseHalfWidthDeg + 0.05, "first quarter"},
        {93, "first quarter"},
        {120, "waxing gibbous"},
        {180, "full"},
        {184, "full"},
        {200, "waning gibbous"},
        {270, "last quarter"},
        {300, "waning crescent"},
        {360 - kPrincipalPhaseHalfWidthDeg - 0.05, "waning crescent"},
    };
    for (const auto& c : cases) {
        // The Sun at RA 0 on the equator, the Moon on the ecliptic c.Elongation east of it.
        const double epsilon = ToRadians(23.44), lambda = ToRadians(c.Elongation);
        const double ra = std::atan2(std::sin(lambda) * std::cos(epsilon), std::cos(lambda));
        const double dec = std::asin(std::sin(lambda) * std::sin(epsilon));
        BodyPlace sun, moon;
        sun.GeocentricDistanceAu = 1;
        moon.GeocentricDistanceAu = 0.00257;
        moon.Apparent = {ToDegrees(eraAnp(ra)) / 15, ToDegrees(dec)};
        const Checked<SkyFrame> frame = SkyFrame::At({}, Utc(2000, 1, 1, 12));  // obliquity 23.44 degrees
        ASSERT_TRUE(frame.Ok());
        const MoonPhase phase = MoonPhaseOf(frame.Value, sun, moon);
        EXPECT_NEAR(phase.ElongationDeg, c.Elongation, 0.01);
        EXPECT_STREQ(LunarPhaseName(phase.Phase), c.Name) << c.Elongation;
        EXPECT_EQ(phase.Waxing, c.Elongation < 180) << c.Elongation;
    }
}

TEST(MoonPhase, TheLabelGivesTheNameAndTheLitPercentage) {
    MoonPhase p;
    p.Phase = LunarPhase::WaxingGibbous;
    p.LitFraction = 0.8804;
    EXPECT_EQ(MoonLabel(p), "Moon, waxing gibbous, 88 % lit");
    p.Phase = LunarPhase::Full;
    p.LitFraction = 0.9996;
    EXPECT_EQ(MoonLabel(p), "Moon, full, 100 % lit");
    p.Phase = LunarPhase::New;
    p.LitFraction = 0.0004;
    EXPECT_EQ(MoonLabel(p), "Moon, new, 0 % lit");
}

}  // namespace
}  // namespace sky::test
