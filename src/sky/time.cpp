#include "sky/time.h"

#include <cmath>
#include <cstdlib>
#include <ctime>

#include <erfa.h>
#include <erfam.h>

namespace sky {
namespace {

constexpr double kUnixEpochMjd = 40587;  // 1970-01-01
constexpr double kSecondsPerDay = 86400;
constexpr int kLargestUtcOffset = 18 * 3600;

// Seconds since the Unix epoch at 00:00 UTC of a date ERFA accepts.
double MidnightSeconds(int year, int month, int day) {
    double djm0 = 0, mjd = 0;
    eraCal2jd(year, month, day, &djm0, &mjd);
    return (mjd - kUnixEpochMjd) * kSecondsPerDay;
}

}  // namespace

bool InEphemerisYears(UtcInstant t) {
    static const double first = MidnightSeconds(kFirstYear, 1, 1);
    static const double end = MidnightSeconds(kLastYear + 1, 1, 1);
    return t.UnixSeconds >= first && t.UnixSeconds < end;
}

Checked<UtcInstant> UtcFromCivil(const CivilTime& c, int utcOffsetSeconds) {
    double djm0 = 0, mjd = 0;
    const bool timeExists = c.Hour >= 0 && c.Hour <= 23 && c.Minute >= 0 && c.Minute <= 59 &&
                            c.Second >= 0 && c.Second < 60;  // false for NaN too
    if (eraCal2jd(c.Year, c.Month, c.Day, &djm0, &mjd) != 0 || !timeExists ||
        std::abs(utcOffsetSeconds) > kLargestUtcOffset)
        return Failed<UtcInstant>(SkyError::ImpossibleDate);
    const UtcInstant t{(mjd - kUnixEpochMjd) * kSecondsPerDay + c.Hour * 3600.0 + c.Minute * 60.0 + c.Second -
                       utcOffsetSeconds};
    if (!InEphemerisYears(t)) return Failed<UtcInstant>(SkyError::OutsideYears);
    return {t};
}

CivilTime CivilFromUtc(UtcInstant t, int utcOffsetSeconds) {
    const double local = t.UnixSeconds + utcOffsetSeconds;
    const double days = std::floor(local / kSecondsPerDay);
    double secondOfDay = local - days * kSecondsPerDay;
    CivilTime c;
    double dayFraction = 0;
    eraJd2cal(ERFA_DJM0, kUnixEpochMjd + days, &c.Year, &c.Month, &c.Day, &dayFraction);
    c.Hour = int(secondOfDay / 3600);
    secondOfDay -= c.Hour * 3600.0;
    c.Minute = int(secondOfDay / 60);
    c.Second = secondOfDay - c.Minute * 60.0;
    return c;
}

Checked<TimeScales> ScalesAt(UtcInstant t) {
    if (!InEphemerisYears(t)) return Failed<TimeScales>(SkyError::OutsideYears);
    const CivilTime c = CivilFromUtc(t, 0);
    TimeScales s;
    double tai1 = 0, tai2 = 0;
    // ERFA warns (+1) of years before UTC existed (1960) or beyond its leap
    // second table; those years still get its best value, which is wanted.
    if (eraDtf2d("UTC", c.Year, c.Month, c.Day, c.Hour, c.Minute, c.Second, &s.Utc1, &s.Utc2) < 0 ||
        eraUtctai(s.Utc1, s.Utc2, &tai1, &tai2) < 0 || eraUtcut1(s.Utc1, s.Utc2, 0.0, &s.Ut11, &s.Ut12) < 0)
        return Failed<TimeScales>(SkyError::ImpossibleDate);
    eraTaitt(tai1, tai2, &s.Tt1, &s.Tt2);
    return {s};
}

UtcInstant UtcNow() { return {double(std::time(nullptr))}; }

}  // namespace sky
