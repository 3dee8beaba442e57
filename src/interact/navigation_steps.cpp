// The steps of chart navigation.
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "formats/real48.h"
#include "interact/navigation.h"
#include "ui/types.h"

namespace ardow {

// ---- the steps ----

bool StepView(ViewState& view, int key) {
    // A field the drawing takes as the smallest one is stepped from there too.
    const int f = ScaleFieldSize(view.FieldSize);
    switch (key) {
    case ui::VK_ADD:
        view.FieldSize = int16_t(std::max<int>(f - Round16(f * 0.25L), kSmallestFieldSize));
        return true;
    case ui::VK_SUBTRACT:
        view.FieldSize = int16_t(std::min<int>(f + Round16(f * 0.25L), kLargestFieldSize));
        return true;
    case ui::VK_LEFT:
    case ui::VK_RIGHT: {
        const int hours = Round16(f / 24.0L);
        long double ra = view.CenterRA + (key == ui::VK_LEFT ? hours : -hours);
        // One turn suffices for every field the program offers; fmod (exact)
        // also brings back a centre that damaged data carried any distance.
        ra = std::fmod(ra, 24.0L);
        if (ra < 0) ra += 24;
        view.CenterRA = R48(ra);
        return true;
    }
    case ui::VK_UP:
    case ui::VK_DOWN: {
        const int degrees = Round16(f / 3.3L);
        long double dec = view.CenterDec + (key == ui::VK_UP ? degrees : -degrees);
        if (dec > 90) dec = kNearPoleDec;
        if (dec < -90) dec = -kNearPoleDec;
        view.CenterDec = R48(dec);
        return true;
    }
    case ui::VK_HOME:
        view.FieldSize = view.HomeFieldSize;
        view.CenterRA = view.HomeRA;
        view.CenterDec = view.HomeDec;
        return true;
    default:
        return false;
    }
}

// ---- the mouse ----

namespace {

// Grid steps in 3600ths of an hour or a degree: the divisors of 3600, so
// whole hours and degrees, where the keys step, always lie on the grid.
constexpr int kGridSteps[] = {1,   2,   3,   4,   5,   6,   8,   9,   10,  12,  15,  16,   18,   20,   24,
                              25,  30,  36,  40,  45,  48,  50,  60,  72,  75,  80,  90,   100,  120,  144,
                              150, 180, 200, 225, 240, 300, 360, 400, 450, 600, 720, 900, 1200, 1800, 3600};

// The finest step at least `wanted` 3600ths.
int GridStep(long double wanted) {
    for (const int step : kGridSteps)
        if (step >= wanted) return step;
    return 3600;
}


}  // namespace

long double OnPixelGrid(long double value, long double origin, long double wanted) {
    const int step = GridStep(wanted);
    const long double steps = std::round((value - origin) * 3600 / step);
    return origin + steps * step / 3600.0L;
}

namespace {

// Centres the view on `place`, kept on a grid counted from the home view
// whose steps are one and a half pixels of the view's scale or a little more:
// the pointer, placed to the nearest pixel, then always lands on the grid
// point it means.
void CentreOnGrid(ViewState& view, const WindowGeometry& geometry, const SkyPlace& place) {
    ApplyView(view, geometry);
    // The step near the centre, in arcseconds, and in seconds of right ascension there.
    const long double step = 1.5L / view.ChartScale;
    const long double pixelArcsec = step / DegToRad * 3600;
    const long double cosDec = std::max(std::cos(place.decDeg * DegToRad), 1e-6L);
    const long double pixelSeconds = step / RadPerHour * 3600 / cosDec;
    long double ra = std::fmod(OnPixelGrid(place.raHours, view.HomeRA, pixelSeconds), 24.0L);
    if (ra < 0) ra += 24;
    view.CenterRA = R48(ra);
    view.CenterDec = R48(std::clamp(OnPixelGrid(place.decDeg, view.HomeDec, pixelArcsec), -90.0L, 90.0L));
    ApplyView(view, geometry);
}

// The centre that shows `place` at chart point (x, y), at the view's scale:
// each round moves the centre by how far the place still lies from there.
SkyPlace CentreShowing(ViewState view, const WindowGeometry& geometry, const SkyPlace& place, long double x,
                       long double y) {
    SkyPlace centre{view.CenterRA, view.CenterDec};
    for (int round = 0; round < 8; ++round) {
        const ChartPoint now = ProjectUnrounded(view, geometry, place);
        if (std::hypot(now.x - x, now.y - y) < 0.01L) break;
        centre = UnprojectPoint(view, geometry, geometry.MidX + (now.x - x), geometry.MidY + (now.y - y));
        view.CenterRA = centre.raHours;
        view.CenterDec = centre.decDeg;
        ApplyView(view, geometry);
    }
    return centre;
}

}  // namespace

ViewState DraggedView(const ViewState& start, const WindowGeometry& geometry, Pixel from, Pixel to) {
    ViewState view = start;
    if (from == to) return view;
    const SkyPlace held = UnprojectPoint(start, geometry, from.X, from.Y);
    CentreOnGrid(view, geometry, CentreShowing(start, geometry, held, to.X, to.Y));
    return view;
}

void WheelView(ViewState& view, const WindowGeometry& geometry, Pixel at, int notches) {
    const SkyPlace pointed = UnprojectPoint(view, geometry, at.X, at.Y);
    for (int i = 0; i < std::abs(notches); ++i) StepView(view, notches > 0 ? ui::VK_ADD : ui::VK_SUBTRACT);
    ApplyView(view, geometry);
    if (at == Pixel{geometry.MidX, geometry.MidY}) return;
    CentreOnGrid(view, geometry, CentreShowing(view, geometry, pointed, at.X, at.Y));
}

}  // namespace ardow
