#pragma once
// The star chart renderer: draws one complete chart of a view onto a canvas,
// layer by layer from the catalogue files, and records where it put every
// Messier object and named star. It knows nothing of any window; the main form
// and ardow-chart both draw through it.
#include <cstdint>
#include <span>

#include "chart/plotted.h"
#include "formats/records.h"
#include "chart/view.h"
#include "formats/settings_records.h"
#include "ui/canvas.h"

namespace ardow {

// The chart's layers of our own, beyond those of the option set, each with its
// switch and its colour (kept in settings.ini, so config.dat and color.dat
// keep their layouts). Every one is off unless switched on.
struct ChartExtras {
    bool ecliptic = false;
    ui::Color eclipticColor = 0;
};

// Clears the image to the background colour, empties `plotted`, rebuilds the
// zone table of `view` and draws every layer the options and the extras switch
// on: grid, ecliptic, boundaries, figure lines, Messier objects, constellation
// names, star names, Greek letters, star dots.
void DrawChart(ui::Canvas& canvas, ViewState& view, const WindowGeometry& geometry, const OptionRecord& options,
               const ColorRecord& colors, PlottedTable& plotted, const ChartExtras& extras = {});

// The image in one colour, the canvas set as every layer expects it (brush
// clear, pen width 1), `plotted` emptied: the start of every chart drawing.
// `filledLater`: runs the caller fills itself before the chart is shown.
void ClearChart(ui::Canvas& canvas, ui::Color background, const WindowGeometry& geometry, PlottedTable& plotted,
                std::span<const ui::RowRun> filledLater = {});

// An open circle of `radius` pixels round `at` in a solid pen: the ring that
// marks the object a chart is centred on, drawn over the finished chart.
// `paper` is its line on a vector canvas.
void DrawRing(ui::Canvas& canvas, Pixel at, int radius, ui::Color color, ui::PaperLine paper = {});
// The ring in MObjectColor around a Messier object that a chart has just
// been centred on.
constexpr int kMessierRingRadius = 5;
void DrawMessierRing(ui::Canvas& canvas, const ViewState& view, const WindowGeometry& geometry,
                     const ColorRecord& colors, const MessierRecord& object);
// Centres on a Messier object: its position becomes the centre and the home view
// (at the current FieldSize), its constellation the current one; then applies the view.
void CenterOnMessier(ViewState& view, const WindowGeometry& geometry, const MessierRecord& object);

// The declination whose parallel carries the grid's hour labels: the multiple of
// ten nearest the centre's declination (5 rounds up) in the north, the next one
// toward the equator in the south, kept within +-70.
int GridLabelDeclination(int centreDec);

// A star on paper is a filled disc whose diameter grows evenly with brightness,
// from the faintest star of stars.dat (V 5.6) to the brightest star of the sky
// (Sirius, V -1.46); fainter and brighter ones keep the end sizes.
constexpr long double kFaintestPrintMag = 5.6L, kBrightestPrintMag = -1.5L;
constexpr long double kFaintestStarMm = 0.4L, kBrightestStarMm = 2.5L;
double StarDiameterMm(long double mag);
// How many pixels of the star pattern a star of this magnitude gets (1 to 11).
int StarPixelCount(long double mag);

// One built-in constellation label position that replaces the const.dat one.
struct FixedLabel {
    uint8_t Con;
    uint8_t RAHours, RAMinutes;
    int8_t DecDegrees;
    uint8_t DecMinutes;
    long double RA() const { return RAHours + RAMinutes / 60.0L; }
    long double Dec() const { return DecDegrees < 0 ? DecDegrees - DecMinutes / 60.0L : DecDegrees + DecMinutes / 60.0L; }
};
extern const FixedLabel FixedLabelPos[7];

// The layers of one drawing, over the canvas the drawing has prepared (brush
// clear, pen width 1, transparent text). The zone table of `view` must be built.
class ChartLayers {
public:
    // Through the star chart's own projection of `view`.
    ChartLayers(ui::Canvas& canvas, const ViewState& view, const WindowGeometry& geometry,
                const OptionRecord& options, const ColorRecord& colors, PlottedTable& plotted);
    // Through another projection (the sky from a place); `view` gives only the
    // current constellation then.
    ChartLayers(ui::Canvas& canvas, const ViewState& view, const WindowGeometry& geometry,
                const OptionRecord& options, const ColorRecord& colors, PlottedTable& plotted,
                const SkyProjection& projection);

    // Every layer after the grid, in order, as the options and the extras
    // switch them on: ecliptic, boundaries, figure lines, Messier objects,
    // constellation names, star names, Greek letters, star dots.
    void DrawCatalogueLayers(const ChartExtras& extras = {});

    // Point layers.
    void DrawMessier();
    void DrawStarNames();
    void DrawGreekLabels();
    void DrawStars();
    void PlotStar(int x, int y, long double mag);

    // Line and label layers.
    void DrawSegment(int x1, int y1, int x2, int y2);
    void DrawGrid(int16_t centreHour, int16_t centreDec);
    void DrawBounds(ui::Color color, bool all);
    void DrawLines(ui::Color color, bool all);
    void DrawConstLabels();
    void DrawEcliptic(ui::Color color);

    // The star chart's projection is called directly, the others through SkyProjection.
    Pixel Project(long double raHours, long double decDeg) const {
        return other_ ? other_->Project(raHours, decDeg) : projection_.Project(raHours, decDeg);
    }
    Pixel Project(const Real48Field& raHours, const Real48Field& decDeg) const {
        return other_ ? other_->Project(raHours, decDeg) : projection_.Project(raHours, decDeg);
    }
    bool OffScreen(long double raHours, long double decDeg) const {
        return other_ ? other_->OffScreen(raHours, decDeg) : ZoneOffScreen(view_, raHours, decDeg);
    }
    bool OffScreen(const Real48Field& raHours, const Real48Field& decDeg) const {
        return other_ ? other_->OffScreen(raHours, decDeg) : cells_.OffScreen(raHours, decDeg);
    }
    bool Visible(Pixel p) const { return OnScreen(geometry_, p); }

private:
    void DrawConstLabel(int code, long double raHours, long double decDeg);

    ui::Canvas& canvas_;
    const ViewState& view_;
    const WindowGeometry& geometry_;
    const OptionRecord& options_;
    const ColorRecord& colors_;
    PlottedTable& plotted_;
    Projection projection_;
    ZoneCells cells_;
    const SkyProjection* other_ = nullptr;
};

}  // namespace ardow
