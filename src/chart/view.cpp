#include "chart/view.h"

#include <cmath>

#include "chart/catalogue.h"
#include "chart/real48.h"

namespace ardow {

int16_t ScaleFieldSize(int16_t fieldSize) { return fieldSize > 0 ? fieldSize : kSmallestFieldSize; }

void ApplyView(ViewState& view, const WindowGeometry& geometry) {
    view.CenterRARad = R48(view.CenterRA * RadPerHour);
    view.CenterDecRad = R48(view.CenterDec * DegToRad);
    view.ChartScale = R48(geometry.ClientW * 53.0L / ScaleFieldSize(view.FieldSize));
}

bool CenterOnConstellation(ViewState& view, const WindowGeometry& geometry) {
    ConstRecord record;
    if (!ReadConstRecord(view.CurrentConst, record)) return false;
    view.CenterRA = record.RA.get();
    view.CenterDec = record.Dec.get();
    view.HomeFieldSize = view.FieldSize;
    view.HomeRA = view.CenterRA;
    view.HomeDec = view.CenterDec;
    ApplyView(view, geometry);
    return true;
}

// Sine and cosine in extended precision. On x86 the FPU's own instruction does
// both at once, several times faster than the library's functions, for the
// arguments of a chart (|x| below 7 radians, where its argument reduction errs
// far below the precision the results are stored with). Anything larger, only
// from a damaged file, goes to the library, which reduces any argument.
static void SinCos(long double x, long double& s, long double& c) {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    if (std::fabs(x) < 64.0L) {
        asm("fsincos" : "=t"(c), "=u"(s) : "0"(x));
        return;
    }
#endif
    s = std::sin(x);
    c = std::cos(x);
}

// 1 + cos of the angular distance from the centre, below which a point is taken
// as the point opposite the centre, where the denominator vanishes. Any such
// point lies some 4 / sqrt(2e-9) = 89 000 units of the projection plane from
// the centre: even at the widest field a 16-bit FieldSize can hold, over a
// hundred window widths away, so nothing that could be on screen is lost.
constexpr long double kMinDenominator = 1e-9L;

Projection::Projection(const ViewState& view, const WindowGeometry& geometry)
    : raRad_(view.CenterRARad),
      sinDec0_(0),
      cosDec0_(0),
      scale_(view.ChartScale),
      midX_(geometry.MidX),
      midY_(geometry.MidY) {
    SinCos(view.CenterDecRad, sinDec0_, cosDec0_);
    sinDec0_ = R48(sinDec0_);
    cosDec0_ = R48(cosDec0_);
}

// Every named quantity is rounded through Real48 as it is stored; the unnamed
// products in between stay in extended precision. The RA difference is not
// reduced to +-pi.
Pixel Projection::Project(long double raHours, long double decDeg) const {
    const long double alpha = R48(raHours * RadPerHour);
    const long double delta = R48(decDeg * DegToRad);
    const long double dAlpha = R48(alpha - raRad_);
    long double sinDec, cosDec, sinDA, cosDA;
    SinCos(delta, sinDec, cosDec);
    SinCos(dAlpha, sinDA, cosDA);
    sinDec = R48(sinDec);
    cosDec = R48(cosDec);
    sinDA = R48(sinDA);
    cosDA = R48(cosDA);
    const long double denominator = (sinDec0_ * sinDec + 1.0L) + (cosDec0_ * cosDec) * cosDA;
    if (!(denominator > kMinDenominator)) return kFarOffScreen;
    const long double k = R48(2.0L / denominator);
    // Trunc16 saturates, so a far point stays far instead of wrapping onto the chart.
    const int16_t x = Trunc16(midX_ - ((k * scale_) * cosDec) * sinDA);
    const int16_t y = Trunc16(midY_ - (k * scale_) * (cosDec0_ * sinDec - (sinDec0_ * cosDec) * cosDA));
    return {x, y};
}

Pixel ProjectPoint(const ViewState& view, const WindowGeometry& geometry, long double raHours, long double decDeg) {
    return Projection(view, geometry).Project(raHours, decDeg);
}

bool OnScreen(const WindowGeometry& geometry, Pixel p) {
    return p.X >= 0 && p.X <= geometry.ClientW && p.Y >= 0 && p.Y <= geometry.ClientH;
}

void BuildZoneTable(ViewState& view, const WindowGeometry& geometry) {
    const Projection projection(view, geometry);
    for (int h = 0; h < 24; ++h) {
        for (int d = -9; d <= 9; ++d) {
            const Pixel p = projection.Project(h, 10 * d);
            view.ZoneVisible[h][d + 9] = OnScreen(geometry, p);
            if (d >= -8 && d <= 8) view.GridPoints[h][d + 8] = p;
        }
    }
}

bool ZoneOffScreen(const ViewState& view, long double raHours, long double decDeg) {
    // Catalogue positions lie in 0 <= RA < 24 and -90 < Dec < 90. A damaged file
    // may hold anything else: RA is wrapped into 0..24 and the declination band
    // clamped to the last one before each pole, so the table is never indexed
    // outside its range.
    if (!(raHours >= 0.0L && raHours < 24.0L)) {
        raHours = std::fmod(raHours, 24.0L);
        if (raHours < 0.0L) raHours += 24.0L;
        if (!(raHours >= 0.0L && raHours < 24.0L)) raHours = 0.0L;  // NaN, or -tiny + 24 rounding to 24
    }
    const long double band = decDeg / 10.0L;
    const int d = band >= 8.0L ? 8 : band > -8.0L ? int(TruncSmall(band)) : -8;  // NaN gives -8
    const int h = int(TruncSmall(raHours));
    if (view.ZoneVisible[h][d + 9]) return false;
    const int d2 = decDeg < 0.0L ? d - 1 : d + 1;
    if (view.ZoneVisible[h][d2 + 9]) return false;
    const int h2 = h + 1 == 24 ? 0 : h + 1;
    if (view.ZoneVisible[h2][d2 + 9]) return false;
    if (view.ZoneVisible[h2][d + 9]) return false;
    return true;
}

}  // namespace ardow
