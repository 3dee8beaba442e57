// The labelled Moon.
#include "interact/lunar_chart.h"

#include <string>
#include <vector>

#include "chart/fonts.h"
#include "chart/moon.h"
#include "ui/dialogs.h"
#include "ui/platform.h"

namespace ardow {

namespace {

constexpr ui::Color kMarkerColor = ui::Rgb(255, 0, 0);

void ReportMissingMoonFile(const char* file) {
    ui::Dialogs().MessageBox(MissingFileMessage(file, "the Moon cannot be shown"), "Lunar Chart", ui::Buttons::Ok, ui::Icon::Warning);
}

}  // namespace

void TLunarChart::ChartLunarClick() {
    // Nothing on screen changes unless the whole picture can be drawn.
    ui::Picture moon;
    const auto fit = LoadMoonToFit(moon, window_.ClientWidth(), window_.ClientHeight());
    if (!fit) {
        ReportMissingMoonFile(kMoonPicture);
        return;
    }
    if (!LunarListComplete(lunarList_)) {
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
    ui::PixelCanvas& canvas = picture.canvas();
    canvas.SetFont(ToUiFont(colors_.LunarLabelFont));
    canvas.SetPenColor(kMarkerColor);
    canvas.SetPenStyle(ui::PenStyle::Solid);
    canvas.SetBrushColor(kMarkerColor);
    std::vector<LunarPosition> dots;
    std::vector<std::string> names;
    for (int i = 0; i < kLunarFeatureCount; ++i) {
        dots.push_back(fit->Shown(positions[std::size_t(i)]));
        names.push_back(lunarList_.Item(i));
    }
    const std::vector<LunarPosition> labels = LunarLabelCorners(canvas, *fit, dots, names);
    for (std::size_t i = 0; i < dots.size(); ++i) {
        // A 2 x 2 dot centred on the feature, as the quiz centres its mark,
        // the name beside it.
        const LunarPosition at = dots[i];
        canvas.SetBrushStyle(ui::BrushStyle::Solid);
        canvas.Ellipse(at.X - 1, at.Y - 1, at.X + 1, at.Y + 1);
        canvas.SetBrushStyle(ui::BrushStyle::Clear);
        canvas.TextOut(labels[i].X, labels[i].Y, names[i]);
    }
    picture_.PictureChanged();
    picture_.Show();
}

}  // namespace ardow
