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
