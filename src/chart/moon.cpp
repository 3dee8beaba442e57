#include "chart/moon.h"

#include <cmath>
#include <string>
#include <vector>

#include "ui/files.h"
#include "ui/platform.h"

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

bool LoadLunarPositions(std::vector<LunarPosition>& positions) {
    positions.clear();
    if (!ui::FileExists(kLunarListFile)) return false;
    const std::vector<std::string> lines = ui::ReadTextLines(kLunarListFile, kLunarFeatureCount);
    // Lines missing at the end of the file come in empty and leave the table
    // short; an empty line before the last one is a malformed position.
    std::size_t given = lines.size();
    while (given > 0 && lines[given - 1].empty()) --given;
    for (std::size_t i = 0; i < given; ++i) {
        const std::string& line = lines[i];
        const auto x = ui::StrToIntReported(LunarPositionField(line, 1));
        const auto y = x ? ui::StrToIntReported(LunarPositionField(line, 5)) : std::nullopt;
        if (!y) break;
        positions.push_back({int16_t(*x), int16_t(*y)});
    }
    if (positions.size() == std::size_t(kLunarFeatureCount)) return true;
    positions.clear();
    return false;
}

}  // namespace ardow
