// LINES.DAT and const.dat: the figures and the chart centre of each constellation.
#include "sky_builder.h"

namespace skygen {

namespace {

// A point on the stereographic plane around a centre: x towards the east, y
// towards the north, in the units of the chart's projection plane. (The chart
// mirrors x, which changes no extent.)
struct PlanePoint {
    long double x = 0, y = 0;
};

PlanePoint ToPlane(const Equatorial& centre, const Equatorial& p) {
    const long double a0 = centre.ra * skygeo::kPi / 12.0L, d0 = centre.dec * skygeo::kPi / 180.0L;
    const long double a = p.ra * skygeo::kPi / 12.0L, d = p.dec * skygeo::kPi / 180.0L;
    const long double k = 2.0L / (1.0L + std::sin(d0) * std::sin(d) + std::cos(d0) * std::cos(d) * std::cos(a - a0));
    return {k * std::cos(d) * std::sin(a - a0),
            k * (std::cos(d0) * std::sin(d) - std::sin(d0) * std::cos(d) * std::cos(a - a0))};
}

Equatorial FromPlane(const Equatorial& centre, PlanePoint q) {
    const long double rho = std::hypot(q.x, q.y);
    if (rho == 0) return centre;
    const long double a0 = centre.ra * skygeo::kPi / 12.0L, d0 = centre.dec * skygeo::kPi / 180.0L;
    const long double c = 2.0L * std::atan(rho / 2.0L);
    const long double sinD = std::cos(c) * std::sin(d0) + q.y * std::sin(c) * std::cos(d0) / rho;
    const long double d = std::asin(std::clamp(sinD, -1.0L, 1.0L));
    const long double a =
        a0 + std::atan2(q.x * std::sin(c), rho * std::cos(d0) * std::cos(c) - q.y * std::sin(d0) * std::sin(c));
    return {skygeo::Hours24(a * 12.0L / skygeo::kPi), d * 180.0L / skygeo::kPi};
}

// The centre of the chart that frames the points: the midpoint of their extent
// on a chart centred there, so that the margins left and right, and above and
// below, are equal. Found by re-centring on the midpoint of the extent until it
// stays put, starting from the points' mean direction. Working on the chart's
// own plane, it needs no care at the 0h meridian or at the poles.
std::optional<Equatorial> FramingCentre(const std::vector<Equatorial>& points) {
    long double v[3] = {0, 0, 0};
    for (const auto& p : points) {
        const long double a = p.ra * skygeo::kPi / 12.0L, d = p.dec * skygeo::kPi / 180.0L;
        v[0] += std::cos(d) * std::cos(a);
        v[1] += std::cos(d) * std::sin(a);
        v[2] += std::sin(d);
    }
    Equatorial centre{skygeo::Hours24(std::atan2(v[1], v[0]) * 12.0L / skygeo::kPi),
                      std::atan2(v[2], std::hypot(v[0], v[1])) * 180.0L / skygeo::kPi};
    for (int step = 0; step < 100; ++step) {
        PlanePoint lo{1e9L, 1e9L}, hi{-1e9L, -1e9L};
        for (const auto& p : points) {
            const PlanePoint q = ToPlane(centre, p);
            lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
            hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
        }
        const Equatorial next = FromPlane(centre, {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2});
        const bool settled = skygeo::Separation(next, centre) < 1e-9L;
        centre = next;
        if (settled) return centre;
    }
    return std::nullopt;
}

}  // namespace

const HipStar* SkyBuilder::StarAt(const GeoPoint& g, int* movedToBright) const {
    const Equatorial p{skygeo::Hours24(g.first / 15.0L), g.second};
    const HipStar* match = nullptr;
    if (const auto it = byGeo_.find(g); it != byGeo_.end()) {
        match = it->second;
    } else {
        long double bestSep = 1.0L / 60.0L;
        for (const auto* s : byMag_)
            if (const long double sep = skygeo::Separation(p, s->pos); sep < bestSep) bestSep = sep, match = s;
    }
    if (!match) return nullptr;
    for (const auto* s : byMag_) {  // brightest first
        if (s == match) break;
        if (skygeo::Separation(match->pos, s->pos) < 1.0L / 60.0L) {
            ++*movedToBright;
            return s;
        }
    }
    return match;
}

void SkyBuilder::ChooseStrokes() {
    constexpr int kKeptStrokes = 10;
    std::vector<Stroke> all;
    std::set<std::pair<int, int>> seen;
    for (std::size_t f = 0; f < src_.figures.size(); ++f) {
        const SourceFigure& fig = src_.figures[f];
        const int code = CodeOf(fig.abbr);
        if (code < 0) throw SourceError(kLinesJson + ": unknown constellation \"" + fig.abbr + "\"");
        for (const auto& poly : fig.polylines)
            for (std::size_t i = 1; i < poly.size(); ++i) {
                ++sourceStrokes_;
                const HipStar* a = StarAt(poly[i - 1], &movedToBright_);
                const HipStar* b = StarAt(poly[i], &movedToBright_);
                if (!a || !b) {
                    unmatchedEnds_ += (!a) + (!b);
                    continue;
                }
                if (a == b || !seen.insert({std::min(a->hip, b->hip), std::max(a->hip, b->hip)}).second) continue;
                all.push_back({code, a, b, std::max(a->mag, b->mag)});
            }
    }
    std::map<int, int> size;
    for (const Stroke& s : all) ++size[s.code];
    for (int code = 0; code < ardow::kConstCount; ++code)
        if (!size.count(code)) throw SourceError(kLinesJson + ": no figure for " + ConstAbbrev[code]);
    distinctStrokes_ = int(all.size());
    if (distinctStrokes_ < ardow::kLineCount)
        throw SourceError(kLinesJson + ": " + std::to_string(all.size()) + " strokes with known stars, need " +
                          std::to_string(ardow::kLineCount));
    std::vector<int> order(all.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](int x, int y) { return all[x].fainterMag > all[y].fainterMag; });
    std::vector<bool> take(all.size(), true);
    int have = distinctStrokes_;
    for (int i : order) {
        if (have == ardow::kLineCount) break;
        if (size[all[i].code] <= kKeptStrokes) continue;
        take[i] = false;
        --size[all[i].code];
        --have;
        faintestDropped_ = std::min(faintestDropped_, all[i].fainterMag);
    }
    if (have != ardow::kLineCount)
        throw SourceError(kLinesJson + ": only " + std::to_string(distinctStrokes_ - have) +
                          " strokes can go from figures of more than " + std::to_string(kKeptStrokes) +
                          " strokes, need " + std::to_string(distinctStrokes_ - ardow::kLineCount));
    keptPerFigure_ = kKeptStrokes;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (take[i]) strokes_.push_back(all[i]);
}

