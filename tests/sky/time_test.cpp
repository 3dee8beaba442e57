#include "sky/time.h"

#include "sky_test.h"

namespace sky::test {
namespace {

TEST(UtcInstant, CountsSecondsAsPosixTimeDoes) {
    // POSIX time of 2000-01-01 00:00 UTC, and 1900-01-01, the epoch NTP counts
    // from, 2208988800 s before 1970 (RFC 5905).
    EXPECT_DOUBLE_EQ(Utc(2000, 1, 1).UnixSeconds, 946684800);
    EXPECT_DOUBLE_EQ(Utc(1900, 1, 1).UnixSeconds, -2208988800.0);
}

TEST(UtcInstant, AClockAheadOfUtcReadsTheSameInstantEarlier) {
    // 13:42 in Dallas on 2024-04-08 (CDT, UTC-5) is 18:42 UTC.
    const Checked<UtcInstant> dallas = UtcFromCivil({2024, 4, 8, 13, 42, 0}, -5 * 3600);
    ASSERT_TRUE(dallas.Ok());
    EXPECT_EQ(dallas.Value, Utc(2024, 4, 8, 18, 42));
    const Checked<UtcInstant> india = UtcFromCivil({2024, 4, 9, 0, 12, 30}, 5 * 3600 + 1800);
    EXPECT_EQ(india.Value, Utc(2024, 4, 8, 18, 42, 30));
}

TEST(UtcInstant, GoesBackToTheSameClockTime) {
    const struct {
        CivilTime Clock;
        int Offset;
    } cases[] = {
        {{2024, 4, 8, 13, 42, 0}, -5 * 3600},
        {{2024, 2, 29, 23, 59, 59.5}, 0},
        {{1900, 1, 1, 0, 0, 0}, 0},
        {{2100, 12, 31, 23, 59, 0}, 0},
        {{2024, 1, 1, 0, 30, 0}, 9 * 3600},  // the day before in UTC
        {{1999, 12, 31, 23, 0, 0}, -10 * 3600},
    };
    for (const auto& c : cases) {
        const Checked<UtcInstant> t = UtcFromCivil(c.Clock, c.Offset);
        ASSERT_TRUE(t.Ok());
        const CivilTime back = CivilFromUtc(t.Value, c.Offset);
        EXPECT_EQ(back.Year, c.Clock.Year);
        EXPECT_EQ(back.Month, c.Clock.Month);
        EXPECT_EQ(back.Day, c.Clock.Day);
        EXPECT_EQ(back.Hour, c.Clock.Hour);
        EXPECT_EQ(back.Minute, c.Clock.Minute);
        EXPECT_NEAR(back.Second, c.Clock.Second, 1e-6);
    }
}

TEST(TimeScales, TtRunsAheadOfUtcByTheLeapSecondsAndTheFixed32184) {
    // TAI - UTC from IERS Bulletin C (37 s since 2017, 32 s 1999-2005, 10 s
    // at the start of 1972), TT = TAI + 32.184 s. Before UTC existed (1960)
    // ERFA counts no leap seconds.
    const struct {
        UtcInstant When;
        double TtMinusUtc;
    } cases[] = {
        {Utc(2024, 4, 8, 18, 42), 69.184},
        {Utc(2003, 6, 1), 64.184},
        {Utc(1972, 1, 1, 12), 42.184},
        {Utc(2016, 12, 31, 23, 59), 68.184},
        {Utc(2017, 1, 1, 0, 1), 69.184},
        {Utc(1900, 6, 1), 32.184},
    };
    for (const auto& c : cases) {
        const Checked<TimeScales> s = ScalesAt(c.When);
        ASSERT_TRUE(s.Ok());
        // TT as seconds of the POSIX count, which leaves out the leap seconds.
        const double seconds = ((s.Value.Tt1 - 2440587.5) + s.Value.Tt2) * 86400 - c.When.UnixSeconds;
        EXPECT_NEAR(seconds, c.TtMinusUtc, 1e-3) << c.When.UnixSeconds;
    }
}

TEST(TimeScales, OnlyForTheEphemerisYears) {
    EXPECT_TRUE(ScalesAt(Utc(1900, 1, 1)).Ok());
    EXPECT_TRUE(ScalesAt(Utc(2100, 12, 31, 23, 59, 59)).Ok());
    EXPECT_EQ(ScalesAt(Utc(1900, 1, 1) - 1.0).Error, SkyError::OutsideYears);
    EXPECT_EQ(ScalesAt(Utc(2100, 12, 31, 23, 59, 59) + 1.0).Error, SkyError::OutsideYears);
}

}  // namespace
}  // namespace sky::test
