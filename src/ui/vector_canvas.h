#pragma once
// Private to the platform layer: the canvas that draws in vectors through a
// QPainter, on paper (PDF, SVG, a printer) or on a screen whose pixels are
// finer than the chart's own (a scale factor above 1).
#include <memory>

#include <QImage>
#include <QPainter>
#include <QRectF>

#include "ui/canvas.h"

namespace ui {

// Paper is drawn in dots at this resolution, so placement is exact to a tenth of a millimetre.
constexpr int kDotsPerInch = 600;
constexpr double kMmPerInch = 25.4, kPointsPerInch = 72;
inline double Dots(double mm) { return mm * kDotsPerInch / kMmPerInch; }
inline double PointsToDots(double points) { return points * kDotsPerInch / kPointsPerInch; }

// A font of the user's on paper: its size in points there, at least the smallest print size.
QFont PaperFont(const Font& f);

// Paper: strokes, discs and labels in their paper forms (SetPaperLine, the
// star's diameter in millimetres, labels at print sizes). Screen: the screen's
// pen, a star a disc of its pixel pattern's area, labels at their screen size;
// the coordinates are the chart's pixels, drawn at the device's resolution.
enum class Medium { Paper, Screen };

// A canvas over `area` of the painter's device whose coordinates run from
// (0, 0) to (unitsW, unitsH) across it; nothing it draws leaves the area.
std::unique_ptr<Canvas> MakeVectorCanvas(QPainter& painter, QPaintDevice& device, QRectF area, int unitsW, int unitsH,
                                         Medium medium);

// The image filling `target`, each of its pixels a sharp square block; on
// paper embedded without loss, each pixel repeated often enough that no
// printer smooths it.
void DrawSharpImage(QPainter& painter, const QRectF& target, const QImage& image, Medium medium);

}  // namespace ui
