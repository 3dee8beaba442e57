#pragma once
// Private to the sky generator: the builder of the seven catalogues and the
// lists, whose parts live in sky_bounds.cpp, sky_stars.cpp, sky_figures.cpp
// and sky_lists.cpp, and the small helpers they share.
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

inline const std::string kBoundsJson = "constellations.bounds.json";
inline const std::string kLinesJson = "constellations.lines.json";

inline std::string Format(const char* format, ...) {
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

inline std::string Pad(const std::string& s, std::size_t width) {
    return s.size() >= width ? s.substr(0, width) : s + std::string(width - s.size(), ' ');
}

inline std::string PadLeft(const std::string& s, std::size_t width) {
    return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

// A star's magnitude as the information panel shows it: the Real48 that
// starname.dat holds, to one decimal.
inline std::string StarListMag(const HipStar& star) { return ui::FormatFixed1(ardow::R48(star.mag)); }

// The code every Con field holds: the second part of Serpens counts as Serpens.
inline int ConCode(int outlineCode) { return outlineCode == ardow::kSerpensCauda ? ardow::kSerpens : outlineCode; }

inline long double Arcmin(long double degrees) { return degrees * 60.0L; }

// The constellation outlines, their check and BOUNDS.DAT (sky_bounds.cpp).
std::vector<skygeo::Outline> BuildOutlines(const Sources& src, Report& report);
void CheckTiling(const skygeo::ConstellationFinder& finder, Report& report);
Bytes BuildBounds(const std::vector<skygeo::Outline>& outlines, Report& report);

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
    void Build();

private:
    int ConAt(const Equatorial& p, const std::string& what) const {
        const int code = finder_.Find(p);
        if (code < 0) throw SourceError(what + ": position in no constellation outline");
        return ConCode(code);
    }
    // Every Hipparcos star, brightest first (ties by HIP number), and by HIP
    // number and by its exact GeoJSON coordinates.
    void IndexStars();
    static bool BrighterFirst(const HipStar* a, const HipStar* b);
    // stars.dat: every end of a kept stroke, then the brightest other stars,
    // written brightest first.
    void BuildStars();
    void BuildNamedStars();
    void BuildGreekLabels();
    // The star at a figure's end: the star of stars.6.json with the same
    // coordinates or else the nearest within 1 arcminute; where a brighter star
    // lies within 1 arcminute of it (the bright component of a close double,
    // as Cor Caroli beside alpha-1 CVn), the brightest such star.
    const HipStar* StarAt(const GeoPoint& g, int* movedToBright) const;
    // The figure strokes: every distinct stroke of constellations.lines.json,
    // less the ones with the faintest fainter end of the figures of more than
    // kKeptStrokes strokes, each of which keeps at least that many.
    void ChooseStrokes();
    void BuildLines();
    // Whether the point lies in the constellation (for Serpens, in either part),
    // and so do the eight points `margin` degrees around it.
    bool Inside(int code, const Equatorial& p, long double margin) const;
    // The point nearest to the target that is Inside: the target itself, or the
    // first inside point on rings of 0.2 degree steps around it, out to 30 degrees.
    std::optional<Equatorial> NearestInside(int code, const Equatorial& target, long double margin) const;
    // What each constellation's chart is framed on: the ends of its strokes as
    // written to LINES.DAT (every constellation has a figure).
    std::vector<std::vector<Equatorial>> FramedPoints() const;
    // How the centres serve the charts, in the program's own projection: on the
    // default charts field in a 1280 x 800 window, for how many constellations
    // the whole figure shows, against d3-celestial's label points.
    void ReportChartFit(const std::vector<std::vector<Equatorial>>& framed, const std::vector<Equatorial>& centres,
                        const std::vector<Equatorial>& labels);
    // const.dat: each constellation's chart centre, where its name is written too.
    void BuildConst();
    // constlst.dat: the IAU's names and abbreviations, in code order. The list
    // is read by byte columns: the one accented name (Boötes) is written in
    // plain letters so every abbreviation stays in columns 21-23. Code 75
    // stands for the whole of Serpens, both parts.
    void BuildConstList();
    static std::string TypeCode(const SourceMessier& m);
    // The bare NGC number, or a designation of 5 or 6 characters.
    static std::string OtherId(const SourceMessier& m);
    // "190x60" (arcminutes) as "190'x60'", within 8 characters.
    static std::string SizeText(const SourceMessier& m);
    void BuildMessier();
    // mnames.dat: messier.json's common names, in their catalogue spelling,
    // then the table of common names.
    void BuildMessierNames();
    void BuildTypeAndGreekLists();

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

}  // namespace skygen
