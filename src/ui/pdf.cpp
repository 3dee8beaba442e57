#include "ui/pdf.h"

#include <algorithm>
#include <cmath>

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "ui/qt_bridge.h"

namespace ui {

namespace {

// Page units: dots at this resolution, so placement is exact to a tenth of a millimetre.
constexpr int kDotsPerInch = 600;
constexpr double kMmPerInch = 25.4;
double Dots(double mm) { return mm * kDotsPerInch / kMmPerInch; }

}  // namespace

struct PdfDocument::Impl {
    QBuffer buffer;
    std::unique_ptr<QPdfWriter> writer;
    std::unique_ptr<QPainter> painter;
    QFont Paper(const Font& f) const {
        QFont q = ToQFont(f);
        q.setPointSizeF(f.points);  // points on paper, not at the screen's 96 dpi
        return q;
    }
};

PdfDocument::PdfDocument(const std::string& title) : d_(std::make_unique<Impl>()) {
    d_->buffer.open(QIODevice::WriteOnly);
    d_->writer = std::make_unique<QPdfWriter>(&d_->buffer);
    d_->writer->setTitle(ToQString(title));
    d_->writer->setCreator("Ardo Night Tutor");
    d_->writer->setResolution(kDotsPerInch);
    d_->writer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    d_->painter = std::make_unique<QPainter>(d_->writer.get());
}

PdfDocument::~PdfDocument() {
    if (d_->painter && d_->painter->isActive()) d_->painter->end();
}

void PdfDocument::NewPage() { d_->writer->newPage(); }

void PdfDocument::Text(double x, double y, const std::string& text, const Font& font) {
    QPainter& p = *d_->painter;
    const QFont q = d_->Paper(font);
    p.setFont(q);
    p.setPen(ToQColor(font.color));
    p.drawText(QPointF(Dots(x), Dots(y) + QFontMetricsF(q, d_->writer.get()).ascent()), TextForFace(text, font.face));
}

double PdfDocument::LineHeight(const Font& font) const {
    return QFontMetricsF(d_->Paper(font), d_->writer.get()).height() * kMmPerInch / kDotsPerInch;
}

void PdfDocument::Line(double x1, double y1, double x2, double y2, double widthMm, Color color) {
    QPainter& p = *d_->painter;
    p.setPen(QPen(ToQColor(color), Dots(widthMm)));
    p.drawLine(QPointF(Dots(x1), Dots(y1)), QPointF(Dots(x2), Dots(y2)));
}

void PdfDocument::Frame(double x, double y, double w, double h, double widthMm, Color color) {
    QPainter& p = *d_->painter;
    p.setPen(QPen(ToQColor(color), Dots(widthMm)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(Dots(x), Dots(y), Dots(w), Dots(h)));
}

void PdfDocument::DrawPicture(const Picture& picture, double x, double y, double w, double h) {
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

std::vector<uint8_t> PdfDocument::Finish() {
    d_->painter->end();
    const QByteArray& bytes = d_->buffer.data();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace ui
