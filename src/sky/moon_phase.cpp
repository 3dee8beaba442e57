#include "sky/moon_phase.h"

#include <array>
#include <cmath>

namespace sky {
namespace {

constexpr std::array<const char*, 8> kPhaseNames = {"new",  "waxing crescent", "first quarter", "waxing gibbous",
                                                    "full", "waning gibbous",  "last quarter",  "waning crescent"};

// Ecliptic longitude of date of an apparent place of date.
double EclipticLongitudeDeg(const Equatorial& apparent, double obliquity) {
    const double ra = ToRadians(apparent.RaHours * 15), dec = ToRadians(apparent.DecDeg);
    const double lambda = std::atan2(std::sin(ra) * std::cos(obliquity) + std::tan(dec) * std::sin(obliquity),
                                     std::cos(ra));
    return ToDegrees(eraAnp(lambda));
}

double TrueObliquity(const TimeScales& s) {
    double dpsi = 0, deps = 0;
    eraNut06a(s.Tt1, s.Tt2, &dpsi, &deps);
    return eraObl06(s.Tt1, s.Tt2) + deps;
}

// The angle between two apparent places (both of the same date).
double SeparationDeg(const Equatorial& a, const Equatorial& b) {
    return ToDegrees(eraSeps(ToRadians(a.RaHours * 15), ToRadians(a.DecDeg), ToRadians(b.RaHours * 15),
                             ToRadians(b.DecDeg)));
}

LunarPhase PhaseAt(double elongationDeg) {
    const int nearestQuarter = int(std::lround(elongationDeg / 90)) % 4;
    if (std::abs(elongationDeg - nearestQuarter * 90.0) <= kPrincipalPhaseHalfWidthDeg ||
        std::abs(elongationDeg - 360) <= kPrincipalPhaseHalfWidthDeg)
        return LunarPhase(2 * nearestQuarter);
    return LunarPhase(2 * int(elongationDeg / 90) + 1);
}

}  // namespace

MoonPhase MoonPhaseOf(const SkyFrame& frame, const BodyPlace& sun, const BodyPlace& moon) {
    MoonPhase p;
    const double obliquity = TrueObliquity(frame.Scales());
    p.ElongationDeg = std::fmod(EclipticLongitudeDeg(moon.Apparent, obliquity) -
                                    EclipticLongitudeDeg(sun.Apparent, obliquity) + 360,
                                360);
    p.Waxing = p.ElongationDeg < 180;
    p.Phase = PhaseAt(p.ElongationDeg);
    // The Sun - Moon - Earth angle from the elongation on the sky and the two
    // distances (Meeus, Astronomical Algorithms, eq. 48.3).
    const double psi = ToRadians(SeparationDeg(sun.Apparent, moon.Apparent));
    const double phaseAngle = std::atan2(sun.GeocentricDistanceAu * std::sin(psi),
                                         moon.GeocentricDistanceAu - sun.GeocentricDistanceAu * std::cos(psi));
    p.LitFraction = (1 + std::cos(phaseAngle)) / 2;
    return p;
}

const char* LunarPhaseName(LunarPhase phase) { return kPhaseNames[std::size_t(phase)]; }

std::string MoonLabel(const MoonPhase& phase) {
    return std::string("Moon, ") + LunarPhaseName(phase.Phase) + ", " +
           std::to_string(std::lround(phase.LitFraction * 100)) + " % lit";
}

Checked<UtcInstant> MoonPhaseTime(UtcInstant around, LunarPhase phase) {
    // The elongation is the same from anywhere on the Earth: any place will do.
    const Place anywhere;
    const double target = int(phase) * 45.0;
    UtcInstant t = around;
    for (int round = 0; round < 12; ++round) {
        const Checked<SkyFrame> frame = SkyFrame::At(anywhere, t);
        if (!frame.Ok()) return Failed<UtcInstant>(frame.Error);
        const MoonPhase now =
            MoonPhaseOf(frame.Value, Locate(frame.Value, Body::Sun), Locate(frame.Value, Body::Moon));
        const double behind = std::remainder(target - now.ElongationDeg, 360);
        const double step = behind / kMeanElongationPerDayDeg * 86400;
        t = t + step;
        if (std::abs(step) < 1) return {t};
    }
    return {t};
}

}  // namespace sky
