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

namespace {

using Box = ui::Canvas::TextBox;

// Boxes, right and bottom exclusive, that overlap or touch.
bool Meet(const Box& a, const Box& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// The 2 x 2 pixels of the dot the lunar chart centres on a feature.
Box DotBox(LunarPosition at) { return {at.X - 1, at.Y - 1, at.X + 1, at.Y + 1}; }

}  // namespace

std::vector<LunarPosition> LunarLabelCorners(ui::PixelCanvas& canvas, const MoonFit& fit,
                                             const std::vector<LunarPosition>& dots,
                                             const std::vector<std::string>& names) {
    std::vector<LunarPosition> corners;
    const bool natural = fit.shownWidth == fit.naturalWidth && fit.shownHeight == fit.naturalHeight;
    std::vector<Box> written;
    for (std::size_t i = 0; i < dots.size() && i < names.size(); ++i) {
        const LunarPosition right{int16_t(dots[i].X + 3), dots[i].Y};
        if (natural) {
            corners.push_back(right);
            continue;
        }
        const auto clashes = [&](const Box& box) {
            if (box.left < 0 || box.top < 0 || box.right > fit.shownWidth || box.bottom > fit.shownHeight) return true;
            for (std::size_t j = 0; j < dots.size(); ++j)
                if (j != i && Meet(box, DotBox(dots[j]))) return true;
            for (const Box& other : written)
                if (Meet(box, other)) return true;
            return false;
        };
        const Box onRight = canvas.TextExtent(right.X, right.Y, names[i]);
        // Mirrored about the dot's centre: the ink ends as far left of it as it starts right of it.
        const int shift = 2 * dots[i].X - onRight.left - onRight.right;
        const Box onLeft{onRight.left + shift, onRight.top, onRight.right + shift, onRight.bottom};
        const bool toLeft = clashes(onRight) && !clashes(onLeft);
        corners.push_back(toLeft ? LunarPosition{int16_t(right.X + shift), right.Y} : right);
        written.push_back(toLeft ? onLeft : onRight);
    }
    return corners;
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

bool LunarListComplete(const ui::ListBox& names) {
    return ListComplete(names) && !ui::ReadTextLines(kLunarListFile, kLunarFeatureCount).back().empty();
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