void SkyBuilder::BuildLines() {
    // A figure's Con is the constellation holding most of its stars (the
    // two figures of Serpens counted together).
    std::map<int, std::map<int, int>> votes;
    for (const Stroke& s : strokes_) {
        votes[s.code][ConAt(s.a->pos, kLinesJson)]++;
        votes[s.code][ConAt(s.b->pos, kLinesJson)]++;
    }
    Bytes out;
    int outsideEnds = 0;
    double faintestEnd = 0;
    std::map<int, int> perCon;
    for (const Stroke& s : strokes_) {
        const auto& v = votes[s.code];
        const int con = std::max_element(v.begin(), v.end(), [](const auto& x, const auto& y) {
                            return x.second < y.second;
                        })->first;
        if (con != s.code)
            throw SourceError(kLinesJson + ": most stars of the figure of " + ConstAbbrev[s.code] + " lie in " +
                              ConstAbbrev[con]);
        outsideEnds += (ConAt(s.a->pos, kLinesJson) != con) + (ConAt(s.b->pos, kLinesJson) != con);
        faintestEnd = std::max(faintestEnd, s.fainterMag);
        ++perCon[con];
        ardow::LineRecord r;
        r.Con = uint8_t(con);
        r.RA1.set(StoredRA(s.a->pos.ra));
        r.Dec1.set(s.a->pos.dec);
        r.RA2.set(StoredRA(s.b->pos.ra));
        r.Dec2.set(s.b->pos.dec);
        AppendRecord(out, r);
    }
    files_["LINES.DAT"] = out;
    report_.Add("LINES.DAT",
                Format("%d source strokes, %d distinct with both ends matched to Hipparcos stars (%d ends "
                       "unmatched); %d dropped for the faintest fainter end (V %.2f and fainter) from the "
                       "figures of more than %d strokes, each keeping %d; faintest end kept V %.2f",
                       sourceStrokes_, distinctStrokes_, unmatchedEnds_, distinctStrokes_ - ardow::kLineCount,
                       faintestDropped_, keptPerFigure_, keptPerFigure_, faintestEnd));
    std::string small;
    for (const auto& [con, n] : perCon)
        if (n <= 3) small += Format(" %s %d;", ConstAbbrev[con], n);
    report_.Add("LINES.DAT",
                Format("strokes for every one of the %zu constellations; the fewest (3 or less):%s",
                       perCon.size(), small.c_str()));
    report_.Add("LINES.DAT", Format("%d figure ends moved from a faint component to a brighter star within 1'; "
                                    "every figure's Con is the constellation holding most of its stars; %d stroke "
                                    "ends lie outside their figure's constellation (shared stars such as "
                                    "Alpheratz)",
                                    movedToBright_, outsideEnds));
}

