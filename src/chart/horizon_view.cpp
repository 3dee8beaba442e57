#include "chart/horizon_view.h"

#include <algorithm>
#include <cmath>

#include "formats/real48.h"

namespace ardow {

namespace {

constexpr double kPi = 3.14159265358979323846;
double Rad(double deg) { return deg * (kPi / 180); }
double Deg(double rad) { return rad * (180 / kPi); }

// Room left round the horizon of the zenith view for the cardinal points.
constexpr int kZenithMargin = 28;
// Below this the point is the one behind the view, where the projection has no value.
constexpr double kMinDenominator = 1e-9;

double Dot(const sky::Vec3& a, const sky::Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// To the nearest pixel, so that a point on a pixel's centre line stays on it
// whatever the last bit of its arithmetic; far points saturate, never wrap.
int16_t Saturated(double v) {
    if (!(v > INT16_MIN)) return INT16_MIN;  // NaN too
    if (v > INT16_MAX) return INT16_MAX;
    return int16_t(std::floor(v + 0.5));
}

}  // namespace

LocalVector LocalOf(const sky::Horizontal& h) {
    const double ca = std::cos(Rad(h.AltDeg));
    return {ca * std::sin(Rad(h.AzDeg)), ca * std::cos(Rad(h.AzDeg)), std::sin(Rad(h.AltDeg))};
}

sky::Horizontal HorizontalOf(const LocalVector& v) {
    const double az = Deg(std::atan2(v[0], v[1]));
    return {Deg(std::atan2(v[2], std::hypot(v[0], v[1]))), az < 0 ? az + 360 : az};
}

HorizonProjection::HorizonProjection(const sky::SkyFrame& frame, const HorizonView& view,
                                     const WindowGeometry& geometry)
    : geometry_(geometry), frame_(frame), toHorizon_(frame.CatalogueToHorizon()), velocity_(frame.ObserverVelocity()), viewAltDeg_(view.AltDeg) {
    centre_ = LocalOf({view.AltDeg, view.AzDeg});
    up_ = LocalOf({view.AltDeg + 90, view.AzDeg});
    right_ = LocalOf({0, view.AzDeg + 90});  // facing south, the right hand points west
    if (view.IsZenithView()) {
        const int room = std::min(geometry.ClientW, geometry.ClientH) / 2 - kZenithMargin;
        scale_ = std::max(room, 1) / 2.0;  // the horizon lies 2 units from the zenith
    } else {
        scale_ = geometry.ClientW * 53.0 / std::clamp(view.FieldDeg, kSmallestHorizonField, kLargestHorizonField);
    }

    // The window's farthest corner from its centre, as an angle from the
    // view's centre; the zenith view shows nothing beyond the horizon. The
    // margin takes in the air's lift and the aberration, which the cap's
    // centre leaves out.
    constexpr double kCapMarginDeg = 2;
    const double cornerX = std::max<int>(geometry.MidX, geometry.ImageW - geometry.MidX);
    const double cornerY = std::max<int>(geometry.MidY, geometry.ImageH - geometry.MidY);
    double reachDeg = Deg(2 * std::atan(std::hypot(cornerX, cornerY) / (2 * scale_)));
    if (view.IsZenithView()) reachDeg = std::min(reachDeg, 90.0);
    capRadiusDeg_ = reachDeg + kCapMarginDeg;
    // The centre in catalogue axes: the rotation's rows are the place's axes.
    sky::Vec3 c{};
    for (int i = 0; i < 3; ++i) c[std::size_t(i)] = toHorizon_[0][std::size_t(i)] * centre_[0] +
                                                      toHorizon_[1][std::size_t(i)] * centre_[1] +
                                                      toHorizon_[2][std::size_t(i)] * centre_[2];
    capDecDeg_ = Deg(std::atan2(c[2], std::hypot(c[0], c[1])));
    capRaHours_ = Deg(std::atan2(c[1], c[0])) / 15;
    const double sinRadius = std::sin(Rad(capRadiusDeg_)), cosDec = std::cos(Rad(capDecDeg_));
    if (capRadiusDeg_ < 90 && std::fabs(capDecDeg_) + capRadiusDeg_ < 90 && sinRadius < cosDec)
        capHalfWidthHours_ = Deg(std::asin(sinRadius / cosDec)) / 15;
}

bool HorizonProjection::OutsideCap(long double raHours, long double decDeg) const {
    if (std::fabs(double(decDeg) - capDecDeg_) > capRadiusDeg_) return true;
    if (!capHalfWidthHours_) return false;
    return std::fabs(std::remainder(double(raHours) - capRaHours_, 24.0)) > *capHalfWidthHours_;
}

LocalVector HorizonProjection::See(long double raHours, long double decDeg) const {
    for (const Remembered& r : remembered_)
        if (r.raHours == raHours && r.decDeg == decDeg) return r.seen;
    Remembered& r = remembered_[nextRemembered_];
    nextRemembered_ = 1 - nextRemembered_;
    r = {raHours, decDeg, Lifted(raHours, decDeg)};
    return r.seen;
}

LocalVector HorizonProjection::Lifted(long double raHours, long double decDeg) const {
    const double ra = Rad(double(raHours) * 15), dec = Rad(double(decDeg));
    const double cd = std::cos(dec);
    sky::Vec3 v{cd * std::cos(ra), cd * std::sin(ra), std::sin(dec)};
    const double along = Dot(v, velocity_);
    for (int i = 0; i < 3; ++i) v[i] += velocity_[i] - along * v[i];  // aberration, to first order
    const double east = Dot(toHorizon_[0], v), north = Dot(toHorizon_[1], v), up = Dot(toHorizon_[2], v);
    // The air lifts the direction within its vertical plane by less than a
    // degree: the rotation's cosine and sine to the third order are exact to
    // far below a second of arc.
    const double level = std::sqrt(east * east + north * north);
    const double lift = frame_.RefractionRad(up, level);
    const double c = 1 - lift * lift / 2, s = lift - lift * lift * lift / 6;
    const double lifted = level * c - up * s;
    const double k = level > 0 ? lifted / level : 0;
    return {east * k, north * k, up * c + level * s};
}

sky::Horizontal HorizonProjection::Observed(long double raHours, long double decDeg) const {
    return HorizontalOf(See(raHours, decDeg));
}

Pixel HorizonProjection::ProjectLocal(const LocalVector& v) const {
    const double length = std::sqrt(Dot(v, v));
    const double denominator = length + Dot(v, centre_);
    if (!(denominator > kMinDenominator * length)) return kFarOffScreen;
    const double k = 2 / denominator * scale_;
    return {Saturated(geometry_.MidX + k * Dot(v, right_)), Saturated(geometry_.MidY - k * Dot(v, up_))};
}

Pixel HorizonProjection::ProjectObserved(const sky::Horizontal& h) const { return ProjectLocal(LocalOf(h)); }

Pixel HorizonProjection::Project(long double raHours, long double decDeg) const {
    return ProjectLocal(See(raHours, decDeg));
}

Pixel HorizonProjection::Project(const Real48Field& raHours, const Real48Field& decDeg) const {
    return Project(StoredDouble(raHours), StoredDouble(decDeg));
}

bool HorizonProjection::OffScreen(long double raHours, long double decDeg) const {
    if (!InSky(raHours, decDeg) || OutsideCap(raHours, decDeg)) return true;
    const LocalVector v = See(raHours, decDeg);
    return v[2] < 0 || !OnScreen(geometry_, ProjectLocal(v));
}

bool HorizonProjection::OffScreen(const Real48Field& raHours, const Real48Field& decDeg) const {
    return OffScreen(StoredDouble(raHours), StoredDouble(decDeg));
}

// The horizon seen from a view centred at altitude h0 is the circle of centre
// (0, 2 cot h0) and radius 2 / |sin h0| in the projection plane (y up): the
// sky lies inside it when the view looks above the horizon, outside when it
// looks below; facing the horizon itself it is the line y = 0.
std::array<std::optional<HorizonProjection::Span>, 2> HorizonProjection::GroundSpans(int y) const {
    const int width = geometry_.ImageW;
    const double py = (geometry_.MidY - y) / scale_;
    const double s = std::sin(Rad(viewAltDeg_));
    std::array<std::optional<Span>, 2> ground;
    if (std::fabs(s) < 1e-9) {
        if (py < 0) ground[0] = Span{0, width};
        return ground;
    }
    const double yc = 2 * std::cos(Rad(viewAltDeg_)) / s, r = 2 / std::fabs(s);
    const double dx2 = r * r - (py - yc) * (py - yc);
    const bool skyInside = s > 0;
    if (dx2 <= 0) {
        if (skyInside) ground[0] = Span{0, width};
        return ground;
    }
    const double dx = std::sqrt(dx2) * scale_;
    const int xa = std::clamp(int(std::ceil(geometry_.MidX - dx)), 0, width);
    const int xb = std::clamp(int(std::floor(geometry_.MidX + dx)) + 1, 0, width);
    if (skyInside) {
        if (xa > 0) ground[0] = Span{0, xa};
        if (xb < width) ground[1] = Span{xb, width};
    } else if (xa < xb) {
        ground[0] = Span{xa, xb};
    }
    return ground;
}

std::optional<ChartPoint> HorizonProjection::ChartPointOf(const LocalVector& v) const {
    const double length = std::sqrt(Dot(v, v));
    const double denominator = length + Dot(v, centre_);
    if (!(denominator > kMinDenominator * length)) return std::nullopt;
    const double k = 2 / denominator * scale_;
    return ChartPoint{geometry_.MidX + k * Dot(v, right_), geometry_.MidY - k * Dot(v, up_)};
}

// The inverse of the stereographic projection: a plane point at distance rho
// from the centre is the direction 2 atan(rho / 2) from the view's centre.
LocalVector HorizonProjection::LocalAt(double x, double y) const {
    const double px = (x - geometry_.MidX) / scale_, py = (geometry_.MidY - y) / scale_;
    const double s = (px * px + py * py) / 4;
    LocalVector v{};
    for (std::size_t i = 0; i < 3; ++i) v[i] = (centre_[i] * (1 - s) + px * right_[i] + py * up_[i]) / (1 + s);
    return v;
}

}  // namespace ardow
