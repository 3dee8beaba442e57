#include "ui/vector_canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainterPath>

#include "ui/print_document.h"
#include "ui/qt_bridge.h"

namespace ui {

namespace {

// A picture is embedded with every pixel repeated a whole number of times,
// enough for at least this many dots per inch, so no printer smooths it.
constexpr int kPictureDpi = 200;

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

// The screen's pen at the device's resolution: its width in chart pixels, a
// dotted pen one pixel on and one off, as the pixel canvas draws it.
QPen ScreenPen(Color color, PenStyle style, int width) {
    QPen pen(ToQColor(color), std::max(width, 1), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    if (style == PenStyle::Dotted) pen.setDashPattern({1, 1});
    return pen;
}

// A chart's coordinates mapped onto a rectangle of the device. A point of the
// chart is the centre of its pixel, a box's edges are the pixels' edges, so
// every mark sits where it sits on the chart's own pixels. Nothing leaves the
// rectangle: on paper lines are cut at its edges and marks outside it are
// left out, for SVG readers that do not clip; on a screen it clips.
class VectorCanvas final : public Canvas {
public:
    VectorCanvas(QPainter& painter, QPaintDevice& device, QRectF area, int unitsW, int unitsH, Medium medium)
        : p_(painter), device_(device), area_(area), sx_(area.width() / unitsW), sy_(area.height() / unitsH),
          medium_(medium) {
        if (!OnPaper()) p_.setClipRect(area_);
    }

    void SetPenColor(Color c) override { penColor_ = c; }
    // On paper strokes come from SetPaperLine.
    void SetPenStyle(PenStyle s) override { penStyle_ = s; }
    void SetPenWidth(int w) override { penWidth_ = std::clamp(w, 1, 64); }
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
        p_.setPen(Pen());
        p_.drawLine(a, b);
    }
    void Ellipse(int x1, int y1, int x2, int y2) override {
        QRectF box = QRectF(Edge(x1, y1), Edge(x2, y2)).normalized();
        if (OnPaper() && !area_.contains(box.center())) return;
        // On a screen the outline lies on the box's edge pixels, as the pixel canvas draws it.
        if (!OnPaper()) box.adjust(sx_ / 2, sy_ / 2, -sx_ / 2, -sy_ / 2);
        Begin();
        p_.setPen(Pen());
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
    void FillRuns(std::span<const RowRun> runs) override {
        for (const RowRun& run : runs) FillRect(run.x1, run.y, run.x2, run.y + 1);
    }
    void TextOut(int x, int y, const std::string& text) override {
        const QPointF corner = Edge(x, y);
        if (text.empty()) return;
        const QString shown = TextForFace(text, font_.face);
        if (!OnPaper()) {
            // Where the pixel canvas puts it: its top-left corner at the point, at the screen's size.
            const QFont font = ToQFont(font_);
            Begin();
            p_.setFont(font);
            p_.setPen(ToQColor(font_.color));
            p_.drawText(QPointF(corner.x(), corner.y() + QFontMetrics(font).ascent()), shown);
            return;
        }
        if (!area_.contains(corner)) return;
        const QFont font = PaperFont(font_);
        const QFontMetricsF metrics(font, &device_);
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
        const QFontMetricsF metrics(OnPaper() ? PaperFont(font_) : ToQFont(font_), &device_);
        const double w = metrics.horizontalAdvance(TextForFace(text, font_.face)) / sx_, h = metrics.height() / sy_;
        return {x, y, x + int(std::ceil(w)), y + int(std::ceil(h))};
    }
    void Star(int x, int y, Color c, std::span<const PixelOffset> pixels, double paperDiameterMm) override {
        QPointF centre = Centre(x, y);
        double r = Dots(paperDiameterMm) / 2;
        if (!OnPaper()) {
            // A disc of the pattern's area, centred where the pattern is.
            if (pixels.empty()) return;
            double dx = 0, dy = 0;
            for (const PixelOffset& o : pixels) {
                dx += o.dx;
                dy += o.dy;
            }
            const double n = double(pixels.size());
            centre += QPointF(dx / n * sx_, dy / n * sy_);
            r = std::sqrt(n / std::numbers::pi) * sx_;
        }
        if (!area_.contains(centre)) return;
        Begin();
        p_.setPen(Qt::NoPen);
        p_.setBrush(ToQColor(c));
        p_.drawEllipse(centre, r, r);
    }
    void DrawPicture(int x, int y, const Picture& picture) override {
        if (picture.Empty()) return;
        const QRectF target(Edge(x, y), QSizeF(picture.Width() * sx_, picture.Height() * sy_));
        DrawSharpImage(p_, target, picture.impl().Pixels(), medium_);
    }

private:
    bool OnPaper() const { return medium_ == Medium::Paper; }
    QPen Pen() const { return OnPaper() ? PaperPen(penColor_, paperLine_) : ScreenPen(penColor_, penStyle_, penWidth_); }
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
    Medium medium_;
    Color penColor_ = 0, brushColor_ = Rgb(255, 255, 255);
    PenStyle penStyle_ = PenStyle::Solid;
    int penWidth_ = 1;
    BrushStyle brushStyle_ = BrushStyle::Solid;
    PaperLine paperLine_;
    Font font_{0, "Arial", 10, 0};
    QPointF at_;
};

}  // namespace

QFont PaperFont(const Font& f) {
    QFont q = ToQFont(f);
    q.setPointSizeF(std::max(f.points, kSmallestPrintPoints));  // points on paper, not at the screen's 96 dpi
    return q;
}

std::unique_ptr<Canvas> MakeVectorCanvas(QPainter& painter, QPaintDevice& device, QRectF area, int unitsW, int unitsH,
                                         Medium medium) {
    return std::make_unique<VectorCanvas>(painter, device, area, std::max(unitsW, 1), std::max(unitsH, 1), medium);
}

void DrawSharpImage(QPainter& p, const QRectF& target, const QImage& image, Medium medium) {
    if (image.isNull() || target.isEmpty()) return;
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    if (medium == Medium::Screen) {
        p.drawImage(target, image);
        return;
    }
    const double dpi = image.width() / (target.width() / kDotsPerInch);
    const int repeat = std::max(1, int(std::ceil(kPictureDpi / dpi)));
    p.setRenderHint(QPainter::LosslessImageRendering, true);  // no JPEG blur on thin lines
    p.drawImage(target, image.scaled(image.width() * repeat, image.height() * repeat, Qt::IgnoreAspectRatio,
                                     Qt::FastTransformation));
}

}  // namespace ui
