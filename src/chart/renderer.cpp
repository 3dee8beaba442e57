#include "chart/renderer.h"

#include <algorithm>
#include <span>
#include <string>

#include "chart/catalogue.h"
#include "chart/fonts.h"
#include "formats/real48.h"

namespace ardow {

ChartLayers::ChartLayers(ui::Canvas& canvas, const ViewState& view, const WindowGeometry& geometry,
                         const OptionRecord& options, const ColorRecord& colors, PlottedTable& plotted)
    : canvas_(canvas),
      view_(view),
      geometry_(geometry),
      options_(options),
      colors_(colors),
      plotted_(plotted),
      projection_(view, geometry),
      cells_(view) {}

ChartLayers::ChartLayers(ui::Canvas& canvas, const ViewState& view, const WindowGeometry& geometry,
                         const OptionRecord& options, const ColorRecord& colors, PlottedTable& plotted,
                         const SkyProjection& projection)
    : ChartLayers(canvas, view, geometry, options, colors, plotted) {
    other_ = &projection;
}

void ClearChart(ui::Canvas& canvas, ui::Color background, const WindowGeometry& geometry, PlottedTable& plotted,
                std::span<const ui::RowRun> filledLater) {
    canvas.SetBrushColor(background);
    canvas.SetBrushStyle(ui::BrushStyle::Solid);
    canvas.FillRectBut(0, 0, geometry.ImageW, geometry.ImageH, filledLater);
    // Hollow ellipses; text is always drawn on a transparent background.
    canvas.SetBrushStyle(ui::BrushStyle::Clear);
    canvas.SetPenMode(ui::PenMode::Copy);
    canvas.SetPenWidth(1);
    plotted.Clear();
}

void DrawChart(ui::Canvas& canvas, ViewState& view, const WindowGeometry& geometry, const OptionRecord& options,
               const ColorRecord& colors, PlottedTable& plotted, const ChartExtras& extras) {
    ClearChart(canvas, colors.BackgroundColor.get(), geometry, plotted);
    BuildZoneTable(view, geometry);
    ChartLayers layers(canvas, view, geometry, options, colors, plotted);

    if (FlagOn(options.GridFlag))
        layers.DrawGrid(Trunc16(view.CenterRARad / RadPerHour), Trunc16(view.CenterDecRad / DegToRad));
    layers.DrawCatalogueLayers(extras);
}

void ChartLayers::DrawCatalogueLayers(const ChartExtras& extras) {
    if (extras.ecliptic) DrawEcliptic(extras.eclipticColor);
    if (ModeOn(options_.BoundsMode)) {
        DrawBounds(colors_.ConBoundColor.get(), ModeAll(options_.BoundsMode));
        if (ModeAll(options_.BoundsMode)) DrawBounds(colors_.CurBoundColor.get(), false);
    }
    if (ModeOn(options_.LinesMode)) {
        DrawLines(colors_.ConLineColor.get(), ModeAll(options_.LinesMode));
        if (ModeAll(options_.LinesMode)) DrawLines(colors_.CurLineColor.get(), false);
    }
    DrawMessier();
    if (FlagOn(options_.ConLabelsFlag)) DrawConstLabels();
    DrawStarNames();
    if (FlagOn(options_.GreekLabelsFlag)) DrawGreekLabels();
    DrawStars();
}

void ChartLayers::DrawMessier() {
    const auto objects = LoadCatalogue<MessierRecord>(kMessierFile, kMessierCount);
    canvas_.SetPenColor(colors_.MObjectColor.get());
    canvas_.SetPenStyle(ui::PenStyle::Solid);
    canvas_.SetPaperLine({});
    canvas_.SetPenWidth(1);
    canvas_.SetFont(ToUiFont(colors_.MLabelFont));
    const bool symbols = FlagOn(options_.MObjectsFlag);
    const bool numbers = symbols && FlagOn(options_.MLabelsFlag);
    for (int n = 1; n <= int(objects.size()); ++n) {
        const MessierRecord& m = objects[n - 1];
        if (OffScreen(m.RA, m.Dec)) continue;
        const Pixel p = Project(m.RA, m.Dec);
        if (!Visible(p)) continue;
        if (symbols) canvas_.Ellipse(p.X - 2, p.Y - 2, p.X + 2, p.Y + 2);
        plotted_.Append('M', int16_t(n), p.X, p.Y);
        if (!numbers || n == 32 || n == 102) continue;  // M32 and M102 stay unnumbered
        // M43's number goes above it, clear of M42's.
        if (n == 43)
            canvas_.TextOut(p.X, p.Y - 6, std::to_string(n));
        else
            canvas_.TextOut(p.X + 2, p.Y, std::to_string(n));
    }
}

void ChartLayers::DrawStarNames() {
    const auto stars = LoadCatalogue<NamedStarRecord>(kStarNameChartFile, kNamedStarCount);
    canvas_.SetFont(ToUiFont(colors_.StarLabelFont));
    const bool names = FlagOn(options_.StarLabelsFlag);
    for (int n = 1; n <= int(stars.size()); ++n) {
        const NamedStarRecord& s = stars[n - 1];
        if (OffScreen(s.RA, s.Dec)) continue;
        // No on-screen test: a star of a visible cell is listed even when it falls
        // just outside the window.
        const Pixel p = Project(s.RA, s.Dec);
        if (names) canvas_.TextOut(p.X + 5, p.Y - 5, s.Name.str());
        plotted_.Append('S', int16_t(n), p.X, p.Y);
    }
}

void ChartLayers::DrawGreekLabels() {
    const auto labels = LoadCatalogue<GreekLabelRecord>(kGreekLabelFile, kGreekLabelCount);
    canvas_.SetFont(ToUiFont(colors_.GreekLabelFont));
    for (const GreekLabelRecord& g : labels) {
        if (OffScreen(g.RA, g.Dec)) continue;
        const Pixel p = Project(g.RA, g.Dec);
        canvas_.TextOut(p.X - 10, p.Y - 4, std::string(1, g.Letter));
    }
}

void ChartLayers::DrawStars() {
    const auto stars = LoadCatalogue<StarRecord>(kStarsFile, kStarCount);
    for (const StarRecord& s : stars) {
        if (OffScreen(s.RA, s.Dec)) continue;
        const Pixel p = Project(s.RA, s.Dec);
        PlotStar(p.X, p.Y, s.Mag.get());  // the canvas clips pixels outside the image
    }
}

// Brighter stars get more pixels, each step only when every fainter one was
// taken. 2.3L is the extended value nearest 2.3, which lies above the Real48
// nearest 2.3, so a stored 2.3 is a plus sign.
int StarPixelCount(long double mag) {
    if (!(mag < 4.0L)) return 1;
    if (!(mag < 3.0L)) return 2;
    if (!(mag < 2.3L)) return 3;
    if (!(mag < 1.5L)) return 5;
    if (!(mag < 0.5L)) return 9;
    return 11;
}

// The pixels of a star in the order the steps add them.
constexpr ui::PixelOffset kStarPixels[11] = {{0, 0},  {1, 0},   {-1, 0}, {0, 1},  {0, -1}, {1, 1},
                                             {-1, -1}, {-1, 1}, {1, -1}, {-2, 0}, {2, 0}};

double StarDiameterMm(long double mag) {
    const long double m = std::clamp(mag, kBrightestPrintMag, kFaintestPrintMag);
    return double(kFaintestStarMm + (kFaintestPrintMag - m) * (kBrightestStarMm - kFaintestStarMm) /
                                        (kFaintestPrintMag - kBrightestPrintMag));
}

void ChartLayers::PlotStar(int x, int y, long double mag) {
    canvas_.Star(x, y, colors_.StarsColor.get(), std::span(kStarPixels, std::size_t(StarPixelCount(mag))),
                 StarDiameterMm(mag));
}

void DrawRing(ui::Canvas& canvas, Pixel at, int radius, ui::Color color, ui::PaperLine paper) {
    canvas.SetPenColor(color);
    canvas.SetPenStyle(ui::PenStyle::Solid);
    canvas.SetPaperLine(paper);
    canvas.SetBrushStyle(ui::BrushStyle::Clear);
    canvas.Ellipse(at.X - radius, at.Y - radius, at.X + radius, at.Y + radius);
}

void DrawMessierRing(ui::Canvas& canvas, const ViewState& view, const WindowGeometry& geometry,
                     const ColorRecord& colors, const MessierRecord& object) {
    DrawRing(canvas, ProjectPoint(view, geometry, object.RA.get(), object.Dec.get()), kMessierRingRadius,
             colors.MObjectColor.get());
}

void CenterOnMessier(ViewState& view, const WindowGeometry& geometry, const MessierRecord& object) {
    view.CurrentConst = object.Con;
    CenterAndMakeHome(view, geometry, object.RA.get(), object.Dec.get());
}

}  // namespace ardow
