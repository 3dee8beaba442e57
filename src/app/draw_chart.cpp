// The form's chart drawing: the shared renderer, wrapped in what the window
// does around it, so the user only ever sees finished charts.
#include "app/ardo_main_form.h"
#include "chart/renderer.h"

namespace ardow {

void TArdoMainForm::DrawChart() {
    Image2->Hide();
    Image1->Hide();
    window_.SetBusyCursor(true);
    ardow::DrawChart(Image1->picture().canvas(), View, Geometry, ActiveOptions, ColorSettings, Plotted);
    window_.SetBusyCursor(false);
    Image1->PictureChanged();
    Image1->Show();
}

}  // namespace ardow
