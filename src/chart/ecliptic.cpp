// The ecliptic, the Sun's apparent yearly path among the stars: the great
// circle inclined to the equator by the mean obliquity of J2000.0, the epoch
// of the catalogues. It is drawn dashed, a degree of ecliptic longitude on and
// the next one off, so that it is not taken for a boundary or a figure line.
#include <cmath>
#include <numbers>

#include "chart/renderer.h"

namespace ardow {

namespace {

// IAU 2006: 84381.406 seconds of arc.
constexpr long double kObliquityDeg = 84381.406L / 3600;

struct EclipticPoint {
    long double raHours, decDeg;
};

// The point of the ecliptic at longitude `lonDeg` (latitude zero).
EclipticPoint AtLongitude(int lonDeg) {
    constexpr long double kRad = std::numbers::pi_v<long double> / 180;
    const long double l = lonDeg * kRad, e = kObliquityDeg * kRad;
    long double ra = std::atan2(std::sin(l) * std::cos(e), std::cos(l)) / kRad / 15;
    if (ra < 0) ra += 24;
    return {ra, std::asin(std::sin(e) * std::sin(l)) / kRad};
}

}  // namespace

void ChartLayers::DrawEcliptic(ui::Color color) {
    canvas_.SetPenColor(color);
    canvas_.SetPenStyle(ui::PenStyle::Solid);
    for (int lon = 0; lon < 360; lon += 2) {
        const EclipticPoint a = AtLongitude(lon), b = AtLongitude(lon + 1);
        if (OffScreen(a.raHours, a.decDeg) && OffScreen(b.raHours, b.decDeg)) continue;
        const Pixel p = Project(a.raHours, a.decDeg), q = Project(b.raHours, b.decDeg);
        DrawSegment(p.X, p.Y, q.X, q.Y);
    }
}

}  // namespace ardow
