// Exploring the sky as a planetarium lets one: Charts > Find..., the mouse on
// the star chart, and Charts > Night Vision.
#include "app/ardo_main_form.h"

namespace ardow {

void TArdoMainForm::CreateExploring() {
    FindPanel = std::make_unique<TFindPanel>(*this, window_, *Navigation, *InfoPanel, *LunarChart);
    Image1->OnMouseDown = [this](int x, int y) { Navigation->ChartMouseDown(x, y); };
    Image1->OnMouseMove = [this](int x, int y) { Navigation->ChartMouseMove(x, y); };
    Image1->OnMouseUp = [this](int, int) { Navigation->ChartMouseUp(); };
    Image1->OnMouseWheel = [this](int x, int y, int notches) { Navigation->ChartMouseWheel(x, y, notches); };
}

void TArdoMainForm::StartNightVision() {
    NightVision1->SetChecked(false);
    ui::SetNightVision(false);
}

void TArdoMainForm::NightVisionClick() { ui::SetNightVision(NightVision1->Checked()); }

}  // namespace ardow
