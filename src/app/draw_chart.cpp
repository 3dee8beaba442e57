// The form's chart drawing: the shared renderer, wrapped in what the window
// does around it, so the user only ever sees finished charts.
#include "app/ardo_main_form.h"
#include "chart/renderer.h"

namespace ardow {

void TArdoMainForm::DrawChart() {
    DrawChartWith([this](ui::Canvas& canvas, PlottedTable& plotted, const ChartExtras& extras) {
        if (Mode.TonightShown)
            TonightChart->Draw(canvas, ActiveOptions, plotted);
        else
            ardow::DrawChart(canvas, View, Geometry, ActiveOptions, ColorSettings, plotted, extras);
    });
}

void TArdoMainForm::DrawChartWith(const ChartDrawing& draw) {
    Image2->Hide();
    Image1->Hide();
    window_.SetBusyCursor(true);
    draw(Image1->picture().canvas(), Plotted, ChartExtrasFrom(Keyed));
    window_.SetBusyCursor(false);
    Image1->PictureChanged();
    Image1->Show();
}

void TArdoMainForm::HideChart() {
    Image1->Hide();
    Mode.TonightShown = false;
    // Not shown again before the next chart redraws it whole, so it keeps no pixels meanwhile.
    ui::Picture& chart = Image1->picture();
    chart.Create(chart.Width(), chart.Height(), ColorSettings.BackgroundColor.get());
}

}  // namespace ardow
