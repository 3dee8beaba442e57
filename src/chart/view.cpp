#include "chart/view.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "chart/catalogue.h"
#include "formats/real48.h"

namespace ardow {

int16_t ScaleFieldSize(int16_t fieldSize) { return fieldSize > 0 ? fieldSize : kSmallestFieldSize; }

void CentreProjectionOn(ViewState& view, const WindowGeometry& geometry, long double raHours, long double decDeg) {
    view.CenterRARad = R48(raHours * RadPerHour);
    view.CenterDecRad = R48(decDeg * DegToRad);
    view.ChartScale = R48(geometry.ClientW * 53.0L / ScaleFieldSize(view.FieldSize));
}

void ApplyView(ViewState& view, const WindowGeometry& geometry) {
    CentreProjectionOn(view, geometry, view.CenterRA, view.CenterDec);
}

void CenterAndMakeHome(ViewState& view, const WindowGeometry& geometry, long double raHours, long double decDeg) {
    view.CenterRA = raHours;
    view.CenterDec = decDeg;
    view.HomeFieldSize = view.FieldSize;
    view.HomeRA = raHours;
    view.HomeDec = decDeg;
    ApplyView(view, geometry);
}

bool CenterOnConstellation(ViewState& view, const WindowGeometry& geometry) {
    ConstRecord record;
    if (!ReadConstRecord(view.CurrentConst, record)) return false;
    CenterAndMakeHome(view, geometry, record.RA.get(), record.Dec.get());
    return true;
}

// The projection needs sine and cosine rounded to Real48, as from the library's
// extended-precision functions, which cost ten times its double-precision ones.
// (The FPU's own instruction is as fast, but it reduces its argument with a
// 66-bit pi: near multiples of pi/2 some of its results round to another Real48.)
// A double-precision result carries 13 bits below the stored 40 and errs by at
// most one unit in its last bit, so unless it lies within 4 such units of a
// halfway point between two Real48 values (about one result in a thousand) it
// rounds as the extended one does, and is rounded here on its bits. Those few,
// and an argument that is no double (none is: every caller passes a Real48),
// take the extended route.
// `d` rounded to the stored format's 40 bits, when it lies more than `margin`
// units of its last bit from a halfway point between two stored values (and
// in the range where the stored format rounds as double does); false otherwise.
static bool RoundTo40Bits(double d, int64_t margin, double& rounded) {
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    const uint64_t magnitude = bits & ~(uint64_t(1) << 63);
    if (magnitude == 0) {
        rounded = 0.0;  // stored without a sign, as Real48 holds zero
        return true;
    }
    // Below 2^-120 the stored format's own lower limit is near; NaN has no rounding.
    if (magnitude < 0x3870000000000000u || magnitude >= 0x7FF0000000000000u) return false;
    const int64_t fromHalfway = int64_t(bits & 0x1FFF) - 0x1000;
    if (fromHalfway >= -margin && fromHalfway <= margin) return false;
    bits = (bits + 0x1000) & ~uint64_t(0x1FFF);  // to the nearest 40-bit value; a carry raises the exponent
    std::memcpy(&rounded, &bits, sizeof rounded);
    return true;
}

// sin x and cos x of a double x, stored: false for the few near a halfway point.
static bool StoredSinCosDouble(double x, double& s, double& c) {
    return RoundTo40Bits(std::sin(x), 4, s) && RoundTo40Bits(std::cos(x), 4, c);
}

void StoredSinCos(long double x, long double& s, long double& c) {
    const double xd = double(x);
    double sd, cd;
    if (xd == x && StoredSinCosDouble(xd, sd, cd)) {
        s = sd;
        c = cd;
        return;
    }
    s = R48(std::sin(x));
    c = R48(std::cos(x));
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
    StoredSinCos(view.CenterDecRad, sinDec0_, cosDec0_);
    raRadd_ = double(raRad_);
    sinDec0d_ = double(sinDec0_);
    cosDec0d_ = double(cosDec0_);
    scaled_ = double(scale_);
    // Stored values are doubles exactly; the largest scale a window and a field
    // of at least 15 degrees give keeps the double route's error bound.
    doubleRoute_ = raRadd_ == raRad_ && sinDec0d_ == sinDec0_ && cosDec0d_ == cosDec0_ && scaled_ == scale_ &&
                   scaled_ > 0 && scaled_ < 131072.0;
}

// Every named quantity is rounded through Real48 as it is stored; the unnamed
// products in between stay in extended precision. The RA difference is not
// reduced to +-pi.
long double Projection::RADifference(long double raHours) const {
    const long double alpha = R48(raHours * RadPerHour);
    return R48(alpha - raRad_);
}

// The whole projection in double precision, from a position whose values are
// doubles (every stored one is). The two conversions to radians err by under
// 2 units of the last bit (the constants rounded to double, then the
// product), the RA difference of two stored values by half a unit: more than
// 8 units from a halfway point they round to the stored values the extended
// products give. Sine and cosine as in StoredSinCos, the rest as in
// FromSinesDouble.
bool Projection::ProjectDouble(double raHours, double decDeg, Pixel& p) const {
    constexpr double kRadPerHourD = double(RadPerHour), kDegToRadD = double(DegToRad);
    double delta, alpha, dAlpha, sinDec, cosDec, sinDA, cosDA;
    return RoundTo40Bits(decDeg * kDegToRadD, 8, delta) && RoundTo40Bits(raHours * kRadPerHourD, 8, alpha) &&
           RoundTo40Bits(alpha - raRadd_, 8, dAlpha) && StoredSinCosDouble(delta, sinDec, cosDec) &&
           StoredSinCosDouble(dAlpha, sinDA, cosDA) && FromSinesDouble(sinDec, cosDec, sinDA, cosDA, p);
}

Pixel Projection::Project(long double raHours, long double decDeg) const {
    const double ra = double(raHours), dec = double(decDeg);
    Pixel p;
    if (doubleRoute_ && ra == raHours && dec == decDeg && ProjectDouble(ra, dec, p)) return p;
    const long double delta = R48(decDeg * DegToRad);
    long double sinDec, cosDec, sinDA, cosDA;
    StoredSinCos(delta, sinDec, cosDec);
    StoredSinCos(RADifference(raHours), sinDA, cosDA);
    return FromSines(sinDec, cosDec, sinDA, cosDA);
}

// A coordinate truncated as the extended arithmetic would, from its double
// value `v` with an error below 2^-30: false when `v` lies too near a whole
// number to tell, or outside the 16-bit range.
static bool TruncLikeExtended(double v, int16_t& out) {
    if (!(v > -32000.0 && v < 32000.0)) return false;
    const int whole = int(v);  // toward zero
    const double rest = std::fabs(v - whole);
    constexpr double kMargin = 0x1p-20;
    if (rest < kMargin || rest > 1.0 - kMargin) return false;
    out = int16_t(whole);
    return true;
}

// The projection in double precision, for the points a chart shows. Every
// input is a stored value, so exactly a double; each product and sum then errs
// from the extended one by at most a few units of its last bit. For a
// denominator of at least 1/4 (points within some 138 degrees of the centre)
// the quotient 2 / denominator errs by under 2^-48 of itself, some 24 units of
// its last bit: more than 64 units from a halfway point it rounds to the
// stored k as the extended quotient does. With that k, exactly the extended
// one, and a scale below 2^17 every term is below 2^21 and the coordinates err
// by under 2^-30, so away from whole numbers they truncate alike. Anything
// nearer a boundary is left to the extended route (some points in a hundred).
bool Projection::FromSinesDouble(double sinDec, double cosDec, double sinDA, double cosDA, Pixel& p) const {
    const double denominator = (sinDec0d_ * sinDec + 1.0) + (cosDec0d_ * cosDec) * cosDA;
    if (!(denominator >= 0.25)) return false;
    double k;
    if (!RoundTo40Bits(2.0 / denominator, 64, k)) return false;
    const double ks = k * scaled_;
    return TruncLikeExtended(midX_ - (ks * cosDec) * sinDA, p.X) &&
           TruncLikeExtended(midY_ - ks * (cosDec0d_ * sinDec - (sinDec0d_ * cosDec) * cosDA), p.Y);
}

Pixel Projection::Project(const Real48Field& raHours, const Real48Field& decDeg) const {
    Pixel p;
    if (doubleRoute_ && ProjectDouble(StoredDouble(raHours), StoredDouble(decDeg), p)) return p;
    return Project(raHours.get(), decDeg.get());
}

Pixel Projection::FromSines(long double sinDec, long double cosDec, long double sinDA, long double cosDA) const {
    const double sd = double(sinDec), cd = double(cosDec), sa = double(sinDA), ca = double(cosDA);
    Pixel p;
    if (doubleRoute_ && sd == sinDec && cd == cosDec && sa == sinDA && ca == cosDA && FromSinesDouble(sd, cd, sa, ca, p))
        return p;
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
    // The nodes share 19 declinations and 24 hours: each sine is taken once.
    long double sinDec[19], cosDec[19];
    for (int d = -9; d <= 9; ++d) StoredSinCos(R48((10 * d) * DegToRad), sinDec[d + 9], cosDec[d + 9]);
    for (int h = 0; h < 24; ++h) {
        long double sinDA, cosDA;
        StoredSinCos(projection.RADifference(h), sinDA, cosDA);
        for (int d = -9; d <= 9; ++d) {
            const Pixel p = projection.FromSines(sinDec[d + 9], cosDec[d + 9], sinDA, cosDA);
            view.ZoneVisible[h][d + 9] = OnScreen(geometry, p);
            if (d >= -8 && d <= 8) view.GridPoints[h][d + 8] = p;
        }
    }
}

// Whether no corner of cell (h, d) and of its neighbours toward the position is
// on screen; `south` picks the neighbouring band.
static bool CellHidden(const ViewState& view, int h, int d, bool south) {
    if (view.ZoneVisible[h][d + 9]) return false;
    const int d2 = south ? d - 1 : d + 1;
    if (view.ZoneVisible[h][d2 + 9]) return false;
    const int h2 = h + 1 == 24 ? 0 : h + 1;
    if (view.ZoneVisible[h2][d2 + 9]) return false;
    if (view.ZoneVisible[h2][d + 9]) return false;
    return true;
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
    return CellHidden(view, int(TruncSmall(raHours)), d, decDeg < 0.0L);
}

ZoneCells::ZoneCells(const ViewState& view) : view_(view) {
    for (int h = 0; h < 24; ++h)
        for (int d = -8; d <= 8; ++d) {
            if (d <= 0) hidden_[h][d + 8] = CellHidden(view, h, d, true);
            if (d >= 0) hidden_[h][d + 9] = CellHidden(view, h, d, false);
        }
}

}  // namespace ardow
