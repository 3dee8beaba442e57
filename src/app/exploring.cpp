// Exploring the sky as a planetarium lets one: Charts > Find..., the mouse on
// the star chart, and Charts > Night Vision.
#include "app/ardo_main_form.h"
#include "ui/dialogs.h"

namespace ardow {

void TArdoMainForm::CreateExploring() {
    FindPanel = std::make_unique<TFindPanel>(*this, window_, *Navigation, *InfoPanel, *LunarChart, *TonightChart);
    // Each chart moves only while it is the one shown, as with the keys.
    Image1->OnMouseDown = [this](int x, int y) {
        Navigation->ChartMouseDown(x, y);
        TonightChart->ChartMouseDown(x, y);
    };
    Image1->OnMouseMove = [this](int x, int y) {
        Navigation->ChartMouseMove(x, y);
        TonightChart->ChartMouseMove(x, y);
    };
    Image1->OnMouseUp = [this](int, int) {
        Navigation->ChartMouseUp();
        TonightChart->ChartMouseUp();
    };
    Image1->OnMouseWheel = [this](int x, int y, int notches) {
        Navigation->ChartMouseWheel(x, y, notches);
        TonightChart->ChartMouseWheel(x, y, notches);
    };
}

void TArdoMainForm::StartNightVision() {
    const bool on = Keyed.Bool("night.vision");
    NightVision1->SetChecked(on);
    ui::SetNightVision(on);
}

// Kept in settings.ini at once, so the next run starts as this one is left.
void TArdoMainForm::NightVisionClick() {
    const bool on = NightVision1->Checked();
    ui::SetNightVision(on);
    Keyed.SetBool("night.vision", on);
    if (const ui::WriteResult saved = SaveKeyedSettings(Keyed); !saved)
        ui::Dialogs().MessageBox(saved.message, "Night Vision", ui::Buttons::Ok, ui::Icon::Warning);
}

}  // namespace ardow
