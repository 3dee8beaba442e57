#pragma once
// Instants in UTC, the clock time of a place, and the time scales the
// ephemeris needs (TT for the planets, UT1 for the Earth's rotation).
#include <compare>

#include "sky/checked.h"

namespace sky {

// The years the sky is worked out for. ERFA's planetary series is good from
// 1000 to 3000, but leap seconds are known only since 1972 and the Earth's
// rotation cannot be predicted far ahead: 1900..2100 keeps every position
// within what the series and UT1 = UTC allow.
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2100;

// A date and time on a clock, Gregorian calendar.
struct CivilTime {
    int Year = 2000;
    int Month = 1;
    int Day = 1;
    int Hour = 0;
    int Minute = 0;
    double Second = 0;
    bool operator==(const CivilTime&) const = default;
};

// An instant: seconds since 1970-01-01 00:00 UTC, counted as POSIX does
// (each day 86400 seconds, leap seconds not counted).
struct UtcInstant {
    double UnixSeconds = 0;
    auto operator<=>(const UtcInstant&) const = default;
};

inline UtcInstant operator+(UtcInstant t, double seconds) { return {t.UnixSeconds + seconds}; }
inline UtcInstant operator-(UtcInstant t, double seconds) { return {t.UnixSeconds - seconds}; }
inline double operator-(UtcInstant a, UtcInstant b) { return a.UnixSeconds - b.UnixSeconds; }

// The system clock's instant, to the second.
UtcInstant UtcNow();

// A stretch of time, End not included: a local day, for rise and set.
struct Interval {
    UtcInstant Start;
    UtcInstant End;
};

// The instant a clock showing `clock` reads, the clock being utcOffsetSeconds
// ahead of UTC. ImpossibleDate for a date or time that does not exist (or an
// offset beyond 18 hours), OutsideYears outside kFirstYear..kLastYear (UTC).
Checked<UtcInstant> UtcFromCivil(const CivilTime& clock, int utcOffsetSeconds);

// What a clock utcOffsetSeconds ahead of UTC shows at t.
CivilTime CivilFromUtc(UtcInstant t, int utcOffsetSeconds);

// t falls within kFirstYear-01-01 00:00 UTC .. kLastYear-12-31 24:00 UTC.
bool InEphemerisYears(UtcInstant t);

// The instant as ERFA's two-part Julian dates. UT1 is taken as UTC (DUT1 = 0,
// never more than 0.9 s off): the Earth's rotation is then right to 14
// seconds of arc, which no chart shows.
struct TimeScales {
    double Utc1 = 0, Utc2 = 0;  // quasi Julian date, as ERFA takes UTC
    double Tt1 = 0, Tt2 = 0;
    double Ut11 = 0, Ut12 = 0;
};
Checked<TimeScales> ScalesAt(UtcInstant t);

}  // namespace sky
