#include "sources.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <fstream>
#include <sstream>

namespace skygen {

namespace {

QByteArray ReadBytes(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) throw SourceError(path + ": cannot be read");
    return f.readAll();
}

QJsonDocument ReadJson(const std::string& path) {
    QJsonParseError error;
    QJsonDocument doc = QJsonDocument::fromJson(ReadBytes(path), &error);
    if (doc.isNull()) throw SourceError(path + ": not valid JSON (" + error.errorString().toStdString() + ")");
    return doc;
}

QJsonArray Features(const std::string& path) { return ReadJson(path).object().value("features").toArray(); }

// d3-celestial gives longitudes in [-180, 180]: right ascension in degrees.
skygeo::Equatorial FromGeo(double lon, double lat) {
    return {skygeo::Hours24(static_cast<long double>(lon) / 15.0L), static_cast<long double>(lat)};
}

GeoPoint Geo(const QJsonValue& pair) {
    const QJsonArray a = pair.toArray();
    return {a.at(0).toDouble(), a.at(1).toDouble()};
}

// A JSON field that d3-celestial writes either as a number or as a string.
double Number(const QJsonValue& v) { return v.isString() ? v.toString().toDouble() : v.toDouble(); }

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

std::vector<HipStar> LoadStars(const std::string& dir) {
    const std::string namesPath = dir + "/starnames.json";
    const QJsonObject names = ReadJson(namesPath).object();
    std::vector<HipStar> stars;
    for (const QJsonValue& f : Features(dir + "/stars.6.json")) {
        const QJsonObject o = f.toObject();
        HipStar s;
        s.hip = o.value("id").toInt();
        s.mag = Number(o.value("properties").toObject().value("mag"));
        s.geo = Geo(o.value("geometry").toObject().value("coordinates"));
        s.pos = FromGeo(s.geo.first, s.geo.second);
        const QJsonObject n = names.value(QString::number(s.hip)).toObject();
        s.bayer = n.value("bayer").toString().toStdString();
        s.con = n.value("c").toString().toStdString();
        stars.push_back(s);
    }
    return stars;
}

std::vector<SourceRing> LoadBounds(const std::string& dir) {
    std::vector<SourceRing> rings;
    for (const QJsonValue& f : Features(dir + "/constellations.bounds.json")) {
        const QJsonObject o = f.toObject();
        const QJsonArray polygon = o.value("geometry").toObject().value("coordinates").toArray();
        if (polygon.size() != 1)
            throw SourceError(dir + "/constellations.bounds.json: " + o.value("id").toString().toStdString() + " has " +
                              std::to_string(polygon.size()) + " rings, expected 1");
        SourceRing ring;
        ring.abbr = o.value("id").toString().toStdString();
        const QJsonArray points = polygon.at(0).toArray();
        for (const QJsonValue& p : points) {
            const GeoPoint g = Geo(p);
            ring.vertices.push_back(FromGeo(g.first, g.second));
        }
        if (points.size() > 1 && Geo(points.first()) == Geo(points.last())) ring.vertices.pop_back();
        rings.push_back(ring);
    }
    return rings;
}

std::vector<SourceFigure> LoadFigures(const std::string& dir) {
    std::vector<SourceFigure> figures;
    for (const QJsonValue& f : Features(dir + "/constellations.lines.json")) {
        const QJsonObject o = f.toObject();
        SourceFigure fig;
        fig.abbr = o.value("id").toString().toStdString();
        for (const QJsonValue& line : o.value("geometry").toObject().value("coordinates").toArray()) {
            std::vector<GeoPoint> poly;
            for (const QJsonValue& p : line.toArray()) poly.push_back(Geo(p));
            fig.polylines.push_back(poly);
        }
        figures.push_back(fig);
    }
    return figures;
}

std::vector<SourceConstellation> LoadConstellations(const std::string& dir) {
    std::vector<SourceConstellation> list;
    for (const QJsonValue& f : Features(dir + "/constellations.json")) {
        const QJsonObject o = f.toObject();
        const QJsonObject props = o.value("properties").toObject();
        SourceConstellation c;
        c.abbr = o.value("id").toString().toStdString();
        c.name = props.value("name").toString().toStdString();
        const GeoPoint label = Geo(o.value("geometry").toObject().value("coordinates"));
        c.label = FromGeo(label.first, label.second);
        list.push_back(c);
    }
    return list;
}

std::vector<SourceMessier> LoadMessier(const std::string& dir) {
    std::vector<SourceMessier> list;
    for (const QJsonValue& f : Features(dir + "/messier.json")) {
        const QJsonObject o = f.toObject();
        const QJsonObject props = o.value("properties").toObject();
        SourceMessier m;
        const QString id = o.value("id").toString();
        m.number = id.startsWith('M') ? id.mid(1).toInt() : 0;
        const GeoPoint g = Geo(o.value("geometry").toObject().value("coordinates"));
        m.pos = FromGeo(g.first, g.second);
        m.type = props.value("type").toString().toStdString();
        m.desig = props.value("desig").toString().toStdString();
        m.dim = props.value("dim").toString().toStdString();
        m.alt = props.value("alt").toString().toStdString();
        m.mag = Number(props.value("mag"));
        list.push_back(m);
    }
    return list;
}

// The catalogue is a fixed-column table whose later columns hold UTF-8 Greek
// letters, so only the first three columns are cut by position and the rest
// are split at blanks: IDb, Con, #, WDS_J, Vmag, HIP, HD, RA, Dec, Date.
std::vector<IauName> LoadIauNames(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw SourceError(path + ": cannot be read");
    std::vector<IauName> names;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#' || line.rfind("Name ", 0) == 0) continue;
        if (line.size() < 38) throw SourceError(path + ": line " + std::to_string(lineNo) + " is too short");
        IauName n;
        n.name = Trim(line.substr(0, 18));
        n.id = Trim(line.substr(31, 6));
        std::istringstream rest(line.substr(37));
        std::vector<std::string> t;
        for (std::string w; rest >> w;) t.push_back(w);
        if (t.size() != 10)
            throw SourceError(path + ": line " + std::to_string(lineNo) + " has " + std::to_string(t.size()) +
                              " fields after the IDs, expected 10");
        n.con = t[1];
        n.vmag = t[4] == "-" ? 99.0 : std::stod(t[4]);
        n.hip = t[5] == "-" ? 0 : std::stoi(t[5]);
        n.pos = {skygeo::Hours24(std::stold(t[7]) / 15.0L), std::stold(t[8])};
        names.push_back(n);
    }
    return names;
}

