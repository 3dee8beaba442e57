#include "chart/chart_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "chart/renderer.h"

namespace ardow {

namespace {

constexpr double kCaptionRoomMm = 10, kFrameMm = 0.25;
const ui::Font kCaptionFont{ui::Rgb(0, 0, 0), "Liberation Sans", 10, 0};

}  // namespace

PaperRect ChartPageArea(double pageW, double pageH, int unitsW, int unitsH) {
    const double roomW = pageW - 2 * kChartPageMarginMm, roomH = pageH - 2 * kChartPageMarginMm - kCaptionRoomMm;
    const double scale = std::min(roomW / std::max(unitsW, 1), roomH / std::max(unitsH, 1));
    const double w = unitsW * scale, h = unitsH * scale;
    return {(pageW - w) / 2, kChartPageMarginMm, w, h};
}

std::string ChartCaption(const ViewState& view) {
    // Minutes of time and of arc, rounded, carried into the hour or degree.
    long minutesRA = std::lround(double(view.CenterRA) * 60) % (24 * 60);
    const long arcMinutes = std::lround(std::fabs(double(view.CenterDec)) * 60);
    char text[96];
    std::snprintf(text, sizeof text, "Centre RA %ldh %02ldm, Dec %c%ld\u00b0 %02ld\u2032; field %d\u00b0", minutesRA / 60,
                  minutesRA % 60, view.CenterDec < 0 ? '-' : '+', arcMinutes / 60, arcMinutes % 60,
                  int(view.FieldSize));
    return text;
}

namespace {

// The chart drawn by `draw` over units x units of the page's chart area, its frame and caption.
void PlaceOnPage(ui::PrintDocument& document, int unitsW, int unitsH, const std::function<void(ui::Canvas&)>& draw,
                 const std::string& caption) {
    const PaperRect area = ChartPageArea(document.PageWidthMm(), document.PageHeightMm(), unitsW, unitsH);
    draw(*document.Area(area.x, area.y, area.w, area.h, unitsW, unitsH));
    document.Frame(area.x, area.y, area.w, area.h, kFrameMm, ui::Rgb(0, 0, 0));
    if (!caption.empty()) document.Text(area.x, area.y + area.h + 3, caption, kCaptionFont);
}

}  // namespace

void DrawChartPage(ui::PrintDocument& document, ViewState& view, const WindowGeometry& geometry,
                   const OptionRecord& options, const ColorRecord& colors, PlottedTable& plotted,
                   const MessierRecord* ringed, const ChartExtras& extras) {
    const auto draw = [&](ui::Canvas& canvas) {
        DrawChart(canvas, view, geometry, options, colors, plotted, extras);
        if (ringed) DrawMessierRing(canvas, view, geometry, colors, *ringed);
    };
    PlaceOnPage(document, geometry.ImageW, geometry.ImageH, draw, ChartCaption(view));
}

void DrawShownPage(ui::PrintDocument& document, const ui::Picture& shown, const ColorRecord& colors,
                   PrintPalette palette, const std::string& caption) {
    const auto ink = [&](ui::Color c) { return InkOnPaper(c, colors, palette); };
    PlaceOnPage(document, shown.Width(), shown.Height(), [&](ui::Canvas& canvas) { shown.Redraw(canvas, ink, PaleForPrint); },
                caption);
}

}  // namespace ardow
