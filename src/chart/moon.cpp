#include "chart/moon.h"

#include <cmath>

namespace ardow {

LunarPosition MoonFit::Shown(LunarPosition listed) const {
    const auto scale = [](int v, int shown, int natural) {
        if (natural <= 0 || shown == natural) return int16_t(v);
        return int16_t(std::floor((v + 0.5) * shown / natural));
    };
    return {scale(listed.X, shownWidth, naturalWidth), scale(listed.Y, shownHeight, naturalHeight)};
}

std::optional<MoonFit> LoadMoonToFit(ui::Picture& picture, int width, int height) {
    if (!picture.LoadFromFile(kMoonPicture)) return std::nullopt;
    MoonFit fit;
    fit.naturalWidth = picture.Width();
    fit.naturalHeight = picture.Height();
    picture.ScaleDownToFit(width, height);
    fit.shownWidth = picture.Width();
    fit.shownHeight = picture.Height();
    return fit;
}

}  // namespace ardow
