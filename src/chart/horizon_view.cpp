#include "chart/horizon_view.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "chart/catalogue.h"
#include "chart/renderer.h"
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

CatalogueSight::CatalogueSight(const sky::SkyFrame& frame)
    : frame_(frame), toHorizon_(frame.CatalogueToHorizon()), velocity_(frame.ObserverVelocity()) {}

LocalVector CatalogueSight::Seen(double raHours, double decDeg) const {
    const double ra = Rad(raHours * 15), dec = Rad(decDeg);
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

std::size_t SeenCatalogue::Hash(uint64_t ra, uint64_t dec) {
    uint64_t x = ra ^ (dec * 0x9E3779B97F4A7C15u);
    x ^= x >> 29;
    x *= 0xBF58476D1CE4E5B9u;
    return std::size_t(x ^ (x >> 32));
}

SeenCatalogue::SeenCatalogue(const CatalogueSight& sight) {
    // Every position the layers project, from the files as they are now, in
    // the order of the layers.
    std::vector<std::pair<double, double>> places;
    const auto add = [&places](const Real48Field& ra, const Real48Field& dec) {
        places.emplace_back(StoredDouble(ra), StoredDouble(dec));
    };
    for (const auto& r : LoadCatalogue<BoundRecord>(kBoundsFile, kBoundCount)) add(r.RA, r.Dec);
    for (const auto& r : LoadCatalogue<LineRecord>(kLinesFile, kLineCount)) {
        add(r.RA1, r.Dec1);
        add(r.RA2, r.Dec2);
    }
    for (const auto& r : LoadCatalogue<MessierRecord>(kMessierFile, kMessierCount)) add(r.RA, r.Dec);
    for (const auto& r : ReadConstRecords()) places.emplace_back(double(r.RA.get()), double(r.Dec.get()));
    for (const FixedLabel& f : FixedLabelPos) places.emplace_back(double(f.RA()), double(f.Dec()));
    for (const auto& r : LoadCatalogue<NamedStarRecord>(kStarNameChartFile, kNamedStarCount)) add(r.RA, r.Dec);
    for (const auto& r : LoadCatalogue<GreekLabelRecord>(kGreekLabelFile, kGreekLabelCount)) add(r.RA, r.Dec);
    for (const auto& r : LoadCatalogue<StarRecord>(kStarsFile, kStarCount)) add(r.RA, r.Dec);

    std::size_t size = 64;
    while (size < 2 * places.size()) size *= 2;
    slots_.assign(size, kNoEntry);
    mask_ = size - 1;
    entries_.reserve(places.size());
    for (const auto& [raHours, decDeg] : places) {
        const uint64_t ra = std::bit_cast<uint64_t>(raHours), dec = std::bit_cast<uint64_t>(decDeg);
        std::size_t i = Hash(ra, dec) & mask_;
        while (slots_[i] != kNoEntry && !(entries_[slots_[i]].ra == ra && entries_[slots_[i]].dec == dec))
            i = (i + 1) & mask_;
        if (slots_[i] == kNoEntry) {
            slots_[i] = uint32_t(entries_.size());
            entries_.push_back({ra, dec, sight.Seen(raHours, decDeg)});
        } else {
            entries_.push_back(entries_[slots_[i]]);  // a position two records share
        }
    }
}

const LocalVector* SeenCatalogue::Find(double raHours, double decDeg, std::size_t& next) const {
    const uint64_t ra = std::bit_cast<uint64_t>(raHours), dec = std::bit_cast<uint64_t>(decDeg);
    constexpr std::size_t kLookAhead = 8;
    for (std::size_t i = next; i < entries_.size() && i < next + kLookAhead; ++i)
        if (entries_[i].ra == ra && entries_[i].dec == dec) {
            next = i + 1;
            return &entries_[i].seen;
        }
    if (slots_.empty()) return nullptr;
    for (std::size_t i = Hash(ra, dec) & mask_; slots_[i] != kNoEntry; i = (i + 1) & mask_) {
        const Entry& e = entries_[slots_[i]];
        if (e.ra == ra && e.dec == dec) {
            next = slots_[i] + 1;
            return &e.seen;
        }
    }
    return nullptr;
}

std::shared_ptr<const SeenCatalogue> SeeCatalogue(const sky::SkyFrame& frame) {
    return std::make_shared<const SeenCatalogue>(CatalogueSight(frame));
}

HorizonProjection::HorizonProjection(const sky::SkyFrame& frame, const HorizonView& view,
                                     const WindowGeometry& geometry, const SeenCatalogue* seen)
    : geometry_(geometry), sight_(frame), seenCatalogue_(seen), viewAltDeg_(view.AltDeg) {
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
    if (reachDeg + 1 < 180) cosBeyond_ = std::cos(Rad(reachDeg + 1));
    // The centre in catalogue axes: the rotation's rows are the place's axes.
    const std::array<sky::Vec3, 3>& toHorizon = sight_.ToHorizon();
    sky::Vec3 c{};
    for (int i = 0; i < 3; ++i) c[std::size_t(i)] = toHorizon[0][std::size_t(i)] * centre_[0] +
                                                      toHorizon[1][std::size_t(i)] * centre_[1] +
                                                      toHorizon[2][std::size_t(i)] * centre_[2];
    capDecDeg_ = Deg(std::atan2(c[2], std::hypot(c[0], c[1])));
    capRaHours_ = Deg(std::atan2(c[1], c[0])) / 15;
    const double sinRadius = std::sin(Rad(capRadiusDeg_)), cosDec = std::cos(Rad(capDecDeg_));
    if (capRadiusDeg_ < 90 && std::fabs(capDecDeg_) + capRadiusDeg_ < 90 && sinRadius < cosDec)
        capHalfWidthHours_ = Deg(std::asin(sinRadius / cosDec)) / 15;
}

bool HorizonProjection::OutsideCap(double raHours, double decDeg) const {
    if (std::fabs(decDeg - capDecDeg_) > capRadiusDeg_) return true;
    if (!capHalfWidthHours_) return false;
    // The hours between, reduced to 0..12 as std::remainder would, exactly
    // (each step is a difference of two numbers within a factor of two), for
    // the 0..24 hours of a position in the sky and the cap's -12..12.
    double apart = std::fabs(raHours - capRaHours_);
    while (apart > 12) apart = std::fabs(apart - 24);
    return apart > *capHalfWidthHours_;
}

HorizonProjection::Remembered& HorizonProjection::See(double raHours, double decDeg) const {
    for (Remembered& r : remembered_)
        if (r.raHours == raHours && r.decDeg == decDeg) return r;
    Remembered& r = remembered_[nextRemembered_];
    nextRemembered_ = 1 - nextRemembered_;
    const LocalVector* seen = seenCatalogue_ ? seenCatalogue_->Find(raHours, decDeg, nextSeen_) : nullptr;
    r = {raHours, decDeg, seen ? *seen : sight_.Seen(raHours, decDeg), std::nullopt};
    return r;
}

Pixel HorizonProjection::PixelOf(Remembered& r) const {
    if (!r.pixel) r.pixel = ProjectLocal(r.seen);
    return *r.pixel;
}

sky::Horizontal HorizonProjection::Observed(long double raHours, long double decDeg) const {
    return HorizontalOf(See(double(raHours), double(decDeg)).seen);
}

Pixel HorizonProjection::ProjectLocal(const LocalVector& v) const {
    double x, y;
    return PlaneOf(v, x, y) ? Pixel{Saturated(x), Saturated(y)} : kFarOffScreen;
}

Pixel HorizonProjection::ProjectObserved(const sky::Horizontal& h) const { return ProjectLocal(LocalOf(h)); }

Pixel HorizonProjection::ProjectAt(double raHours, double decDeg) const { return PixelOf(See(raHours, decDeg)); }

Pixel HorizonProjection::Project(long double raHours, long double decDeg) const {
    return ProjectAt(double(raHours), double(decDeg));
}

Pixel HorizonProjection::Project(const Real48Field& raHours, const Real48Field& decDeg) const {
    return ProjectAt(StoredDouble(raHours), StoredDouble(decDeg));
}

bool HorizonProjection::BeyondReach(const LocalVector& v) const { return Dot(v, centre_) < cosBeyond_; }

bool HorizonProjection::OffScreenAt(double raHours, double decDeg) const {
    if (!InSky(raHours, decDeg)) return true;
    // Seen from the table, a position is found in the order the layers ask,
    // and one far from the view is passed over before it is projected;
    // without the table, before any trigonometry.
    if (!seenCatalogue_ && OutsideCap(raHours, decDeg)) return true;
    Remembered& r = See(raHours, decDeg);
    return r.seen[2] < 0 || BeyondReach(r.seen) || !OnScreen(geometry_, PixelOf(r));
}

bool HorizonProjection::OffScreen(long double raHours, long double decDeg) const {
    return OffScreenAt(double(raHours), double(decDeg));
}

bool HorizonProjection::OffScreen(const Real48Field& raHours, const Real48Field& decDeg) const {
    return OffScreenAt(StoredDouble(raHours), StoredDouble(decDeg));
}

// The horizon seen from a view centred at altitude h0 is the circle of centre
// (0, 2 cot h0) and radius 2 / |sin h0| in the projection plane (y up): the
// sky lies inside it when the view looks above the horizon, outside when it
// looks below; facing the horizon itself it is the line y = 0.
std::vector<ui::RowRun> HorizonProjection::GroundRuns() const {
    const int width = geometry_.ImageW;
    const double s = std::sin(Rad(viewAltDeg_));
    const double yc = 2 * std::cos(Rad(viewAltDeg_)) / s, r = 2 / std::fabs(s);
    const bool skyInside = s > 0;
    // A row whose sky reaches a pixel beyond both sides of the window has no ground.
    const double beyondSides = (std::max<int>(geometry_.MidX, width - 1 - geometry_.MidX) + 1) / scale_;
    std::vector<ui::RowRun> ground;
    for (int y = 0; y < geometry_.ImageH; ++y) {
        const double py = (geometry_.MidY - y) / scale_;
        if (std::fabs(s) < 1e-9) {
            if (py < 0) ground.push_back({y, 0, width});
            continue;
        }
        const double dx2 = r * r - (py - yc) * (py - yc);
        if (dx2 <= 0) {
            if (skyInside) ground.push_back({y, 0, width});
            continue;
        }
        if (skyInside && dx2 > beyondSides * beyondSides) continue;
        const double dx = std::sqrt(dx2) * scale_;
        const int xa = std::clamp(int(std::ceil(geometry_.MidX - dx)), 0, width);
        const int xb = std::clamp(int(std::floor(geometry_.MidX + dx)) + 1, 0, width);
        if (skyInside) {
            if (xa > 0) ground.push_back({y, 0, xa});
            if (xb < width) ground.push_back({y, xb, width});
        } else if (xa < xb) {
            ground.push_back({y, xa, xb});
        }
    }
    return ground;
}

bool HorizonProjection::PlaneOf(const LocalVector& v, double& x, double& y) const {
    const double length = std::sqrt(Dot(v, v));
    const double denominator = length + Dot(v, centre_);
    if (!(denominator > kMinDenominator * length)) return false;
    const double k = 2 / denominator * scale_;
    x = geometry_.MidX + k * Dot(v, right_);
    y = geometry_.MidY - k * Dot(v, up_);
    return true;
}

std::optional<ChartPoint> HorizonProjection::ChartPointOf(const LocalVector& v) const {
    double x, y;
    if (!PlaneOf(v, x, y)) return std::nullopt;
    return ChartPoint{x, y};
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
