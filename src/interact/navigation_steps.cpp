// The steps of chart navigation and reading the Messier number box.
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "chart/messier.h"
#include "formats/real48.h"
#include "interact/navigation.h"
#include "ui/platform.h"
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

long double OnGrid(long double value, long double home, int step) {
    const long double steps = std::round((value - home) * 3600 / step);
    return home + steps * step / 3600.0L;
}

// Centres the view on `place`, kept on the grid of about one pixel of the
// view's scale, counted from the home view.
void CentreOnGrid(ViewState& view, const WindowGeometry& geometry, const SkyPlace& place) {
    ApplyView(view, geometry);
    // A pixel near the centre, in arcseconds, and in seconds of right ascension there.
    const long double pixelArcsec = 1 / view.ChartScale / DegToRad * 3600;
    const long double cosDec = std::max(std::cos(place.decDeg * DegToRad), 1e-6L);
    const long double pixelSeconds = 1 / view.ChartScale / RadPerHour * 3600 / cosDec;
    long double ra = std::fmod(OnGrid(place.raHours, view.HomeRA, GridStep(pixelSeconds)), 24.0L);
    if (ra < 0) ra += 24;
    view.CenterRA = R48(ra);
    view.CenterDec = R48(std::clamp(OnGrid(place.decDeg, view.HomeDec, GridStep(pixelArcsec)), -90.0L, 90.0L));
    ApplyView(view, geometry);
}

}  // namespace

ViewState DraggedView(const ViewState& start, const WindowGeometry& geometry, int dx, int dy) {
    ViewState view = start;
    if (dx == 0 && dy == 0) return view;
    // The point that moves into the middle is the one the pointer left there.
    const SkyPlace place = UnprojectPoint(start, geometry, geometry.MidX - dx, geometry.MidY - dy);
    CentreOnGrid(view, geometry, place);
    return view;
}

void WheelView(ViewState& view, const WindowGeometry& geometry, int x, int y, int notches) {
    const ViewState before = view;
    for (int i = 0; i < std::abs(notches); ++i) StepView(view, notches > 0 ? ui::VK_ADD : ui::VK_SUBTRACT);
    ApplyView(view, geometry);
    const int ox = x - geometry.MidX, oy = y - geometry.MidY;
    if (ox == 0 && oy == 0) return;
    // A point o pixels from the centre is o * S' / S from the new centre, so
    // the new centre is the point now o * (1 - S / S') from the centre.
    const long double shrink = 1 - before.ChartScale / view.ChartScale;
    const SkyPlace place = UnprojectPoint(before, geometry, geometry.MidX + ox * shrink, geometry.MidY + oy * shrink);
    CentreOnGrid(view, geometry, place);
}

MessierEntry ReadMessierEntry(const std::string& text) {
    std::string digits = text.substr(0, 3);
    std::erase(digits, ' ');
    if (digits.empty()) return {};
    MessierEntry entry{MessierEntry::Refused, std::nullopt};
    if (const auto value = ui::StrToInt(digits); value && *value >= INT16_MIN && *value <= INT16_MAX) {
        entry.value = int16_t(*value);
        if (*value >= kLowestMessier && *value <= kHighestMessier) entry.kind = MessierEntry::Accepted;
    }
    return entry;
}

}  // namespace ardow
