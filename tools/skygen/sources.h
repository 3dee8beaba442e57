#pragma once
// The pinned public sources of the sky data, read into plain tables. Every
// position is J2000 unless said otherwise.
#include <QImage>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "sky_geometry.h"

namespace skygen {

// A source that cannot give what the data need; the message names the file and
// what was found there.
struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Longitude and latitude exactly as written in a d3-celestial GeoJSON file, so
// that a figure's end can be matched to its star without rounding.
using GeoPoint = std::pair<double, double>;

struct HipStar {  // stars.6.json joined with starnames.json
    int hip = 0;
    double mag = 0;
    GeoPoint geo;
    skygeo::Equatorial pos;
    std::string bayer;  // Bayer designation as in starnames.json (Greek or Latin letter, digits), or empty
    std::string con;    // starnames.json's constellation, kept only to compare with the boundaries
};

struct SourceRing {  // constellations.bounds.json
    std::string abbr;
    std::vector<skygeo::Equatorial> vertices;  // without the repeated closing vertex
};

struct SourceFigure {  // constellations.lines.json
    std::string abbr;
    std::vector<std::vector<GeoPoint>> polylines;
};

struct SourceConstellation {  // constellations.json
    std::string abbr, name;
    skygeo::Equatorial label;  // where d3-celestial writes the name
};

struct SourceMessier {  // messier.json
    int number = 0;
    skygeo::Equatorial pos;
    std::string type, desig, dim;
    std::string alt;  // the common name, or empty
    double mag = 0;
};

struct IauName {  // IAU-CSN.txt
    std::string name, id, con;
    int hip = 0;  // 0 when the star has no HIP number
    double vmag = 0;
    skygeo::Equatorial pos;
};

struct LunarFeature {  // lunar-features.tsv
    std::string name;
    double lat = 0, lon = 0;  // selenographic degrees, north and east positive
};

struct Sources {
    std::string celestialVersion, marbleVersion;
    std::vector<HipStar> stars;
    std::vector<SourceRing> bounds;
    std::vector<SourceFigure> figures;
    std::vector<SourceConstellation> constellations;
    std::vector<SourceMessier> messier;
    std::vector<IauName> names;
    std::vector<LunarFeature> lunar;
    QImage moonMap;  // simple cylindrical, longitude 0 at the centre, east to the right
};

// Reads every source; throws SourceError when a file is missing or malformed.
Sources LoadSources(const std::string& sourcesDir, const std::string& inputsDir);

}  // namespace skygen
