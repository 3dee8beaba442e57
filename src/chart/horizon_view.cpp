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
}

sky::Horizontal HorizonProjection::Observed(long double raHours, long double decDeg) const {
    const double ra = Rad(double(raHours) * 15), dec = Rad(double(decDeg));
    const double cd = std::cos(dec);
    sky::Vec3 v{cd * std::cos(ra), cd * std::sin(ra), std::sin(dec)};
    const double along = Dot(v, velocity_);
    for (int i = 0; i < 3; ++i) v[i] += velocity_[i] - along * v[i];  // aberration, to first order
    sky::Horizontal h = HorizontalOf({Dot(toHorizon_[0], v), Dot(toHorizon_[1], v), Dot(toHorizon_[2], v)});
    h.AltDeg += frame_.RefractionDeg(h.AltDeg);
    return h;
}

Pixel HorizonProjection::ProjectObserved(const sky::Horizontal& h) const {
    const LocalVector v = LocalOf(h);
    const double denominator = 1 + Dot(v, centre_);
    if (!(denominator > kMinDenominator)) return kFarOffScreen;
    const double k = 2 / denominator * scale_;
    return {Saturated(geometry_.MidX + k * Dot(v, right_)), Saturated(geometry_.MidY - k * Dot(v, up_))};
}

HorizonProjection::Seen HorizonProjection::See(long double raHours, long double decDeg) const {
    const sky::Horizontal h = Observed(raHours, decDeg);
    return {h.AltDeg, ProjectObserved(h)};
}

Pixel HorizonProjection::Project(long double raHours, long double decDeg) const {
    return See(raHours, decDeg).pixel;
}

Pixel HorizonProjection::Project(const Real48Field& raHours, const Real48Field& decDeg) const {
    return Project(StoredDouble(raHours), StoredDouble(decDeg));
}

bool HorizonProjection::OffScreen(long double raHours, long double decDeg) const {
    if (!InSky(raHours, decDeg)) return true;
    const Seen s = See(raHours, decDeg);
    return s.altDeg < 0 || !OnScreen(geometry_, s.pixel);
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

}  // namespace ardow