bool SkyBuilder::Inside(int code, const Equatorial& p, long double margin) const {
    if (ConCode(finder_.Find(p)) != code) return false;
    for (int bearing = 0; margin > 0 && bearing < 360; bearing += 45)
        if (ConCode(finder_.Find(skygeo::Offset(p, margin, bearing))) != code) return false;
    return true;
}

std::optional<Equatorial> SkyBuilder::NearestInside(int code, const Equatorial& target, long double margin) const {
    if (Inside(code, target, margin)) return target;
    constexpr long double kStep = 0.2L;
    for (int ring = 1; ring <= 150; ++ring) {
        const long double radius = ring * kStep;
        const int points = int(std::ceil(2 * skygeo::kPi * radius / kStep));
        for (int i = 0; i < points; ++i) {
            const Equatorial p = skygeo::Offset(target, radius, 360.0L * i / points);
            if (Inside(code, p, margin)) return p;
        }
    }
    return std::nullopt;
}

std::vector<std::vector<Equatorial>> SkyBuilder::FramedPoints() const {
    std::vector<std::vector<Equatorial>> points(ardow::kConstCount);
    const Bytes& lines = files_.at("LINES.DAT");
    for (std::size_t at = 0; at + sizeof(ardow::LineRecord) <= lines.size(); at += sizeof(ardow::LineRecord)) {
        ardow::LineRecord r;
        std::memcpy(&r, lines.data() + at, sizeof r);
        points[r.Con].push_back({r.RA1.get(), r.Dec1.get()});
        points[r.Con].push_back({r.RA2.get(), r.Dec2.get()});
    }
    return points;
}

void SkyBuilder::ReportChartFit(const std::vector<std::vector<Equatorial>>& framed,
                                const std::vector<Equatorial>& centres, const std::vector<Equatorial>& labels) {
    const ardow::WindowGeometry window = ardow::ChartGeometry(1280, 800);
    const int16_t field = ardow::DefaultOptionRecord(4).FieldSizeDeg.get();
    auto wholeOnChart = [&](const Equatorial& centre, const std::vector<Equatorial>& points) {
        ardow::ViewState view;
        view.FieldSize = field;
        ardow::CenterAndMakeHome(view, window, centre.ra, centre.dec);
        return std::all_of(points.begin(), points.end(), [&](const Equatorial& p) {
            return ardow::OnScreen(window, ardow::ProjectPoint(view, window, p.ra, p.dec));
        });
    };
    int fit = 0, labelFit = 0;
    std::string notFit, far;
    long double farthest = 0;
    for (int code = 0; code < ardow::kConstCount; ++code) {
        if (wholeOnChart(centres[code], framed[code]))
            ++fit;
        else
            notFit += std::string(" ") + ConstAbbrev[code];
        labelFit += wholeOnChart(labels[code], framed[code]) ? 1 : 0;
        long double reach = 0;
        for (const auto& p : framed[code]) reach = std::max(reach, skygeo::Separation(centres[code], p));
        if (reach > 32)
            far += Format(" %s %.1f;", ConstAbbrev[code], double(reach));
        else
            farthest = std::max(farthest, reach);
    }
    report_.Add("const.dat", Format("on a %d deg chart of 1280 x 800 centred on its point the whole figure "
                                    "shows for %d of 88 constellations, not for:%s; centred on the "
                                    "label points of constellations.json it showed for %d",
                                    field, fit, notFit.c_str(), labelFit));
    report_.Add("const.dat", Format("every figure end lies within %.1f deg of its point, except for:%s",
                                    double(farthest), far.empty() ? " none" : far.c_str()));
    // The constellation quiz asks only what lies north of its southern limit.
    const int16_t limit = ardow::DefaultOptionRecord(1).SouthLimitDeg.get();
    int asked = 0, labelAsked = 0;
    std::string lost;
    for (int code = 0; code < ardow::kConstCount; ++code) {
        asked += centres[code].dec > limit ? 1 : 0;
        labelAsked += labels[code].dec > limit ? 1 : 0;
        if (labels[code].dec > limit && centres[code].dec <= limit)
            lost += Format(" %s %.1f;", ConstAbbrev[code], double(centres[code].dec));
    }
    report_.Add("const.dat", Format("%d points lie north of the quiz limit of %d deg (%d of the label points); "
                                    "now south of it:%s",
                                    asked, limit, labelAsked, lost.empty() ? " none" : lost.c_str()));
}

