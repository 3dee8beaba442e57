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

}  // namespace ardow
