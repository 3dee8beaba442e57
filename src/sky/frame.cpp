#include "sky/frame.h"

#include <algorithm>
#include <cmath>

#include <erfam.h>

namespace sky {
namespace {

// The air the refraction is worked out for: a temperate night at the place's
// height (ERFA's standard atmosphere for the pressure), visual light.
constexpr double kTemperatureC = 10;
constexpr double kRelativeHumidity = 0.5;
constexpr double kWavelengthMicrons = 0.55;

double PressureHpa(double heightM) { return 1013.25 * std::exp(-heightM / (29.3 * (273.15 + kTemperatureC))); }

// ERFA's refraction (eraRefco's A tan z + B tan^3 z, applied by eraAtioq)
// holds high in the sky but fails towards the horizon: 11' at the horizon,
// where the light is bent by 29'. Below 15 degrees the bending is
// Saemundsson's formula (Sky & Telescope 72, 70, 1986; Meeus, Astronomical
// Algorithms, eq. 16.4), scaled to the same air; the two meet within 8" there.
constexpr double kLowestErfaRefractionAltDeg = 15;
// Below this every direction is lifted as much as at it.
constexpr double kLowestRefractedAltDeg = -2;

double LowRefractionDeg(double airlessAltDeg, double pressureHpa) {
    // The formula has a pole at -5.11 degrees; far below the horizon nothing is drawn.
    const double h = std::max(airlessAltDeg, kLowestRefractedAltDeg);
    const double arcmin = 1.02 / std::tan(ToRadians(h + 10.3 / (h + 5.11)));
    return arcmin / 60 * (pressureHpa / 1010) * (283 / (273 + kTemperatureC));
}

// ERFA takes its context by pointer but only reads it.
eraASTROM* Context(const eraASTROM& astrom) { return const_cast<eraASTROM*>(&astrom); }

}  // namespace

double ToRadians(double degrees) { return degrees * ERFA_DD2R; }
double ToDegrees(double radians) { return radians * ERFA_DR2D; }
Vec3 PvRow(const double (&pv)[2][3], int row) { return {pv[row][0], pv[row][1], pv[row][2]}; }
Vec3 Minus(const Vec3& a, const Vec3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Vec3 Plus(const Vec3& a, const Vec3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Vec3 Scaled(const Vec3& v, double factor) { return {v[0] * factor, v[1] * factor, v[2] * factor}; }
double Length(const Vec3& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }
double AngleDeg(const Vec3& a, const Vec3& b) {
    return ToDegrees(eraSepp(const_cast<double*>(a.data()), const_cast<double*>(b.data())));
}

Checked<SkyFrame> SkyFrame::At(const Place& place, UtcInstant when) {
    const Checked<TimeScales> scales = ScalesAt(when);
    if (!scales.Ok()) return Failed<SkyFrame>(scales.Error);
    SkyFrame f;
    f.place_ = place;
    f.when_ = when;
    f.scales_ = scales.Value;
    const TimeScales& s = f.scales_;
    double eo = 0;
    // Polar motion is left out (a few metres on the ground); TDB is taken as
    // TT (under 2 ms apart).
    if (eraApco13(s.Utc1, s.Utc2, 0.0, ToRadians(place.LongitudeDeg), ToRadians(place.LatitudeDeg), place.HeightM,
                  0.0, 0.0, PressureHpa(place.HeightM), kTemperatureC, kRelativeHumidity, kWavelengthMicrons,
                  &f.observed_, &eo) < 0)
        return Failed<SkyFrame>(SkyError::ImpossibleDate);
    f.pressureHpa_ = PressureHpa(place.HeightM);
    f.lowestLiftRad_ = ToRadians(LowRefractionDeg(kLowestRefractedAltDeg, f.pressureHpa_));
    f.airless_ = f.observed_;
    f.airless_.refa = f.airless_.refb = 0;
    eraApci13(s.Tt1, s.Tt2, &f.geocentric_, &f.equationOfOrigins_);
    eraEpv00(s.Tt1, s.Tt2, f.earthHelio_, f.earthBary_);
    return {f};
}

Sighting SkyFrame::SeeIntermediate(double ri, double di) const {
    double az = 0, zd = 0, ha = 0, dec = 0, ra = 0;
    eraAtioq(ri, di, Context(airless_), &az, &zd, &ha, &dec, &ra);
    Sighting s;
    s.Airless = {90 - ToDegrees(zd), ToDegrees(eraAnp(az))};
    s.HourAngleDeg = ToDegrees(eraAnpm(ha));
    if (s.Airless.AltDeg >= kLowestErfaRefractionAltDeg) {
        eraAtioq(ri, di, Context(observed_), &az, &zd, &ha, &dec, &ra);
        s.Observed = {90 - ToDegrees(zd), ToDegrees(eraAnp(az))};
    } else {
        s.Observed = {s.Airless.AltDeg + RefractionDeg(s.Airless.AltDeg), s.Airless.AzDeg};
    }
    return s;
}

Sighting SkyFrame::SeeStar(const Equatorial& catalogue) const {
    double ri = 0, di = 0;
    eraAtciq(ToRadians(catalogue.RaHours * 15), ToRadians(catalogue.DecDeg), 0, 0, 0, 0, Context(observed_), &ri,
             &di);
    return SeeIntermediate(ri, di);
}

Sighting SkyFrame::See(const Vec3& direction) const {
    double ra = 0, dec = 0, ri = 0, di = 0;
    eraC2s(const_cast<double*>(direction.data()), &ra, &dec);
    eraAtciq(ra, dec, 0, 0, 0, 0, Context(observed_), &ri, &di);
    return SeeIntermediate(ri, di);
}

Equatorial SkyFrame::ApparentOfDate(const Vec3& geocentricDirection) const {
    double ra = 0, dec = 0, ri = 0, di = 0;
    eraC2s(const_cast<double*>(geocentricDirection.data()), &ra, &dec);
    eraAtciq(ra, dec, 0, 0, 0, 0, Context(geocentric_), &ri, &di);
    // From the CIO-based right ascension to the equinox-based one.
    return {ToDegrees(eraAnp(ri - equationOfOrigins_)) / 15, ToDegrees(di)};
}

std::array<Vec3, 3> SkyFrame::CatalogueToHorizon() const {
    // Catalogue axes to the intermediate (CIRS) ones, then about the pole by
    // the local Earth rotation angle to the meridian, then tilted by the latitude.
    const double ce = std::cos(observed_.eral), se = std::sin(observed_.eral);
    const double sp = observed_.sphi, cp = observed_.cphi;
    const double(&m)[3][3] = observed_.bpn;
    std::array<Vec3, 3> rows{};
    for (int j = 0; j < 3; ++j) {
        const double toMeridian = ce * m[0][j] + se * m[1][j];  // towards hour angle 0 on the equator
        const double toEast = -se * m[0][j] + ce * m[1][j];
        const double toPole = m[2][j];
        rows[0][j] = toEast;
        rows[1][j] = -sp * toMeridian + cp * toPole;
        rows[2][j] = cp * toMeridian + sp * toPole;
    }
    return rows;
}

double SkyFrame::RefractionDeg(double airlessAltDeg) const {
    return ToDegrees(RefractionRad(std::sin(ToRadians(airlessAltDeg)), std::cos(ToRadians(airlessAltDeg))));
}

double SkyFrame::RefractionRad(double up, double level) const {
    static const double kErfaTangent = std::tan(ToRadians(kLowestErfaRefractionAltDeg));
    static const double kLowestTangent = std::tan(ToRadians(kLowestRefractedAltDeg));
    if (up <= level * kLowestTangent) return lowestLiftRad_;
    if (!(up >= level * kErfaTangent))
        return ToRadians(LowRefractionDeg(ToDegrees(std::atan2(up, level)), pressureHpa_));
    // ERFA's A tan z + B tan^3 z, tan z being level / up.
    const double tz = level / up;
    return (observed_.refa + observed_.refb * tz * tz) * tz;
}

Vec3 SkyFrame::ObserverPosition() const { return {observed_.eb[0], observed_.eb[1], observed_.eb[2]}; }
Vec3 SkyFrame::EarthPosition() const { return PvRow(earthBary_, 0); }
Vec3 SkyFrame::EarthVelocity() const { return PvRow(earthBary_, 1); }
Vec3 SkyFrame::SunPosition() const { return Minus(PvRow(earthBary_, 0), PvRow(earthHelio_, 0)); }
Vec3 SkyFrame::SunVelocity() const { return Minus(PvRow(earthBary_, 1), PvRow(earthHelio_, 1)); }

}  // namespace sky