void SkyBuilder::BuildConst() {
    // Room for the name, at the charts' field, inside the boundary. The
    // label layer writes six names at positions of its own: their points
    // are chart centres only and need no room.
    constexpr long double kLabelMargin = 1.5L;
    auto marginOf = [](int code) {
        return std::any_of(std::begin(ardow::FixedLabelPos), std::end(ardow::FixedLabelPos),
                           [&](const ardow::FixedLabel& f) { return f.Con == code; })
                   ? 0.0L
                   : kLabelMargin;
    };
    std::string moved, tight;
    const auto framed = FramedPoints();
    std::vector<Equatorial> centres, labels;
    Bytes out;
    for (int code = 0; code < ardow::kConstCount; ++code) {
        const auto it = std::find_if(src_.constellations.begin(), src_.constellations.end(),
                                     [&](const SourceConstellation& c) { return c.abbr == ConstAbbrev[code]; });
        if (it == src_.constellations.end())
            throw SourceError(std::string("constellations.json: no entry for ") + ConstAbbrev[code]);
        const auto frame = FramingCentre(framed[code]);
        if (!frame)
            throw SourceError(std::string("const.dat: the chart centre of ") + ConstAbbrev[code] +
                              " does not settle");
        auto p = NearestInside(code, *frame, marginOf(code));
        if (!p) {
            p = NearestInside(code, *frame, 0);
            tight += std::string(" ") + ConstAbbrev[code];
        }
        if (!p)
            throw SourceError(std::string("const.dat: no point inside ") + ConstAbbrev[code] +
                              " within 30 deg of the centre of its chart");
        const long double shift = skygeo::Separation(*p, *frame);
        if (shift > 0) moved += Format(" %s %.1f;", ConstAbbrev[code], double(shift));
        ardow::ConstRecord r;
        r.Con = uint8_t(code);
        r.RA.set(StoredRA(p->ra));
        r.Dec.set(p->dec);
        AppendRecord(out, r);
        centres.push_back({r.RA.get(), r.Dec.get()});
        labels.push_back(it->label);
        latin_.push_back(it->name);
    }
    files_["const.dat"] = out;
    report_.Add("const.dat",
                "88 chart centres and label points: the midpoint of the extent of the constellation's "
                "figure (its LINES.DAT stroke ends) on the chart centred there, found by re-centring "
                "until it stays put");
    report_.Add("const.dat",
                Format("a midpoint that is not inside its constellation (Serpens: either part) by %.1f deg "
                       "all round (the six with a built-in label position: just inside) is moved to the "
                       "nearest point that is, searched on rings of 0.2 deg; moved:%s%s%s",
                       double(kLabelMargin), moved.empty() ? " none" : moved.c_str(),
                       tight.empty() ? "" : " no room for the margin, so just inside:", tight.c_str()));
    ReportChartFit(framed, centres, labels);
    BuildConstList();
}

}  // namespace skygen
