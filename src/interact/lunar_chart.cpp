// The labelled Moon.
#include "app/ardo_main_form.h"
#include "chart/fonts.h"
#include "chart/moon.h"
#include "ui/dialogs.h"
#include "ui/files.h"
#include "ui/platform.h"

namespace ardow {

namespace {

constexpr ui::Color kMarkerColor = ui::Rgb(255, 0, 0);

void ReportMissingMoonFile(const char* file) {
    ui::Dialogs().MessageBox(MissingFileMessage(file, "the Moon cannot be shown"), "Lunar Chart", ui::Buttons::Ok, ui::Icon::Warning);
}

}  // namespace

bool TArdoMainForm::LoadLunarPositions() {
    Quiz.LunarPositions.clear();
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
        Quiz.LunarPositions.push_back({int16_t(*x), int16_t(*y)});
    }
    if (Quiz.LunarPositions.size() == std::size_t(kLunarFeatureCount)) return true;
    Quiz.LunarPositions.clear();
    return false;
}

void TArdoMainForm::ChartLunarClick() {
    // Nothing on screen changes unless the whole picture can be drawn.
    ui::Picture moon;
    const auto fit = LoadMoonToFit(moon, Window().ClientWidth(), Window().ClientHeight());
    if (!fit) {
        ReportMissingMoonFile(kMoonPicture);
        return;
    }
    if (!ListComplete(*LunarHlp) || ui::ReadTextLines(kLunarListFile, kLunarFeatureCount).back().empty()) {
        ReportMissingMoonFile(kLunarListFile);
        return;
    }
    if (!LoadLunarPositions()) return;  // a malformed position has been reported

    Mode.StarChartShown = false;
    HideChart();
    Image2->Hide();
    Image2->SetStretch(false);
    // The picture just loaded: the marks of an earlier showing are gone.
    ui::Picture& picture = Image2->picture();
    picture.TakeFrom(moon);
    ui::Canvas& canvas = picture.canvas();
    canvas.SetFont(ToUiFont(ColorSettings.LunarLabelFont));
    canvas.SetPenColor(kMarkerColor);
    canvas.SetPenStyle(ui::PenStyle::Solid);
    canvas.SetBrushColor(kMarkerColor);
    for (int i = 0; i < kLunarFeatureCount; ++i) {
        const LunarPosition at = fit->Shown(Quiz.LunarPositions[std::size_t(i)]);
        // A 2 x 2 dot centred on the feature, as the quiz centres its mark,
        // the name to its right.
        canvas.SetBrushStyle(ui::BrushStyle::Solid);
        canvas.Ellipse(at.X - 1, at.Y - 1, at.X + 1, at.Y + 1);
        canvas.SetBrushStyle(ui::BrushStyle::Clear);
        canvas.TextOut(at.X + 3, at.Y, LunarHlp->Item(i));
    }
    Image2->PictureChanged();
    Image2->Show();
    Quiz.LunarPositions = {};
}

}  // namespace ardow
