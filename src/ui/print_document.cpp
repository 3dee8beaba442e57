#include "ui/print_document.h"

#include <algorithm>
#include <cmath>

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "ui/qt_bridge.h"

namespace ui {

namespace {

// Page units: dots at this resolution, so placement is exact to a tenth of a millimetre.
constexpr int kDotsPerInch = 600;
constexpr double kMmPerInch = 25.4, kPointsPerInch = 72;
double Dots(double mm) { return mm * kDotsPerInch / kMmPerInch; }
double PointsToDots(double points) { return points * kDotsPerInch / kPointsPerInch; }
// A picture is embedded with every pixel repeated a whole number of times,
// enough for at least this many dots per inch, so no printer smooths it.
constexpr int kPictureDpi = 200;

QFont PaperFont(const Font& f) {
    QFont q = ToQFont(f);
    q.setPointSizeF(std::max(f.points, kSmallestPrintPoints));  // points on paper, not at the screen's 96 dpi
    return q;
}

// Patterns on paper, in millimetres of ink and gap.
constexpr double kDashMm = 1.6, kDashGapMm = 0.8, kDotMm = 0.25, kDotGapMm = 0.6;

QPen PaperPen(Color color, PaperLine line) {
    const double width = PointsToDots(line.points);
    QPen pen(ToQColor(color), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    const double unit = width / Dots(1);  // Qt measures dashes in pen widths
    if (line.stroke == PaperStroke::Dashed) pen.setDashPattern({kDashMm / unit, kDashGapMm / unit});
    if (line.stroke == PaperStroke::Dotted) pen.setDashPattern({kDotMm / unit, kDotGapMm / unit});
    return pen;
}

// A chart's coordinates mapped onto a rectangle of the page. A point of the
// chart is the centre of its pixel, a box's edges are the pixels' edges, so
// every mark sits where it sits on the screen. Nothing leaves the rectangle:
// lines are cut at its edges and marks outside it are left out, for SVG
// readers that do not clip.
class VectorCanvas final : public Canvas {
public:
    VectorCanvas(QPainter& painter, QPaintDevice& device, QRectF area, int unitsW, int unitsH)
        : p_(painter), device_(device), area_(area), sx_(area.width() / unitsW), sy_(area.height() / unitsH) {}

    void SetPenColor(Color c) override { penColor_ = c; }
    void SetPenStyle(PenStyle) override {}  // paper strokes come from SetPaperLine
    void SetPenWidth(int) override {}
    void SetPenMode(PenMode) override {}
    void SetPaperLine(PaperLine line) override { paperLine_ = line; }
    void SetBrushColor(Color c) override { brushColor_ = c; }
    void SetBrushStyle(BrushStyle s) override { brushStyle_ = s; }
    void SetFont(const Font& f) override { font_ = f; }

    void SetPixel(int x, int y, Color c) override {
        const QRectF r(Edge(x, y), QSizeF(sx_, sy_));
        if (area_.contains(r.center())) p_.fillRect(r & area_, ToQColor(c));
    }
    void MoveTo(int x, int y) override { at_ = Centre(x, y); }
    void LineTo(int x, int y) override {
        QPointF a = at_, b = Centre(x, y);
        at_ = b;
        if (!Clip(a, b)) return;
        Begin();
        p_.setPen(PaperPen(penColor_, paperLine_));
        p_.drawLine(a, b);
    }
    void Ellipse(int x1, int y1, int x2, int y2) override {
        const QRectF box = QRectF(Edge(x1, y1), Edge(x2, y2)).normalized();
        if (!area_.contains(box.center())) return;
        Begin();
        p_.setPen(PaperPen(penColor_, paperLine_));
        if (brushStyle_ == BrushStyle::Solid)
            p_.setBrush(ToQColor(brushColor_));
        else
            p_.setBrush(Qt::NoBrush);
        p_.drawEllipse(box);
    }
    void FillRect(int x1, int y1, int x2, int y2) override {
        const QRectF r = QRectF(Edge(x1, y1), Edge(x2, y2)).normalized() & area_;
        if (!r.isEmpty()) p_.fillRect(r, ToQColor(brushColor_));
    }
    void TextOut(int x, int y, const std::string& text) override {
        const QPointF corner = Edge(x, y);
        if (text.empty() || !area_.contains(corner)) return;
        const QFont font = PaperFont(font_);
        const QFontMetricsF metrics(font, &device_);
        const QString shown = TextForFace(text, font_.face);
        // A label that would run over the frame is left out rather than cut.
        if (corner.x() + metrics.horizontalAdvance(shown) > area_.right() || corner.y() + metrics.height() > area_.bottom())
            return;
        Begin();
        p_.setFont(font);
        p_.setPen(ToQColor(font_.color));
        p_.drawText(QPointF(corner.x(), corner.y() + metrics.ascent()), shown);
    }
    TextBox TextExtent(int x, int y, const std::string& text) override {
        if (text.empty()) return {x, y, x, y};
        const QFontMetricsF metrics(PaperFont(font_), &device_);
        const double w = metrics.horizontalAdvance(TextForFace(text, font_.face)) / sx_, h = metrics.height() / sy_;
        return {x, y, x + int(std::ceil(w)), y + int(std::ceil(h))};
    }
    void Star(int x, int y, Color c, std::span<const PixelOffset>, double paperDiameterMm) override {
        const QPointF centre = Centre(x, y);
        if (!area_.contains(centre)) return;
        Begin();
        p_.setPen(Qt::NoPen);
        p_.setBrush(ToQColor(c));
        const double r = Dots(paperDiameterMm) / 2;
        p_.drawEllipse(centre, r, r);
    }

private:
    QPointF Edge(double x, double y) const { return {area_.left() + x * sx_, area_.top() + y * sy_}; }
    QPointF Centre(int x, int y) const { return Edge(x + 0.5, y + 0.5); }
    void Begin() { p_.setRenderHint(QPainter::Antialiasing, true); }

    // Liang-Barsky: the part of a..b inside the area; false when none is.
    bool Clip(QPointF& a, QPointF& b) const {
        double t0 = 0, t1 = 1;
        const double dx = b.x() - a.x(), dy = b.y() - a.y();
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {a.x() - area_.left(), area_.right() - a.x(), a.y() - area_.top(), area_.bottom() - a.y()};
        for (int i = 0; i < 4; ++i) {
            if (p[i] == 0) {
                if (q[i] < 0) return false;
                continue;
            }
            const double t = q[i] / p[i];
            if (p[i] < 0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
            if (t0 > t1) return false;
        }
        const QPointF from = a;
        a = from + t0 * QPointF(dx, dy);
        b = from + t1 * QPointF(dx, dy);
        return true;
    }

    QPainter& p_;
    QPaintDevice& device_;
    QRectF area_;
    double sx_, sy_;
    Color penColor_ = 0, brushColor_ = Rgb(255, 255, 255);
    BrushStyle brushStyle_ = BrushStyle::Solid;
    PaperLine paperLine_;
    Font font_{0, "Arial", 10, 0};
    QPointF at_;
};

}  // namespace

struct PrintDocument::Impl {
    DocumentFormat format;
    QSizeF pageMm;
    QBuffer buffer;
    std::unique_ptr<QPdfWriter> pdf;
    std::unique_ptr<QSvgGenerator> svg;
    std::unique_ptr<QPainter> painter;
    QPaintDevice& Device() const {
        if (pdf) return *pdf;
        return *svg;
    }
};

PrintDocument::PrintDocument(DocumentFormat format, const std::string& title, Paper paper, bool landscape)
    : d_(std::make_unique<Impl>()) {
    d_->format = format;
    const QPageSize size(paper == Paper::Letter ? QPageSize::Letter : QPageSize::A4);
    d_->pageMm = size.size(QPageSize::Millimeter);
    if (landscape) d_->pageMm.transpose();
    d_->buffer.open(QIODevice::WriteOnly);
    if (format == DocumentFormat::Pdf) {
        d_->pdf = std::make_unique<QPdfWriter>(&d_->buffer);
        d_->pdf->setTitle(ToQString(title));
        d_->pdf->setCreator("Ardo Night Tutor");
        d_->pdf->setResolution(kDotsPerInch);
        d_->pdf->setPageLayout(QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                           QMarginsF(0, 0, 0, 0)));
    } else {
        d_->svg = std::make_unique<QSvgGenerator>();
        d_->svg->setOutputDevice(&d_->buffer);
        d_->svg->setTitle(ToQString(title));
        d_->svg->setResolution(kDotsPerInch);
        const QSize dots(int(std::lround(Dots(d_->pageMm.width()))), int(std::lround(Dots(d_->pageMm.height()))));
        d_->svg->setSize(dots);
        d_->svg->setViewBox(QRect(QPoint(0, 0), dots));
    }
    d_->painter = std::make_unique<QPainter>(&d_->Device());
}

PrintDocument::~PrintDocument() {
    if (d_->painter && d_->painter->isActive()) d_->painter->end();
}

double PrintDocument::PageWidthMm() const { return d_->pageMm.width(); }
double PrintDocument::PageHeightMm() const { return d_->pageMm.height(); }

void PrintDocument::NewPage() {
    if (d_->pdf) d_->pdf->newPage();
}

void PrintDocument::Text(double x, double y, const std::string& text, const Font& font) {
    QPainter& p = *d_->painter;
    const QFont q = PaperFont(font);
    p.setFont(q);
    p.setPen(ToQColor(font.color));
    p.drawText(QPointF(Dots(x), Dots(y) + QFontMetricsF(q, &d_->Device()).ascent()), TextForFace(text, font.face));
}

double PrintDocument::LineHeight(const Font& font) const {
    return QFontMetricsF(PaperFont(font), &d_->Device()).height() * kMmPerInch / kDotsPerInch;
}

void PrintDocument::Line(double x1, double y1, double x2, double y2, double widthMm, Color color) {
    QPainter& p = *d_->painter;
    p.setPen(QPen(ToQColor(color), Dots(widthMm)));
    p.drawLine(QPointF(Dots(x1), Dots(y1)), QPointF(Dots(x2), Dots(y2)));
}

void PrintDocument::Frame(double x, double y, double w, double h, double widthMm, Color color) {
    QPainter& p = *d_->painter;
    p.setPen(QPen(ToQColor(color), Dots(widthMm)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(Dots(x), Dots(y), Dots(w), Dots(h)));
}

void PrintDocument::DrawPicture(const Picture& picture, double x, double y, double w, double h) {
    QPainter& p = *d_->painter;
    const QImage& image = picture.impl().Pixels();  // a picture of one colour gets its pixels
    if (image.isNull()) return;
    const double dpi = image.width() / (w / kMmPerInch);
    const int repeat = std::max(1, int(std::ceil(kPictureDpi / dpi)));
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.setRenderHint(QPainter::LosslessImageRendering, true);  // no JPEG blur on thin lines
    p.drawImage(QRectF(Dots(x), Dots(y), Dots(w), Dots(h)),
                image.scaled(image.width() * repeat, image.height() * repeat, Qt::IgnoreAspectRatio,
                             Qt::FastTransformation));
}

std::unique_ptr<Canvas> PrintDocument::Area(double x, double y, double w, double h, int unitsW, int unitsH) {
    return std::make_unique<VectorCanvas>(*d_->painter, d_->Device(), QRectF(Dots(x), Dots(y), Dots(w), Dots(h)),
                                          std::max(unitsW, 1), std::max(unitsH, 1));
}

std::vector<uint8_t> PrintDocument::Finish() {
    d_->painter->end();
    const QByteArray& bytes = d_->buffer.data();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace ui
