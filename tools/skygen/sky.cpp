// The seven catalogues and the constellation, star, Messier type and Greek
// letter lists, from d3-celestial and the IAU Catalog of Star Names.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>
#include <queue>
#include <set>

#include "chart/renderer.h"
#include "chart/view.h"
#include "published.h"
#include "ui/platform.h"
#include "skygen.h"

namespace skygen {

using ardow::ConstAbbrev;
using skygeo::Equatorial;

int CodeOf(const std::string& abbr) {
    for (int i = 0; i < ardow::kConstCodes; ++i)
        if (abbr == ConstAbbrev[i]) return i;
    return -1;
}

namespace {

const std::string kBoundsJson = "constellations.bounds.json";
const std::string kLinesJson = "constellations.lines.json";

std::string Format(const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

std::string Pad(const std::string& s, std::size_t width) {
    return s.size() >= width ? s.substr(0, width) : s + std::string(width - s.size(), ' ');
}

std::string PadLeft(const std::string& s, std::size_t width) {
    return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

// A star's magnitude as the information panel shows it: the Real48 that
// starname.dat holds, to one decimal.
std::string StarListMag(const HipStar& star) { return ui::FormatFixed1(ardow::R48(star.mag)); }

// The code every Con field holds: the second part of Serpens counts as Serpens.
int ConCode(int outlineCode) { return outlineCode == ardow::kSerpensCauda ? ardow::kSerpens : outlineCode; }

long double Arcmin(long double degrees) { return degrees * 60.0L; }

// ---------------------------------------------------------------- boundaries

}  // namespace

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

// ---------------------------------------------------------------- chart centres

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

// ---------------------------------------------------------------- stars

const char* const kGreekNames[24][2] = {{"alf", "Alp"}, {"bet", "Bet"}, {"gam", "Gam"}, {"del", "Del"}, {"eps", "Eps"},
                                        {"zet", "Zet"}, {"eta", "Eta"}, {"tet", "The"}, {"iot", "Iot"}, {"kap", "Kap"},
                                        {"lam", "Lam"}, {"mu", "Mu"},   {"nu", "Nu"},   {"ksi", "Xi"},  {"omi", "Omi"},
                                        {"pi", "Pi"},   {"rho", "Rho"}, {"sig", "Sig"}, {"tau", "Tau"}, {"ups", "Ups"},
                                        {"phi", "Phi"}, {"chi", "Chi"}, {"psi", "Psi"}, {"ome", "Ome"}};

// The Symbol-face letters of the 24 Greek letters, alpha first, and the
// code points of the same letters.
const char kSymbolLetters[] = "abgdezhqiklmnxoprstufcyw";
const char32_t kGreekCodePoints[] = U"αβγδεζηθικλμνξοπρστυφχψω";

}  // namespace

int GreekIndex(const std::string& designation) {
    if (designation.size() < 2) return -1;
    const auto c0 = static_cast<unsigned char>(designation[0]), c1 = static_cast<unsigned char>(designation[1]);
    if ((c0 & 0xE0) != 0xC0) return -1;
    const char32_t cp = char32_t((c0 & 0x1F) << 6 | (c1 & 0x3F));
    for (int i = 0; i < 24; ++i)
        if (kGreekCodePoints[i] == cp) return i;
    return -1;
}

std::string GreekIdOf(const std::string& id, int* letterIndex) {
    std::string letters = id;
    while (!letters.empty() && std::isdigit(static_cast<unsigned char>(letters.back()))) letters.pop_back();
    *letterIndex = -1;
    for (int i = 0; i < 24; ++i)
        if (letters == kGreekNames[i][0]) {
            *letterIndex = i;
            return kGreekNames[i][1];
        }
    if (!id.empty() && letters.empty()) return std::to_string(std::stoi(id));
    return "";
}

namespace {

struct Stroke {
    int code;  // the figure's constellation in constellations.lines.json
    const HipStar* a;
    const HipStar* b;
    double fainterMag;
};

struct NamedStar {
    const HipStar* star;
    const IauName* iau;
    int con;
    int letter;  // index of the Bayer letter, or -1
    std::string greekId;
};

class SkyBuilder {
public:
    SkyBuilder(const Sources& src, FileSet& files, Report& report)
        : src_(src), files_(files), report_(report), outlines_(BuildOutlines(src, report)), finder_(outlines_) {}

