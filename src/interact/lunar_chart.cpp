// The labelled Moon.
#include "interact/lunar_chart.h"

#include <cmath>

#include "chart/fonts.h"
#include "interact/lunar_list.h"
#include "quiz/quiz_start.h"
#include "ui/dialogs.h"
#include "ui/files.h"
#include "ui/platform.h"

namespace ardow {

namespace {

constexpr ui::Color kMarkerColor = ui::Rgb(255, 0, 0);

void ReportMissingMoonFile(const char* file) {
    ui::Dialogs().MessageBox(std::string("The file \"") + file + "\" is missing or incomplete, so the Moon cannot be shown.",
                             "Lunar Chart", ui::Buttons::Ok, ui::Icon::Warning);
}

}  // namespace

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

void TLunarChart::ChartLunarClick() {
    // Nothing on screen changes unless the whole picture can be drawn.
    ui::Picture moon;
    const auto fit = LoadMoonToFit(moon, window_.ClientWidth(), window_.ClientHeight());
    if (!fit) {
        ReportMissingMoonFile(kMoonPicture);
        return;
    }
    if (!ListComplete(*lists_.LunarHlp) || ui::ReadTextLines(kLunarListFile, kLunarFeatureCount).back().empty()) {
        ReportMissingMoonFile(kLunarListFile);
        return;
    }
    std::vector<LunarPosition> positions;
    if (!LoadLunarPositions(positions)) return;  // a malformed position has been reported

    mode_.StarChartShown = false;
    host_.HideChart();
    picture_.Hide();
    picture_.SetStretch(false);
    // The picture just loaded: the marks of an earlier showing are gone.
    ui::Picture& picture = picture_.picture();
    picture.TakeFrom(moon);
    ui::Canvas& canvas = picture.canvas();
    canvas.SetFont(ToUiFont(colors_.LunarLabelFont));
    canvas.SetPenColor(kMarkerColor);
    canvas.SetPenStyle(ui::PenStyle::Solid);
    canvas.SetBrushColor(kMarkerColor);
    for (int i = 0; i < kLunarFeatureCount; ++i) {
        const LunarPosition at = fit->Shown(positions[std::size_t(i)]);
        // A 2 x 2 dot centred on the feature, as the quiz centres its mark,
        // the name to its right.
        canvas.SetBrushStyle(ui::BrushStyle::Solid);
        canvas.Ellipse(at.X - 1, at.Y - 1, at.X + 1, at.Y + 1);
        canvas.SetBrushStyle(ui::BrushStyle::Clear);
        canvas.TextOut(at.X + 3, at.Y, lists_.LunarHlp->Item(i));
    }
    picture_.PictureChanged();
    picture_.Show();
}

}  // namespace ardow
