#pragma once
// Instants and angles as the published tables give them.
#include <gtest/gtest.h>

#include "sky/frame.h"

namespace sky::test {

// An instant given in UTC; the test fails when it is not one.
inline UtcInstant Utc(int year, int month, int day, int hour = 0, int minute = 0, double second = 0) {
    const Checked<UtcInstant> t = UtcFromCivil({year, month, day, hour, minute, second}, 0);
    EXPECT_TRUE(t.Ok()) << year << "-" << month << "-" << day;
    return t.Value;
}

// Meeus gives his examples in dynamical time (TT): UTC = TT - 32.184 s - (TAI - UTC),
// TAI - UTC as IERS Bulletin C lists it for the date.
inline UtcInstant UtcOfTt(int year, int month, int day, int taiMinusUtc) {
    return Utc(year, month, day) - (32.184 + taiMinusUtc);
}

inline double ArcsecBetween(double ra1Deg, double dec1Deg, double ra2Deg, double dec2Deg) {
    return ToDegrees(eraSeps(ToRadians(ra1Deg), ToRadians(dec1Deg), ToRadians(ra2Deg), ToRadians(dec2Deg))) * 3600;
}
inline double ArcsecBetween(const Equatorial& e, double raDeg, double decDeg) {
    return ArcsecBetween(e.RaHours * 15, e.DecDeg, raDeg, decDeg);
}
inline double ArcsecBetween(const Horizontal& h, double azDeg, double altDeg) {
    return ArcsecBetween(h.AzDeg, h.AltDeg, azDeg, altDeg);
}

inline double Hms(int h, int m, double s) { return (h + m / 60.0 + s / 3600) * 15; }
inline double Dms(int sign, int d, int m, double s) { return sign * (d + m / 60.0 + s / 3600); }

}  // namespace sky::test
