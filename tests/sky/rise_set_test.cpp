#include "sky/rise_set.h"

#include "sky/daylight.h"
#include "sky/zones.h"
#include "sky_test.h"

namespace sky::test {
namespace {

// Hipparcos (ESA 1997) J2000 places, as SIMBAD gives them.
const Equatorial kDubhe{Hms(11, 3, 43.67) / 15, Dms(1, 61, 45, 3.7)};
const Equatorial kCanopus{Hms(6, 23, 57.11) / 15, Dms(-1, 52, 41, 44.4)};
const Equatorial kSirius{Hms(6, 45, 8.92) / 15, Dms(-1, 16, 42, 58.0)};
const Equatorial kAcrux{Hms(12, 26, 35.90) / 15, Dms(-1, 63, 5, 56.7)};
const Equatorial kPolaris{Hms(2, 31, 49.09) / 15, Dms(1, 89, 15, 50.8)};

const Place kLondon{51.5074, -0.1278, 0};
const Place kSydney{-33.8679, 151.2073, 0};

Interval UtcDay(int year, int month, int day) { return {Utc(year, month, day), Utc(year, month, day) + 86400.0}; }

// A star whose distance from the pole is less than the latitude never sets
// there; one as far from the other pole never rises.
TEST(RiseSet, CircumpolarStarsNeverSetAndTheirOppositesNeverRise) {
    const struct {
        const char* Name;
        Equatorial Star;
        const Place* Where;
        Visibility Seen;
    } cases[] = {
        {"Dubhe from London", kDubhe, &kLondon, Visibility::AlwaysUp},
        {"Polaris from London", kPolaris, &kLondon, Visibility::AlwaysUp},
        {"Canopus from London", kCanopus, &kLondon, Visibility::NeverRises},
        {"Acrux from Sydney", kAcrux, &kSydney, Visibility::AlwaysUp},
        {"Polaris from Sydney", kPolaris, &kSydney, Visibility::NeverRises},
        {"Dubhe from Sydney", kDubhe, &kSydney, Visibility::NeverRises},
    };
    for (const auto& c : cases) {
        const Checked<RiseSet> r = RiseTransitSet(c.Star, *c.Where, UtcDay(2024, 1, 15));
        ASSERT_TRUE(r.Ok());
        EXPECT_EQ(r.Value.Seen, c.Seen) << c.Name;
        EXPECT_FALSE(r.Value.Rise) << c.Name;
        EXPECT_FALSE(r.Value.Set) << c.Name;
        EXPECT_TRUE(r.Value.Transit) << c.Name;  // above or below, it still crosses the meridian
    }
}

TEST(RiseSet, AStarOfMiddleDeclinationRisesTransitsAndSets) {
    const Checked<RiseSet> r = RiseTransitSet(kSirius, kLondon, UtcDay(2024, 1, 15));
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.Value.Seen, Visibility::RisesOrSets);
    ASSERT_TRUE(r.Value.Rise && r.Value.Transit && r.Value.Set);
    // At transit Sirius is due south, 90 - 51.5 - 16.7 = 21.8 degrees up.
    const Checked<SkyFrame> atTransit = SkyFrame::At(kLondon, *r.Value.Transit);
    EXPECT_NEAR(atTransit.Value.SeeStar(kSirius).Airless.AltDeg, 90 - 51.5074 - 16.72, 0.1);
    EXPECT_NEAR(atTransit.Value.SeeStar(kSirius).Airless.AzDeg, 180, 0.01);
}

void ExpectClock(std::optional<UtcInstant> t, const char* zone, int year, int month, int day, int hour, int minute,
                 const char* what) {
    ASSERT_TRUE(t) << what;
    const Checked<UtcInstant> printed = UtcFromZoneTime({year, month, day, hour, minute, 0}, zone);
    ASSERT_TRUE(printed.Ok());
    // Printed to the minute: half a minute of rounding and half of model.
    EXPECT_NEAR(*t - printed.Value, 0, 60) << what;
}

// USNO, "Sun and Moon Data for One Day", Atlanta (W84.4, N33.8 as it
// prints them), Sunday 2009 September 6, Eastern Daylight Time, as quoted in
// the PyEphem documentation (rhodesmill.org/pyephem/rise-set.html).
TEST(RiseSet, SunAndMoonAsTheNavalObservatoryPrintsThem) {
    const char* zone = "America/New_York";
    const Place atlanta{33.8, -84.4, 0};
    const Checked<Interval> day = LocalDay(2009, 9, 6, zone);
    const Checked<Interval> dayBefore = LocalDay(2009, 9, 5, zone);
    ASSERT_TRUE(day.Ok() && dayBefore.Ok());

    const Checked<RiseSet> sun = RiseTransitSet(Body::Sun, atlanta, day.Value);
    ASSERT_TRUE(sun.Ok());
    ExpectClock(sun.Value.Rise, zone, 2009, 9, 6, 7, 15, "sunrise");
    ExpectClock(sun.Value.Transit, zone, 2009, 9, 6, 13, 36, "sun transit");
    ExpectClock(sun.Value.Set, zone, 2009, 9, 6, 19, 56, "sunset");

    const Checked<RiseSet> civil = AltitudeCrossings(Body::Sun, atlanta, day.Value, kCivilTwilightEndDeg);
    ASSERT_TRUE(civil.Ok());
    ExpectClock(civil.Value.Rise, zone, 2009, 9, 6, 6, 50, "begin civil twilight");
    ExpectClock(civil.Value.Set, zone, 2009, 9, 6, 20, 21, "end civil twilight");

    const Checked<RiseSet> moon = RiseTransitSet(Body::Moon, atlanta, day.Value);
    ASSERT_TRUE(moon.Ok());
    ExpectClock(moon.Value.Transit, zone, 2009, 9, 6, 2, 37, "moon transit");
    ExpectClock(moon.Value.Set, zone, 2009, 9, 6, 9, 5, "moonset");
    ExpectClock(moon.Value.Rise, zone, 2009, 9, 6, 20, 44, "moonrise");
    const Checked<RiseSet> moonBefore = RiseTransitSet(Body::Moon, atlanta, dayBefore.Value);
    ASSERT_TRUE(moonBefore.Ok());
    ExpectClock(moonBefore.Value.Rise, zone, 2009, 9, 5, 20, 17, "moonrise on the preceding day");
}

// Tromso (69.65 N, 18.96 E) has polar night from late November to mid
// January and the midnight Sun from late May to late July.
TEST(RiseSet, ThePolarNightAndTheMidnightSun) {
    const Place tromso{69.6492, 18.9553, 0};
    const Checked<RiseSet> winter = RiseTransitSet(Body::Sun, tromso, UtcDay(2023, 12, 21));
    const Checked<RiseSet> summer = RiseTransitSet(Body::Sun, tromso, UtcDay(2024, 6, 21));
    ASSERT_TRUE(winter.Ok() && summer.Ok());
    EXPECT_EQ(winter.Value.Seen, Visibility::NeverRises);
    EXPECT_EQ(summer.Value.Seen, Visibility::AlwaysUp);
    // The winter Sun still leaves the sky in civil twilight at noon.
    const Checked<RiseSet> twilight = AltitudeCrossings(Body::Sun, tromso, UtcDay(2023, 12, 21), kCivilTwilightEndDeg);
    ASSERT_TRUE(twilight.Ok());
    EXPECT_EQ(twilight.Value.Seen, Visibility::RisesOrSets);
    EXPECT_TRUE(twilight.Value.Rise && twilight.Value.Set);
}

TEST(RiseSet, OnlyWithinTheEphemerisYears) {
    EXPECT_EQ(RiseTransitSet(kSirius, kLondon, UtcDay(2100, 12, 31)).Error, SkyError::None);
    EXPECT_EQ(RiseTransitSet(kSirius, kLondon, {Utc(2100, 12, 31, 12), Utc(2100, 12, 31, 12) + 86400.0}).Error,
              SkyError::OutsideYears);
    EXPECT_EQ(RiseTransitSet(Body::Sun, kLondon, {Utc(1900, 1, 1) - 3600.0, Utc(1900, 1, 1, 23)}).Error,
              SkyError::OutsideYears);
}

// The twilights as USNO and the almanacs define them: the Sun's centre at
// -50' (sunrise and sunset), -6, -12 and -18 degrees.
TEST(Daylight, TheSunsHeightNamesTheSky) {
    const struct {
        double Altitude;
        const char* Line;
    } cases[] = {
        {35.4, "Sun 35\u00b0: day"},
        {-0.83, "Sun \u22121\u00b0: day"},
        {-0.84, "Sun \u22121\u00b0: civil twilight"},
        {-6.0, "Sun \u22126\u00b0: civil twilight"},
        {-6.01, "Sun \u22126\u00b0: nautical twilight"},
        {-12.0, "Sun \u221212\u00b0: nautical twilight"},
        {-14.2, "Sun \u221214\u00b0: astronomical twilight"},
        {-18.0, "Sun \u221218\u00b0: astronomical twilight"},
        {-18.01, "Sun \u221218\u00b0: night"},
        {-0.3, "Sun 0\u00b0: day"},
        {-52, "Sun \u221252\u00b0: night"},
    };
    for (const auto& c : cases) EXPECT_EQ(SunLine(c.Altitude), c.Line) << c.Altitude;
}

}  // namespace
}  // namespace sky::test
