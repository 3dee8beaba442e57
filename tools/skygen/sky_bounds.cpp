// The constellation outlines and BOUNDS.DAT.
#include "sky_builder.h"

namespace skygen {

bool SnapToGrid(Equatorial& p) {
    const long double decMinutes = p.dec * 60.0L, gridDec = std::round(decMinutes);
    if (std::fabs(decMinutes - gridDec) > 0.05L) return false;
    const long double raSeconds = p.ra * 3600.0L, gridRa = std::round(raSeconds);
    if (std::fabs(raSeconds - gridRa) * 15.0L * std::cos(p.dec * skygeo::kPi / 180.0L) > 3.0L) return false;
    p.ra = skygeo::Hours24(gridRa / 3600.0L);
    p.dec = gridDec / 60.0L;
    return true;
}

namespace {

bool IsParallel(const Equatorial& a, const Equatorial& b) { return a.dec == b.dec && a.ra != b.ra; }

long double MeanRA(const std::vector<Equatorial>& v) {
    long double sum = 0;
    for (const auto& p : v) sum += p.ra;
    return v.empty() ? 0 : sum / v.size();
}

}  // namespace

// The 89 outlines at the 1875 equinox, indexed by code (Serpens Caput 75,
// Serpens Cauda 88), every edge checked to run along a meridian or a parallel.
std::vector<skygeo::Outline> BuildOutlines(const Sources& src, Report& report) {
    if (src.bounds.size() != 89)
        throw SourceError(kBoundsJson + ": " + std::to_string(src.bounds.size()) +
                          " outlines, expected 89 (88 constellations, Serpens in two parts)");
    std::vector<skygeo::Outline> outlines(ardow::kConstCodes);
    std::vector<const SourceRing*> serpens;
    int sourceVertices = 0, dropped = 0;
    std::string droppedWhere;
    for (const SourceRing& ring : src.bounds) {
        const int code = CodeOf(ring.abbr);
        if (code < 0) throw SourceError(kBoundsJson + ": unknown constellation \"" + ring.abbr + "\"");
        if (code == ardow::kSerpens) serpens.push_back(&ring);
    }
    if (serpens.size() != 2)
        throw SourceError(kBoundsJson + ": " + std::to_string(serpens.size()) + " Serpens outlines, expected 2");
    for (const SourceRing& ring : src.bounds) {
        skygeo::Outline o;
        o.code = CodeOf(ring.abbr);
        std::vector<Equatorial> b1875;
        for (const auto& v : ring.vertices) b1875.push_back(skygeo::J2000ToB1875(v));
        if (o.code == ardow::kSerpens) {
            // Caput lies west of Cauda.
            const SourceRing* other = serpens[0] == &ring ? serpens[1] : serpens[0];
            std::vector<Equatorial> otherB;
            for (const auto& v : other->vertices) otherB.push_back(skygeo::J2000ToB1875(v));
            if (MeanRA(b1875) > MeanRA(otherB)) o.code = ardow::kSerpensCauda;
        }
        for (Equatorial p : b1875) {
            ++sourceVertices;
            if (!SnapToGrid(p)) {
                ++dropped;
                droppedWhere += Format(" %s %.4fh %+.4f;", ring.abbr.c_str(), double(p.ra), double(p.dec));
                continue;
            }
            if (!o.vertices.empty() && o.vertices.back().ra == p.ra && o.vertices.back().dec == p.dec) continue;
            o.vertices.push_back(p);
        }
        if (o.vertices.size() > 1 && o.vertices.front().ra == o.vertices.back().ra &&
            o.vertices.front().dec == o.vertices.back().dec)
            o.vertices.pop_back();
        if (!outlines[o.code].vertices.empty())
            throw SourceError(kBoundsJson + ": constellation \"" + ring.abbr + "\" has more than one outline");
        outlines[o.code] = o;
    }
    int meridians = 0, parallels = 0;
    for (const auto& o : outlines) {
        if (o.vertices.size() < 4)
            throw SourceError(kBoundsJson + ": outline " + std::to_string(o.code) + " has " +
                              std::to_string(o.vertices.size()) + " corners");
        for (std::size_t i = 0; i < o.vertices.size(); ++i) {
            const Equatorial& a = o.vertices[i];
            const Equatorial& b = o.vertices[(i + 1) % o.vertices.size()];
            if (a.ra == b.ra)
                ++meridians;
            else if (a.dec == b.dec)
                ++parallels;
            else
                throw SourceError(kBoundsJson +
                                  Format(": edge %zu of %s runs along neither a meridian nor a parallel of 1875", i,
                                         ConstAbbrev[o.code]));
        }
    }
    report.Add("BOUNDS.DAT",
               Format("%d source corners precessed to B1875.0 (IAU 1976); %d on the grid of 1 s of time and "
                      "1 arcmin, %d off it and dropped:%s",
                      sourceVertices, sourceVertices - dropped, dropped, droppedWhere.c_str()));
    report.Add("BOUNDS.DAT",
               Format("%d edges along 1875 meridians, %d along 1875 parallels, none otherwise", meridians, parallels));
    return outlines;
}

// Every point of a 1-degree sky grid must lie in exactly one outline.
void CheckTiling(const skygeo::ConstellationFinder& finder, Report& report) {
    int points = 0, bad = 0;
    for (int d = -89; d <= 89; ++d)
        for (int r = 0; r < 360; ++r) {
            ++points;
            if (finder.CountContaining({(r + 0.5L) / 15.0L, d + 0.5L}) != 1) ++bad;
        }
    if (bad)
        throw SourceError(kBoundsJson + ": " + std::to_string(bad) + " of " + std::to_string(points) +
                          " sky grid points are not in exactly one outline");
    report.Add("BOUNDS.DAT", Format("sky grid of %d points (1 deg): every point in exactly one outline", points));
}

// BOUNDS.DAT: every outline in code order; edges along 1875 parallels are cut
// into equal parts, the longest part first, until the file has its count.
Bytes BuildBounds(const std::vector<skygeo::Outline>& outlines, Report& report) {
    struct Edge {
        int outline, index;
        long double length;  // degrees along the parallel
        int parts;
        long double Part() const { return length / parts; }
    };
    auto lessUrgent = [](const Edge& a, const Edge& b) {
        if (a.Part() != b.Part()) return a.Part() < b.Part();
        if (a.outline != b.outline) return a.outline > b.outline;
        return a.index > b.index;
    };
    std::priority_queue<Edge, std::vector<Edge>, decltype(lessUrgent)> queue(lessUrgent);
    int corners = 0;
    for (const auto& o : outlines) {
        corners += int(o.vertices.size());
        for (std::size_t i = 0; i < o.vertices.size(); ++i) {
            const Equatorial& a = o.vertices[i];
            const Equatorial& b = o.vertices[(i + 1) % o.vertices.size()];
            if (IsParallel(a, b))
                queue.push({o.code, int(i),
                            std::fabs(skygeo::HourDelta(b.ra - a.ra)) * 15.0L * std::cos(a.dec * skygeo::kPi / 180.0L),
                            1});
        }
    }
    if (corners > ardow::kBoundCount)
        throw SourceError(kBoundsJson + ": " + std::to_string(corners) + " corners, more than the " +
                          std::to_string(ardow::kBoundCount) + " records of BOUNDS.DAT");
    const int inserted = ardow::kBoundCount - corners;
    for (int n = 0; n < inserted; ++n) {
        Edge e = queue.top();
        queue.pop();
        ++e.parts;
        queue.push(e);
    }
    std::map<std::pair<int, int>, int> parts;
    long double longestPart = 0;
    int cutEdges = 0;
    while (!queue.empty()) {
        const Edge& e = queue.top();
        parts[{e.outline, e.index}] = e.parts;
        longestPart = std::max(longestPart, e.Part());
        cutEdges += e.parts > 1 ? 1 : 0;
        queue.pop();
    }
    Bytes out;
    auto put = [&out](int code, const Equatorial& b1875) {
        const Equatorial j = skygeo::B1875ToJ2000(b1875);
        ardow::BoundRecord r;
        r.Con = uint8_t(code);
        r.RA.set(StoredRA(j.ra));
        r.Dec.set(j.dec);
        AppendRecord(out, r);
    };
    for (const auto& o : outlines) {
        for (std::size_t i = 0; i < o.vertices.size(); ++i) {
            const Equatorial& a = o.vertices[i];
            const Equatorial& b = o.vertices[(i + 1) % o.vertices.size()];
            put(o.code, a);
            const auto it = parts.find({o.code, int(i)});
            const int p = it == parts.end() ? 1 : it->second;
            const long double span = skygeo::HourDelta(b.ra - a.ra);
            for (int k = 1; k < p; ++k) put(o.code, {skygeo::Hours24(a.ra + span * k / p), a.dec});
        }
    }
    report.Add("BOUNDS.DAT",
               Format("%d corners + %d vertices on %d cut parallels = %zu records; longest piece of a "
                      "parallel now %.2f deg",
                      corners, inserted, cutEdges, out.size() / sizeof(ardow::BoundRecord), double(longestPart)));
    return out;
}

}  // namespace skygen
