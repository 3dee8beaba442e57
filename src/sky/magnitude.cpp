#include "sky/magnitude.h"

#include <algorithm>
#include <cmath>

namespace sky {
namespace {

// A polynomial in x, lowest power first.
template <std::size_t N>
double Poly(const double (&c)[N], double x) {
    double sum = 0;
    for (std::size_t k = N; k-- > 0;) sum = sum * x + c[k];
    return sum;
}

struct Globe {
    double PoleRaDeg, PoleDecDeg;  // north pole, ICRS
    double EquatorKm, PolarKm;
};
constexpr Globe kSaturn = {40.589, 83.537, 60268, 54364};
constexpr Globe kUranus = {257.311, -15.175, 25559, 24973};

double SquaredAxisRatio(const Globe& g) { return (g.PolarKm / g.EquatorKm) * (g.PolarKm / g.EquatorKm); }

double CentricFromGraphic(const Globe& g, double graphicDeg) {
    return ToDegrees(std::atan(std::tan(ToRadians(graphicDeg)) * SquaredAxisRatio(g)));
}

std::optional<double> Mercury(const MagnitudeGeometry& g) {  // equation 2
    const double c[] = {-0.613, 6.3280e-02, -1.6336e-03, 3.3644e-05, -3.4265e-07, 1.6893e-09, -3.0334e-12};
    return Poly(c, g.PhaseAngleDeg);
}

std::optional<double> Venus(const MagnitudeGeometry& g) {  // equations 3 and 4
    const double near[] = {-4.384, -1.044e-03, 3.687e-04, -2.814e-06, 8.938e-09};
    const double far[] = {236.05828, -2.81914, 8.39034e-03};
    return g.PhaseAngleDeg < 163.7 ? Poly(near, g.PhaseAngleDeg) : Poly(far, g.PhaseAngleDeg);
}

std::optional<double> Mars(const MagnitudeGeometry& g) {  // equations 6 and 7
    const double near[] = {-1.601, 2.267e-02, -1.302e-04};
    const double far[] = {-0.367, -0.02573, 3.445e-04};
    return g.PhaseAngleDeg <= 50 ? Poly(near, g.PhaseAngleDeg) : Poly(far, g.PhaseAngleDeg);
}

std::optional<double> Jupiter(const MagnitudeGeometry& g) {  // equations 8 and 9
    const double near[] = {-9.395, -3.7e-04, 6.16e-04};
    const double far[] = {1, -1.507, -0.363, -0.062, 2.809, -1.876};
    return g.PhaseAngleDeg <= 12 ? Poly(near, g.PhaseAngleDeg)
                                 : -9.428 - 2.5 * std::log10(Poly(far, g.PhaseAngleDeg / 180));
}

std::optional<double> Saturn(const MagnitudeGeometry& g) {  // equation 10, globe and rings
    // The rings' opening: the geometric mean of the planetocentric latitudes of the
    // Earth and the Sun, none when they light and show opposite faces.
    const double observer = CentricFromGraphic(kSaturn, g.SubObserverLatitudeDeg);
    const double sun = CentricFromGraphic(kSaturn, g.SubSolarLatitudeDeg);
    const double opening = observer * sun > 0 ? std::sqrt(observer * sun) : 0;
    if (g.PhaseAngleDeg > 6.5 || opening > 27) return std::nullopt;
    const double s = std::sin(ToRadians(opening));
    return -8.914 - 1.825 * s + 0.026 * g.PhaseAngleDeg - 0.378 * s * std::exp(-2.25 * g.PhaseAngleDeg);
}

std::optional<double> Uranus(const MagnitudeGeometry& g) {  // equations 14 and 15
    const double latitude = (std::abs(g.SubObserverLatitudeDeg) + std::abs(g.SubSolarLatitudeDeg)) / 2;
    const double phase[] = {0, 6.587e-03, 1.045e-04};
    return -7.110 - 8.4e-04 * latitude + (g.PhaseAngleDeg > 3.1 ? Poly(phase, g.PhaseAngleDeg) : 0);
}

std::optional<double> Neptune(const MagnitudeGeometry& g) {  // equations 16 and 17
    const double unit = std::clamp(-6.89 - 0.0054 * (g.Year - 1980), -7.00, -6.89);
    if (g.PhaseAngleDeg <= 1.9) return unit;
    if (g.Year < 2000) return std::nullopt;
    const double phase[] = {0, 7.944e-03, 9.617e-05};
    return unit + Poly(phase, g.PhaseAngleDeg);
}

}  // namespace

std::optional<double> PlanetMagnitude(Body planet, const MagnitudeGeometry& g) {
    std::optional<double> unitDistance;
    switch (planet) {
        case Body::Mercury: unitDistance = Mercury(g); break;
        case Body::Venus: unitDistance = Venus(g); break;
        case Body::Mars: unitDistance = Mars(g); break;
        case Body::Jupiter: unitDistance = Jupiter(g); break;
        case Body::Saturn: unitDistance = Saturn(g); break;
        case Body::Uranus: unitDistance = Uranus(g); break;
        case Body::Neptune: unitDistance = Neptune(g); break;
        case Body::Sun:
        case Body::Moon: break;
    }
    if (!unitDistance) return std::nullopt;
    return *unitDistance + 5 * std::log10(g.SunDistanceAu * g.DistanceAu);
}

double SubLatitudeDeg(Body planet, const Vec3& fromPlanet) {
    const Globe* globe = planet == Body::Saturn ? &kSaturn : planet == Body::Uranus ? &kUranus : nullptr;
    if (!globe) return 0;
    Vec3 pole{};
    eraS2c(ToRadians(globe->PoleRaDeg), ToRadians(globe->PoleDecDeg), pole.data());
    const double centric = 90 - AngleDeg(pole, fromPlanet);
    return ToDegrees(std::atan(std::tan(ToRadians(centric)) / SquaredAxisRatio(*globe)));
}

}  // namespace sky
