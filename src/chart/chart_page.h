#pragma once
// A chart on paper: the renderer's chart of a view drawn through a vector
// canvas, fitted to the page, in a thin frame, with its centre and field
// written under it.
#include <string>

#include "chart/plotted.h"
#include "chart/print_palette.h"
#include "chart/renderer.h"
#include "chart/view.h"
#include "formats/records.h"
#include "formats/settings_records.h"
#include "ui/print_document.h"

namespace ardow {

struct PaperRect {
    double x = 0, y = 0, w = 0, h = 0;  // millimetres from the page's top-left corner
};

constexpr double kChartPageMarginMm = 15;
// Where a chart of unitsW x unitsH goes on a page of pageW x pageH mm: as
// large as the margins allow with room for the caption, keeping its proportions.
PaperRect ChartPageArea(double pageW, double pageH, int unitsW, int unitsH);

// "Centre RA 5h 35m, Dec +5° 00′; field 30°".
std::string ChartCaption(const ViewState& view);

// The chart of `view` on the document's current page, in `colors` (a print
// palette) with the layers of our own that `extras` switches on (in the same
// palette), with the ring around `ringed` when there is one.
void DrawChartPage(ui::PrintDocument& document, ViewState& view, const WindowGeometry& geometry,
                   const OptionRecord& options, const ColorRecord& colors, PlottedTable& plotted,
                   const MessierRecord* ringed, const ChartExtras& extras = {});

// A picture as it is on the screen (a chart with all that was drawn over it,
// the labelled Moon) on the document's current page, placed, framed and, when
// a caption is given, captioned as DrawChartPage places a chart: what was
// drawn into it again in vectors, in `palette` from the screen's `colors`; a
// picture beneath the marks (the Moon) pale grey.
void DrawShownPage(ui::PrintDocument& document, const ui::Picture& shown, const ColorRecord& colors,
                   PrintPalette palette, const std::string& caption);

}  // namespace ardow
