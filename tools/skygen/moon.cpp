// moon.bmp: the near side as seen from Earth at zero libration, north up and
// Mare Crisium on the right, an orthographic projection of the Clementine
// mosaic; lunarlst.dat: 33 features placed with the same projection.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "chart/fonts.h"
#include "skygen.h"
#include "ui/canvas.h"

namespace skygen {

namespace {

constexpr int kWidth = 960, kHeight = 760;  // room right of the disc for the labels of the east limb
constexpr double kRadius = 365.0;           // the disc is 730 pixels across
constexpr double kCx = 480.0, kCy = 380.0;  // disc centre, pixel edges counted from 0
constexpr double kPi = 3.14159265358979323846;

// The features a beginner learns first: the great maria and bays, the bright
// rayed and walled craters, the mountain ranges round Mare Imbrium. Each label
// must read clearly beside its dot: Langrenus, whose dot lies under the label
// of Mare Fecunditatis, gives way to Posidonius on the shore of Serenitatis,
// and Rupes Recta, under the label of Mare Nubium, to Arzachel, the third of
// the chain Ptolemaeus, Alphonsus, Arzachel.
// clang-format off
const char* const kFeatures[] = {
    "Alphonsus", "Archimedes", "Aristarchus", "Arzachel", "Clavius", "Copernicus", "Eratosthenes", "Gassendi",
    "Grimaldi", "Kepler", "Mare Crisium", "Mare Fecunditatis", "Mare Frigoris", "Mare Humorum", "Mare Imbrium",
    "Mare Nectaris", "Mare Nubium", "Mare Serenitatis", "Mare Tranquillitatis", "Mare Vaporum", "Montes Alpes",
    "Montes Apenninus", "Montes Caucasus", "Oceanus Procellarum", "Petavius", "Plato", "Posidonius", "Ptolemaeus",
    "Schickard", "Sinus Iridum", "Sinus Medii", "Theophilus", "Tycho"};
// clang-format on
static_assert(std::size(kFeatures) == 33);

// The mosaic has small gaps without data, stored as black. Outside the polar
// caps (whose crater shadows are truly dark) such pixels, with a one-pixel
// margin for the JPEG ringing around them, are filled from their
// neighbours, ring by ring from the edge of each gap inwards.
QImage FillGaps(const QImage& source, int* filled) {
    QImage map = source;
    const int w = map.width(), h = map.height();
    std::vector<uint8_t> missing(std::size_t(w) * h, 0);
    auto at = [&](int x, int y) -> uint8_t& { return missing[std::size_t(y) * w + x]; };
    const int capRows = h / 12;  // 15 degrees of latitude at each pole
    for (int y = capRows; y < h - capRows; ++y)
        for (int x = 0; x < w; ++x)
            if (qGray(map.pixel(x, y)) <= 12)
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) at((x + dx + w) % w, std::clamp(y + dy, 0, h - 1)) = 1;
    *filled = int(std::count(missing.begin(), missing.end(), 1));
    for (bool any = true; any;) {
        any = false;
        std::vector<std::pair<int, QRgb>> ring;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (!at(x, y)) continue;
                int n = 0, sum[3] = {0, 0, 0};
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = (x + dx + w) % w, ny = y + dy;
                        if (ny < 0 || ny >= h || at(nx, ny)) continue;
                        const QRgb p = map.pixel(nx, ny);
                        sum[0] += qRed(p), sum[1] += qGreen(p), sum[2] += qBlue(p), ++n;
                    }
                if (n) ring.push_back({y * w + x, qRgb(sum[0] / n, sum[1] / n, sum[2] / n)});
            }
        for (const auto& [index, color] : ring) {
            map.setPixel(index % w, index / w, color);
            missing[std::size_t(index)] = 0;
            any = true;
        }
    }
    return map;
}

// Bilinear sample of the cylindrical map at selenographic longitude and latitude (radians).
QRgb SampleMap(const QImage& map, double lon, double lat) {
    const int w = map.width(), h = map.height();
    const double u = (lon / (2 * kPi) + 0.5) * w - 0.5;
    const double v = (0.5 - lat / kPi) * h - 0.5;
    const int u0 = int(std::floor(u)), v0 = int(std::floor(v));
    const double fu = u - u0, fv = v - v0;
    double rgb[3] = {0, 0, 0};
    for (int dv = 0; dv < 2; ++dv)
        for (int du = 0; du < 2; ++du) {
            const int x = ((u0 + du) % w + w) % w;
            const int y = std::clamp(v0 + dv, 0, h - 1);
            const double weight = (du ? fu : 1 - fu) * (dv ? fv : 1 - fv);
            const QRgb p = map.pixel(x, y);
            rgb[0] += weight * qRed(p);
            rgb[1] += weight * qGreen(p);
            rgb[2] += weight * qBlue(p);
        }
    return qRgb(int(std::lround(rgb[0])), int(std::lround(rgb[1])), int(std::lround(rgb[2])));
}