    void Build() {
        CheckTiling(finder_, report_);
        files_["BOUNDS.DAT"] = BuildBounds(outlines_, report_);
        IndexStars();
        ChooseStrokes();
        BuildStars();
        BuildNamedStars();
        BuildGreekLabels();
        BuildLines();
        BuildConst();
        BuildMessier();
        BuildTypeAndGreekLists();
    }

private:
    int ConAt(const Equatorial& p, const std::string& what) const {
        const int code = finder_.Find(p);
        if (code < 0) throw SourceError(what + ": position in no constellation outline");
        return ConCode(code);
    }

    // Every Hipparcos star, brightest first (ties by HIP number), and by HIP
    // number and by its exact GeoJSON coordinates.
    void IndexStars() {
        for (const auto& s : src_.stars) byMag_.push_back(&s);
        std::sort(byMag_.begin(), byMag_.end(), BrighterFirst);
        if (byMag_.size() < std::size_t(ardow::kStarCount))
            throw SourceError("stars.6.json: " + std::to_string(byMag_.size()) + " stars, need " +
                              std::to_string(ardow::kStarCount));
        for (const auto* s : byMag_) {
            if (!byHip_.emplace(s->hip, s).second)
                throw SourceError("stars.6.json: HIP " + std::to_string(s->hip) + " appears twice");
            byGeo_[s->geo] = s;
        }
    }

    static bool BrighterFirst(const HipStar* a, const HipStar* b) {
        return a->mag != b->mag ? a->mag < b->mag : a->hip < b->hip;
    }