std::vector<LunarFeature> LoadLunar(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw SourceError(path + ": cannot be read");
    std::vector<LunarFeature> list;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || line.rfind("name\t", 0) == 0) continue;
        std::istringstream fields(line);
        LunarFeature f;
        std::string lat, lon;
        if (!std::getline(fields, f.name, '\t') || !std::getline(fields, lat, '\t') || !std::getline(fields, lon, '\t'))
            throw SourceError(path + ": malformed line \"" + line + "\"");
        f.lat = std::stod(lat);
        f.lon = std::stod(lon);
        list.push_back(f);
    }
    return list;
}

}  // namespace

Sources LoadSources(const std::string& sourcesDir, const std::string& inputsDir) {
    Sources s;
    const std::string celestial = sourcesDir + "/d3-celestial";
    s.celestialVersion = ReadJson(celestial + "/package.json").object().value("version").toString().toStdString();
    if (s.celestialVersion != "0.7.35")
        throw SourceError(celestial + "/package.json: version \"" + s.celestialVersion +
                          "\", expected the pinned 0.7.35");
    const std::string data = celestial + "/data";
    s.stars = LoadStars(data);
    s.bounds = LoadBounds(data);
    s.figures = LoadFigures(data);
    s.constellations = LoadConstellations(data);
    s.messier = LoadMessier(data);
    s.names = LoadIauNames(inputsDir + "/IAU-CSN.txt");
    s.lunar = LoadLunar(inputsDir + "/lunar-features.tsv");

    const std::string moonPath = sourcesDir + "/clementine.jpg";
    if (!s.moonMap.load(QString::fromStdString(moonPath))) throw SourceError(moonPath + ": cannot be read as an image");
    if (s.moonMap.width() != 2 * s.moonMap.height() || s.moonMap.height() < 512)
        throw SourceError(moonPath + ": " + std::to_string(s.moonMap.width()) + " x " +
                          std::to_string(s.moonMap.height()) + " pixels, expected a 2:1 simple cylindrical map");
    s.moonMap = s.moonMap.convertToFormat(QImage::Format_RGB32);
    std::ifstream version(sourcesDir + "/marble-qt-data.version");
    std::getline(version, s.marbleVersion);
    return s;
}

}  // namespace skygen