// Four samples per pixel, so that the limb is smooth.
QImage ProjectMoon(const QImage& map) {
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    img.fill(Qt::black);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            double rgb[3] = {0, 0, 0};
            int hits = 0;
            for (int s = 0; s < 4; ++s) {
                const double X = (x + 0.25 + 0.5 * (s & 1) - kCx) / kRadius;
                const double Y = (kCy - (y + 0.25 + 0.5 * (s >> 1))) / kRadius;
                const double rho2 = X * X + Y * Y;
                if (rho2 >= 1.0) continue;
                const QRgb p = SampleMap(map, std::atan2(X, std::sqrt(1.0 - rho2)), std::asin(Y));
                rgb[0] += qRed(p);
                rgb[1] += qGreen(p);
                rgb[2] += qBlue(p);
                ++hits;
            }
            if (hits)
                img.setPixel(
                    x, y,
                    qRgb(int(std::lround(rgb[0] / 4)), int(std::lround(rgb[1] / 4)), int(std::lround(rgb[2] / 4))));
        }
    return img;
}

}  // namespace

MoonPoint MoonPixel(double latDeg, double lonDeg) {
    const double lat = latDeg * kPi / 180, lon = lonDeg * kPi / 180;
    return {kCx + kRadius * std::cos(lat) * std::sin(lon), kCy - kRadius * std::sin(lat),
            std::cos(lat) * std::cos(lon) > 0};
}

std::vector<std::string> LabelClashes(const std::vector<LunarLabel>& labels, const ardow::FontSpec& font, int width,
                                      int height) {
    ui::Picture scratch;
    scratch.Create(1, 1);
    ui::PixelCanvas& canvas = scratch.canvas();
    canvas.SetFont(ardow::ToUiFont(font));
    std::vector<ui::Canvas::TextBox> boxes;
    for (const LunarLabel& l : labels) boxes.push_back(canvas.TextExtent(l.x + 3, l.y, l.name));
    auto meets = [](const ui::Canvas::TextBox& a, const ui::Canvas::TextBox& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    std::vector<std::string> clashes;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const auto& box = boxes[i];
        if (box.left < 0 || box.top < 0 || box.right > width || box.bottom > height)
            clashes.push_back("\"" + labels[i].name + "\" runs off the picture");
        for (std::size_t j = 0; j < labels.size(); ++j) {
            if (j > i && meets(box, boxes[j]))
                clashes.push_back("\"" + labels[i].name + "\" and \"" + labels[j].name + "\" overlap");
            const ui::Canvas::TextBox dot{labels[j].x - 1, labels[j].y - 1, labels[j].x + 2, labels[j].y + 2};
            if (j != i && meets(box, dot))
                clashes.push_back("\"" + labels[i].name + "\" covers the dot of " + labels[j].name);
        }
    }
    return clashes;
}

void BuildMoon(const Sources& sources, FileSet& files, Report& report) {
    int filled = 0;
    files["moon.bmp"] = EncodeBmp24(ProjectMoon(FillGaps(sources.moonMap, &filled)));

    std::vector<LunarLabel> labels;
    double nearestLimb = 1e9;
    for (const char* name : kFeatures) {
        const auto it = std::find_if(sources.lunar.begin(), sources.lunar.end(),
                                     [&](const LunarFeature& f) { return f.name == name; });
        if (it == sources.lunar.end())
            throw SourceError(std::string("lunar-features.tsv: no feature named \"") + name + "\"");
        const MoonPoint p = MoonPixel(it->lat, it->lon);
        if (!p.nearSide) throw SourceError(std::string("lunar-features.tsv: ") + name + " is not on the near side");
        nearestLimb = std::min(nearestLimb, kRadius - std::hypot(p.x - kCx, p.y - kCy));
        // The pixel the feature lies in: the lunar chart and the lunar quiz
        // centre their marks on it.
        labels.push_back({int(std::floor(p.x)), int(std::floor(p.y)), name});
    }
    const auto clashes = LabelClashes(labels, ardow::DefaultColorRecord().LunarLabelFont, kWidth, kHeight);
    if (!clashes.empty()) {
        std::string all;
        for (const auto& c : clashes) all += (all.empty() ? "" : "; ") + c;
        throw SourceError("lunarlst.dat: " + all);
    }
    std::vector<std::string> lines;
    for (const LunarLabel& l : labels) {
        char line[64];
        std::snprintf(line, sizeof line, "%3d %3d %s", l.x, l.y, l.name.c_str());
        lines.push_back(line);
    }
    files["lunarlst.dat"] = TextFile(lines);
    char figure[300];
    std::snprintf(figure, sizeof figure,
                  "Clementine mosaic of marble-qt-data %s; %d x %d, disc of %d pixels centred at (%d, %d); %d gap "
                  "pixels of the mosaic filled; 33 features, "
                  "the nearest %.0f pixels inside the limb",
                  sources.marbleVersion.c_str(), kWidth, kHeight, int(2 * kRadius), int(kCx), int(kCy), filled,
                  nearestLimb);
    report.Add("moon.bmp", figure);
    report.Add("lunarlst.dat", "33 features at the pixel they lie in; their labels, drawn at (x + 3, y) in the "
                               "factory lunar label font, overlap no other label and no other feature's dot, and "
                               "stay on the picture");
}

}  // namespace skygen