    // stars.dat: every end of a kept stroke, then the brightest other stars,
    // written brightest first.
    void BuildStars() {
        std::set<int> ends;
        for (const Stroke& s : strokes_) ends.insert({s.a->hip, s.b->hip});
        inDat_ = ends;
        const HipStar* faintestOther = nullptr;
        for (const auto* s : byMag_) {
            if (inDat_.size() == std::size_t(ardow::kStarCount)) break;
            if (inDat_.insert(s->hip).second) faintestOther = s;
        }
        if (inDat_.size() != std::size_t(ardow::kStarCount))
            throw SourceError("stars.6.json: " + std::to_string(inDat_.size()) + " stars for stars.dat, need " +
                              std::to_string(ardow::kStarCount));
        for (const auto* s : byMag_)
            if (inDat_.count(s->hip)) dat_.push_back(s);
        Bytes out;
        int conAgrees = 0, conKnown = 0;
        std::string conDiff;
        for (const HipStar* s : dat_) {
            ardow::StarRecord r;
            r.RA.set(StoredRA(s->pos.ra));
            r.Dec.set(s->pos.dec);
            r.Mag.set(s->mag);
            AppendRecord(out, r);
            if (!s->con.empty()) {
                ++conKnown;
                const char* con = ConstAbbrev[ConAt(s->pos, "stars.6.json")];
                if (s->con == con)
                    ++conAgrees;
                else
                    conDiff += Format(" HIP %d (%s, not %s);", s->hip, con, s->con.c_str());
            }
        }
        files_["stars.dat"] = out;
        int fainterEnds = 0;
        for (int hip : ends) fainterEnds += BrighterFirst(faintestOther, byHip_.at(hip)) ? 1 : 0;
        report_.Add("stars.dat",
                    Format("%d of %zu Hipparcos stars (stars.6.json), V %.2f (HIP %d) to %.2f: the %zu ends of "
                           "the LINES.DAT strokes (%d of them fainter than every other star kept), then the "
                           "brightest others (ties by HIP number) down to V %.2f (HIP %d)",
                           ardow::kStarCount, byMag_.size(), dat_.front()->mag, dat_.front()->hip, dat_.back()->mag,
                           ends.size(), fainterEnds, faintestOther->mag, faintestOther->hip));
        report_.Add("stars.dat",
                    Format("constellation by the boundaries agrees with starnames.json for %d of %d stars; "
                           "differs for:%s",
                           conAgrees, conKnown, conDiff.c_str()));
    }
    void BuildNamedStars() {
        struct Candidate {
            const HipStar* star;
            const IauName* iau;
        };
        std::vector<Candidate> candidates;
        int noHip = 0;
        for (const auto& n : src_.names) {
            const auto it = byHip_.find(n.hip);
            if (it == byHip_.end()) {
                ++noHip;
                continue;
            }
            candidates.push_back({it->second, &n});
        }
        std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
            return a.star->mag != b.star->mag ? a.star->mag < b.star->mag : a.star->hip < b.star->hip;
        });
        std::string tooLong, tooClose;
        std::set<std::string> names;
        for (const auto& c : candidates) {
            if (named_.size() == std::size_t(ardow::kNamedStarCount)) break;
            const std::string& name = c.iau->name;
            bool ascii = std::all_of(name.begin(), name.end(), [](char ch) { return ch >= ' ' && ch < 127; });
            if (name.size() > 15 || !ascii) {
                tooLong += " " + name;
                continue;
            }
            const auto close = std::find_if(named_.begin(), named_.end(), [&](const NamedStar& n) {
                return skygeo::Separation(n.star->pos, c.star->pos) < 1.0L / 60.0L;
            });
            if (close != named_.end()) {
                tooClose += " " + name + " (beside " + close->iau->name + ")";
                continue;
            }
            if (!names.insert(name).second) continue;
            NamedStar n{c.star, c.iau, ConAt(c.star->pos, "starname " + name), -1, ""};
            n.greekId = GreekIdOf(c.iau->id, &n.letter);
            named_.push_back(n);
        }
        if (named_.size() < std::size_t(ardow::kNamedStarCount))
            throw SourceError("IAU-CSN.txt: " + std::to_string(named_.size()) +
                              " named stars found among the stars of stars.6.json, need " +
                              std::to_string(ardow::kNamedStarCount));
        Bytes out;
        int conDiffers = 0, inDat = 0, noGreekId = 0, letterDiffers = 0, farFromIau = 0;
        long double worst = 0;
        std::string conDiff;
        for (const auto& n : named_) {
            ardow::NamedStarRecord r;
            r.RA.set(StoredRA(n.star->pos.ra));
            r.Dec.set(n.star->pos.dec);
            r.Mag.set(n.star->mag);
            r.Con = uint8_t(n.con);
            r.Name.assign(n.iau->name);
            r.GreekId.assign(n.greekId);
            AppendRecord(out, r);
            if (n.iau->con != ConstAbbrev[n.con]) {
                ++conDiffers;
                conDiff += " " + n.iau->name;
            }
            inDat += inDat_.count(n.star->hip) ? 1 : 0;
            noGreekId += n.greekId.empty() ? 1 : 0;
            if (n.letter >= 0 && GreekIndex(n.star->bayer) != n.letter) ++letterDiffers;
            const long double sep = skygeo::Separation(n.star->pos, n.iau->pos);
            worst = std::max(worst, sep);
            farFromIau += sep > 1.0L / 60.0L ? 1 : 0;
        }
        files_["starname.dat"] = out;
        report_.Add("starname.dat",
                    Format("%d brightest IAU-named stars, V %.2f (%s) to %.2f (%s); %d IAU names without a "
                           "star in stars.6.json; %d of them also in stars.dat",
                           ardow::kNamedStarCount, named_.front().star->mag, named_.front().iau->name.c_str(),
                           named_.back().star->mag, named_.back().iau->name.c_str(), noHip, inDat));
        report_.Add("starname.dat",
                    "left out, name over 15 characters or not plain ASCII:" + (tooLong.empty() ? " none" : tooLong) +
                        "; left out, within 1' of a brighter named star:" + (tooClose.empty() ? " none" : tooClose));
        report_.Add("starname.dat",
                    Format("constellation by the boundaries differs from the IAU catalogue for %d%s; "
                           "Hipparcos position differs from the IAU catalogue's by more than 1' for %d "
                           "(largest %.2f'); GreekId empty for %d; Bayer letter differs from "
                           "starnames.json for %d",
                           conDiffers, conDiff.c_str(), farFromIau, double(Arcmin(worst)), noGreekId, letterDiffers));
    }

