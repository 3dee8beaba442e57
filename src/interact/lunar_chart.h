#pragma once
// The Moon picture as the lunar chart and the lunar quiz show it: moon.bmp,
// scaled down to fit the client area when it is larger, so that every feature
// on it can be seen and marked.
#include <optional>

#include "quiz/quiz_state.h"
#include "ui/canvas.h"

namespace ardow {

constexpr const char* kMoonPicture = "moon.bmp";

struct MoonFit {
    int naturalWidth = 0, naturalHeight = 0;  // moon.bmp's own size
    int shownWidth = 0, shownHeight = 0;      // the picture's size as shown
    // Where a position listed in pixels of moon.bmp lies on the picture shown:
    // the pixel under the listed pixel's centre.
    LunarPosition Shown(LunarPosition listed) const;
};

// Loads moon.bmp into `picture`, scaled down to fit width x height when it is
// larger; nullopt (the picture empty) when it cannot be read.
std::optional<MoonFit> LoadMoonToFit(ui::Picture& picture, int width, int height);

}  // namespace ardow
