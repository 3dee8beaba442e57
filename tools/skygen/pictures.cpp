// title.bmp, grscrn.bmp, and the BMP writer of every picture.
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

#include "skygen.h"

namespace skygen {

namespace {

void Put16(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void Put32(Bytes& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// Stereographic projection about a centre, in radians of the unit sphere.
struct Stereographic {
    double ra0, dec0;  // radians
    bool Project(const skygeo::Equatorial& p, double& x, double& y) const {
        const double ra = double(p.ra) * M_PI / 12, dec = double(p.dec) * M_PI / 180;
        const double cosc = std::sin(dec0) * std::sin(dec) + std::cos(dec0) * std::cos(dec) * std::cos(ra - ra0);
        if (cosc < -0.5) return false;
        const double k = 2 / (1 + cosc);
        x = -k * std::cos(dec) * std::sin(ra - ra0);  // east to the left, as the sky is seen
        y = -k * (std::cos(dec0) * std::sin(dec) - std::sin(dec0) * std::cos(dec) * std::cos(ra - ra0));
        return true;
    }
};

// The winter sky around Orion, from the sources' own stars and figures.
QImage TitlePicture(const Sources& src) {
    constexpr int w = 720, h = 450;
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0, QColor(4, 8, 34));
    sky.setColorAt(1, QColor(14, 22, 58));
    p.fillRect(img.rect(), sky);

    const Stereographic proj{5.9 * M_PI / 12, 8.0 * M_PI / 180};
    const double scale = w / 1.45;  // about 80 degrees across
    auto toPixel = [&](const skygeo::Equatorial& e, QPointF& out) {
        double x, y;
        if (!proj.Project(e, x, y)) return false;
        out = QPointF(w / 2.0 + x * scale, h / 2.0 + 40 + y * scale);
        return true;
    };
    p.setPen(QPen(QColor(60, 90, 140), 1.0));
    for (const auto& fig : src.figures)
        for (const auto& poly : fig.polylines)
            for (std::size_t i = 1; i < poly.size(); ++i) {
                QPointF a, b;
                if (toPixel({skygeo::Hours24(poly[i - 1].first / 15.0), poly[i - 1].second}, a) &&
                    toPixel({skygeo::Hours24(poly[i].first / 15.0), poly[i].second}, b))
                    p.drawLine(a, b);
            }
    p.setPen(Qt::NoPen);
    for (const auto& s : src.stars) {
        QPointF c;
        if (!toPixel(s.pos, c) || !img.rect().adjusted(-5, -5, 5, 5).contains(c.toPoint())) continue;
        const double r = std::clamp(3.4 - 0.55 * s.mag, 0.55, 4.5);
        const int level = int(std::clamp(255 - 18 * std::max(0.0, s.mag - 2.0), 120.0, 255.0));
        p.setBrush(QColor(level, level, std::min(255, level + 10)));
        p.drawEllipse(c, r, r);
    }

    QFont title("Liberation Serif");
    title.setPixelSize(58);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(0, 0, 0, 150));
    const QRect band(0, 40, w, 80);
    p.drawText(band.translated(2, 3), Qt::AlignCenter, "Ardo Night Tutor");
    p.setPen(QColor(250, 226, 150));
    p.drawText(band, Qt::AlignCenter, "Ardo Night Tutor");
    QFont sub("Liberation Sans");
    sub.setPixelSize(17);
    p.setFont(sub);
    p.setPen(QColor(190, 205, 235));
    p.drawText(QRect(0, 118, w, 30), Qt::AlignCenter,
               "constellations \u00b7 bright stars \u00b7 Messier objects \u00b7 the Moon");
    p.end();
    return img;
}

// A calm, softly lit backdrop for the large Greek letter.
QImage GreekBackdrop() {
    constexpr int w = 640, h = 480;
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    QRadialGradient glow(w / 2.0, h / 2.0, w * 0.62);
    glow.setColorAt(0, QColor(34, 48, 84));
    glow.setColorAt(1, QColor(8, 12, 30));
    p.fillRect(img.rect(), glow);
    p.end();
    return img;
}

}  // namespace

Bytes EncodeBmp24(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const uint32_t w = uint32_t(image.width()), h = uint32_t(image.height());
    const uint32_t rowBytes = (w * 3 + 3) & ~3u;
    const uint32_t dataBytes = rowBytes * h;
    Bytes b;
    b.reserve(54 + dataBytes);
    b.push_back('B');
    b.push_back('M');
    Put32(b, 54 + dataBytes);
    Put32(b, 0);
    Put32(b, 54);
    Put32(b, 40);
    Put32(b, w);
    Put32(b, h);  // positive: rows stored bottom-up
    Put16(b, 1);
    Put16(b, 24);
    Put32(b, 0);
    Put32(b, dataBytes);
    Put32(b, 2835);  // 72 dpi
    Put32(b, 2835);
    Put32(b, 0);
    Put32(b, 0);
    for (uint32_t row = h; row-- > 0;) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(int(row)));
        for (uint32_t x = 0; x < w; ++x) {
            b.push_back(uint8_t(qBlue(line[x])));
            b.push_back(uint8_t(qGreen(line[x])));
            b.push_back(uint8_t(qRed(line[x])));
        }
        for (uint32_t pad = w * 3; pad < rowBytes; ++pad) b.push_back(0);
    }
    return b;
}

void BuildPictures(const Sources& sources, FileSet& files, Report& report) {
    files["title.bmp"] = EncodeBmp24(TitlePicture(sources));
    files["grscrn.bmp"] = EncodeBmp24(GreekBackdrop());
    report.Add("title.bmp", "720 x 450, 24-bit: the program's name over the Hipparcos stars and figures around Orion");
    report.Add("grscrn.bmp", "640 x 480, 24-bit: a soft blue radial gradient");
}

}  // namespace skygen