    void BuildGreekLabels() {
        Bytes out;
        int count = 0, lettered = 0;
        double faintest = 0;
        for (const HipStar* s : dat_) {
            const int letter = GreekIndex(s->bayer);
            if (letter < 0) continue;
            ++lettered;
            if (count == ardow::kGreekLabelCount) continue;
            ardow::GreekLabelRecord r;
            r.RA.set(StoredRA(s->pos.ra));
            r.Dec.set(s->pos.dec);
            r.Letter = kSymbolLetters[letter];
            AppendRecord(out, r);
            faintest = s->mag;
            ++count;
        }
        if (count < ardow::kGreekLabelCount)
            throw SourceError("starnames.json: " + std::to_string(count) +
                              " stars of stars.dat have a Bayer letter, need " +
                              std::to_string(ardow::kGreekLabelCount));
        files_["greeklab.dat"] = out;
        report_.Add("greeklab.dat", Format("%d of the %d stars of stars.dat with a Greek Bayer letter, down to V %.2f",
                                           count, lettered, faintest));
    }

    // The star at a figure's end: the star of stars.6.json with the same
    // coordinates or else the nearest within 1 arcminute; where a brighter star
    // lies within 1 arcminute of it (the bright component of a close double,
    // as Cor Caroli beside alpha-1 CVn), the brightest such star.
    const HipStar* StarAt(const GeoPoint& g, int* movedToBright) const {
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

    // The figure strokes: every distinct stroke of constellations.lines.json,
    // less the ones with the faintest fainter end of the figures of more than
    // kKeptStrokes strokes, each of which keeps at least that many.
    void ChooseStrokes() {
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

    void BuildLines() {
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
    // Whether the point lies in the constellation (for Serpens, in either part),
    // and so do the eight points `margin` degrees around it.
    bool Inside(int code, const Equatorial& p, long double margin) const {
        if (ConCode(finder_.Find(p)) != code) return false;
        for (int bearing = 0; margin > 0 && bearing < 360; bearing += 45)
            if (ConCode(finder_.Find(skygeo::Offset(p, margin, bearing))) != code) return false;
        return true;
    }

    // The point nearest to the target that is Inside: the target itself, or the
    // first inside point on rings of 0.2 degree steps around it, out to 30 degrees.
    std::optional<Equatorial> NearestInside(int code, const Equatorial& target, long double margin) const {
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

    // What each constellation's chart is framed on: the ends of its strokes as
    // written to LINES.DAT (every constellation has a figure).
    std::vector<std::vector<Equatorial>> FramedPoints() const {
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

    // How the centres serve the charts, in the program's own projection: on the
    // default charts field in a 1280 x 800 window, for how many constellations
    // the whole figure shows, against d3-celestial's label points.
    void ReportChartFit(const std::vector<std::vector<Equatorial>>& framed, const std::vector<Equatorial>& centres,
                        const std::vector<Equatorial>& labels) {
        ardow::WindowGeometry window;
        window.ClientW = window.ImageW = 1280;
        window.ClientH = window.ImageH = 800;
        window.MidX = 640;
        window.MidY = 400;
        const int16_t field = DefaultOptionSet(4).FieldSizeDeg.get();
        auto wholeOnChart = [&](const Equatorial& centre, const std::vector<Equatorial>& points) {
            ardow::ViewState view;
            view.CenterRA = centre.ra;
            view.CenterDec = centre.dec;
            view.FieldSize = field;
            ardow::ApplyView(view, window);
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
        const int16_t limit = DefaultOptionSet(1).SouthLimitDeg.get();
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

    // const.dat: each constellation's chart centre, where its name is written too.
    void BuildConst() {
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

    // constlst.dat: the IAU's names and abbreviations, in code order. The list
    // is read by byte columns: the one accented name (Boötes) is written in
    // plain letters so every abbreviation stays in columns 21-23. Code 75
    // stands for the whole of Serpens, both parts.
    void BuildConstList() {
        std::vector<std::string> lines;
        std::string renamed;
        for (int code = 0; code < ardow::kConstCount; ++code) {
            const skygeo::IauConstellation& iau = skygeo::kIauConstellations[std::size_t(code)];
            if (iau.abbr != std::string(ConstAbbrev[code]))
                throw SourceError(Format("constellation code %d is %s in the program but %s in the IAU list", code,
                                         ConstAbbrev[code], iau.abbr));
            if (code != ardow::kSerpens && latin_[code] != iau.name)
                renamed += " " + latin_[code] + " -> " + iau.name + ";";
            const std::string name = iau.name == std::string(skygeo::kBootesUtf8) ? skygeo::kBootesPlain : iau.name;
            lines.push_back(" " + Pad(name, 19) + ConstAbbrev[code]);
        }
        files_["constlst.dat"] = TextFile(lines);
        report_.Add("constlst.dat",
                    "88 lines: blank, the IAU name in columns 2-20 (Boötes as Bootes), the IAU abbreviation in "
                    "21-23, in code order; names of constellations.json changed:" +
                        (renamed.empty() ? std::string(" none") : renamed));
    }

    static std::string TypeCode(const SourceMessier& m) {
        if (m.number == 40) return "DBL";  // Winnecke 4, a double star
        static const std::map<std::string, std::string> types = {
            {"g", "GAL"},   {"s", "GAL"},   {"s0", "GAL"}, {"sd", "GAL"},  {"i", "GAL"},
            {"e", "GAL"},   {"pn", "PLN"},  {"bn", "DFN"}, {"en", "DFN"},  {"rn", "DFN"},
            {"sfr", "DFN"}, {"snr", "DFN"}, {"oc", "OCL"}, {"pos", "OCL"}, {"gc", "GCL"}};
        const auto it = types.find(m.type);
        if (it == types.end())
            throw SourceError("messier.json: M" + std::to_string(m.number) + " has the unknown type \"" + m.type +
                              "\"");
        return it->second;
    }

    // The bare NGC number, or a designation of 5 or 6 characters.
    static std::string OtherId(const SourceMessier& m) {
        static const std::map<int, std::string> named = {{24, "IC4715"}, {40, "WNC 4"}, {45, "Mel 22"}};
        if (const auto it = named.find(m.number); it != named.end()) return it->second;
        std::string id;
        if (m.desig.rfind("NGC ", 0) == 0) {
            for (char c : m.desig.substr(4)) {
                if (!std::isdigit(static_cast<unsigned char>(c))) break;
                id += c;
            }
            if (id.empty() || id.size() > 4) id.clear();
        } else if (m.desig.rfind("IC ", 0) == 0) {
            id = "IC" + m.desig.substr(3);
            if (id.size() < 5 || id.size() > 6) id.clear();
        }
        if (id.empty())
            throw SourceError("messier.json: M" + std::to_string(m.number) + " has no usable designation (\"" +
                              m.desig + "\")");
        return id;
    }

    // "190x60" (arcminutes) as "190'x60'", within 8 characters.
    static std::string SizeText(const SourceMessier& m) {
        static const std::map<int, std::string> missing = {{40, "52\""}, {73, "2.8'"}};
        if (m.dim.empty()) {
            const auto it = missing.find(m.number);
            if (it == missing.end()) throw SourceError("messier.json: M" + std::to_string(m.number) + " has no size");
            return it->second;
        }
        const auto x = m.dim.find('x');
        if (x == std::string::npos) return m.dim + "'";
        std::string text = m.dim.substr(0, x) + "'x" + m.dim.substr(x + 1) + "'";
        if (text.size() > 8) text = m.dim + "'";
        if (text.size() > 8)
            throw SourceError("messier.json: M" + std::to_string(m.number) + " size \"" + m.dim + "\" too long");
        return text;
    }

    void BuildMessier() {
        std::vector<const SourceMessier*> list(ardow::kMessierCount + 1, nullptr);
        for (const auto& m : src_.messier)
            if (m.number >= 1 && m.number <= ardow::kMessierCount) list[m.number] = &m;
        const int found = int(std::count_if(list.begin() + 1, list.end(), [](auto* p) { return p != nullptr; }));
        if (src_.messier.size() != std::size_t(ardow::kMessierCount) || found != ardow::kMessierCount)
            throw SourceError("messier.json: " + std::to_string(src_.messier.size()) + " objects, " +
                              std::to_string(found) + " of M1 to M110, need all " +
                              std::to_string(ardow::kMessierCount));
        Bytes out;
        std::map<std::string, int> types;
        int ngc = 0;
        std::string magChanged;
        for (int n = 1; n <= ardow::kMessierCount; ++n) {
            const SourceMessier& m = *list[n];
            ardow::MessierRecord r;
            r.RA.set(StoredRA(m.pos.ra));
            r.Dec.set(m.pos.dec);
            r.Con = uint8_t(ConAt(m.pos, "messier.json M" + std::to_string(n)));
            const std::string type = TypeCode(m);
            r.ObjType.assign(type);
            const std::string id = OtherId(m);
            r.OtherId.assign(id);
            // The source gives photographic magnitudes for a few objects: where
            // it is far from the second list's visual magnitude, that one is taken.
            const int sourceTenths = skygeo::Tenths(m.mag), visualTenths = skygeo::Tenths(skygeo::kMessierVisualMag[n - 1]);
            const bool replaced = std::abs(sourceTenths - visualTenths) > skygeo::kMessierMagTolerance;
            if (replaced) magChanged += Format(" M%d %.1f -> %.1f;", n, sourceTenths / 10.0, visualTenths / 10.0);
            r.MagTenths = uint8_t(std::clamp(replaced ? visualTenths : sourceTenths, 0, 255));
            r.Size.assign(SizeText(m));
            AppendRecord(out, r);
            types[type]++;
            ngc += id.size() <= 4 ? 1 : 0;
        }
        files_["MESSIER.DAT"] = out;
        std::string counts;
        for (const auto& [t, c] : types) counts += Format(" %s %d", t.c_str(), c);
        report_.Add("MESSIER.DAT", Format("110 objects; types:%s; %d with an NGC number, %d with another designation",
                                          counts.c_str(), ngc, ardow::kMessierCount - ngc));
        report_.Add("MESSIER.DAT", Format("magnitudes more than %.1f from the second list of visual magnitudes, "
                                          "replaced by it:%s",
                                          skygeo::kMessierMagTolerance / 10.0, magChanged.c_str()));
    }

    void BuildTypeAndGreekLists() {
        files_["mtypelst.dat"] = TextFile(
            {"Galaxy", "Planetary Nebula", "Diffuse Nebula", "Open Cluster", "Globular Cluster", "Double Star"});
        files_["greeklst.dat"] =
            TextFile({"alpha", "beta",  "gamma",  "delta",   "epsilon", "zeta", "eta",     "theta",
                      "iota",  "kappa", "lambda", "mu",      "nu",      "xi",   "omicron", "pi",
                      "rho",   "sigma", "tau",    "upsilon", "phi",     "chi",  "psi",     "omega"});
        std::vector<const NamedStar*> sorted;
        for (const auto& n : named_) sorted.push_back(&n);
        std::sort(sorted.begin(), sorted.end(),
                  [](const NamedStar* a, const NamedStar* b) { return a->iau->name < b->iau->name; });
        std::vector<std::string> lines;
        for (const NamedStar* n : sorted)
            lines.push_back(Pad(n->greekId, 3) + " " + ConstAbbrev[n->con] + " " + PadLeft(StarListMag(*n->star), 4) +
                            " " + Pad(n->iau->name, 15));
        files_["starlst.dat"] = TextFile(lines);
        report_.Add("starlst.dat", Format("%zu lines in name order: GreekId, constellation and V in columns 1-13, the "
                                          "name of starname.dat in 14-28",
                                          lines.size()));
    }

    const Sources& src_;
    FileSet& files_;
    Report& report_;
    std::vector<skygeo::Outline> outlines_;
    skygeo::ConstellationFinder finder_;
    std::vector<const HipStar*> byMag_;
    std::map<int, const HipStar*> byHip_;
    std::map<GeoPoint, const HipStar*> byGeo_;
    std::set<int> inDat_;                // HIP numbers of the stars of stars.dat
    std::vector<const HipStar*> dat_;  // the stars of stars.dat, in file order
    std::vector<Stroke> strokes_;      // the strokes of LINES.DAT
    int sourceStrokes_ = 0, distinctStrokes_ = 0, unmatchedEnds_ = 0, movedToBright_ = 0, keptPerFigure_ = 0;
    double faintestDropped_ = 99;
    std::vector<NamedStar> named_;
    std::vector<std::string> latin_;
};

}  // namespace

void BuildSky(const Sources& sources, FileSet& files, Report& report) { SkyBuilder(sources, files, report).Build(); }

}  // namespace skygen
