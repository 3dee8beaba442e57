#include "quiz/quiz_chart.h"

namespace ardow {

void CentreProjectionOn(ViewState& view, const WindowGeometry& geometry, long double raHours, long double decDeg) {
    const long double centreRA = view.CenterRA;
    const long double centreDec = view.CenterDec;
    view.CenterRA = raHours;
    view.CenterDec = decDeg;
    ApplyView(view, geometry);
    view.CenterRA = centreRA;
    view.CenterDec = centreDec;
}

void CircleObject(ui::Canvas& canvas, Pixel at, ui::Color color) {
    canvas.SetPenColor(color);
    canvas.SetPenStyle(ui::PenStyle::Solid);
    canvas.SetPaperLine({0.6, ui::PaperStroke::Solid});  // bolder than the lines it crosses
    canvas.SetBrushStyle(ui::BrushStyle::Clear);
    canvas.Ellipse(at.X - 6, at.Y - 6, at.X + 6, at.Y + 6);
}

}  // namespace ardow
