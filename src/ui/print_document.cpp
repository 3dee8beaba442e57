#include "ui/print_document.h"

#include <algorithm>
#include <cmath>

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgGenerator>

#include "ui/qt_bridge.h"
#include "ui/vector_canvas.h"

namespace ui {

struct PrintDocument::Impl {
    DocumentFormat format;
    QSizeF pageMm;
    QBuffer buffer;
    std::unique_ptr<QPdfWriter> pdf;
    std::unique_ptr<QSvgGenerator> svg;
    QPrinter* printer = nullptr;
    std::unique_ptr<QPainter> painter;
    QPaintDevice& Device() const {
        if (printer) return *printer;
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

PrintDocument::PrintDocument(QPrinter& printer, const std::string& title) : d_(std::make_unique<Impl>()) {
    d_->format = DocumentFormat::Pdf;
    d_->printer = &printer;
    // The page's own corner is the origin and everything is placed in dots of
    // the paper's resolution, as in a PDF; the paper is the one chosen.
    printer.setDocName(ToQString(title));
    printer.setCreator("Ardo Night Tutor");
    printer.setFullPage(true);
    printer.setResolution(kDotsPerInch);
    d_->pageMm = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    d_->painter = std::make_unique<QPainter>(&printer);
}

PrintDocument::~PrintDocument() {
    if (d_->painter && d_->painter->isActive()) d_->painter->end();
}

double PrintDocument::PageWidthMm() const { return d_->pageMm.width(); }
double PrintDocument::PageHeightMm() const { return d_->pageMm.height(); }

void PrintDocument::NewPage() {
    if (d_->printer) d_->printer->newPage();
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
    DrawSharpImage(*d_->painter, QRectF(Dots(x), Dots(y), Dots(w), Dots(h)), picture.impl().Pixels(), Medium::Paper);
}

std::unique_ptr<Canvas> PrintDocument::Area(double x, double y, double w, double h, int unitsW, int unitsH) {
    return MakeVectorCanvas(*d_->painter, d_->Device(), QRectF(Dots(x), Dots(y), Dots(w), Dots(h)), unitsW, unitsH,
                            Medium::Paper);
}

std::vector<uint8_t> PrintDocument::Finish() {
    d_->painter->end();
    if (d_->printer) return {};
    const QByteArray& bytes = d_->buffer.data();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace ui
