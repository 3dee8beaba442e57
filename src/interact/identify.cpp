// Identifying a clicked star or Messier object: the information panel.
#include "interact/identify.h"

#include "app/ardo_main_form.h"
#include "chart/catalogue.h"
#include "formats/real48.h"
#include "ui/platform.h"

namespace ardow {

// ---- the panel ----

void TArdoMainForm::CreateInfoPanel() {
    ui::Panel& panel = *ObjInfoPanel;
    Bevel8 = std::make_unique<ui::Bevel>(panel);
    Bevel8->SetBounds(6, 6, 237, 174);
    for (std::size_t i = 0; i < InfoLines.size(); ++i) {
        InfoLines[i] = std::make_unique<ui::Label>(panel);
        InfoLines[i]->SetBounds(12, 12 + 24 * int(i), 224, 15);
    }
    ObjInfoButton = std::make_unique<ui::Button>(panel, "OK", ui::Glyph::Ok);
    ObjInfoButton->SetBounds(82, 188, 85, 29);
    ObjInfoButton->SetDefault(true);
    ObjInfoButton->OnClick = [this] { ObjInfoButtonClick(); };
}

void TArdoMainForm::IdentifyObject(int x, int y) {
    // A panel waiting for input keeps the chart under it out of play.
    if (OtherPanelOpen()) return;
    // The chart bitmap is shown centred in Image1: the pixel under the mouse.
    const ui::Picture& chart = Image1->picture();
    const int cx = x - Image1->Left() - (Image1->Width() - chart.Width()) / 2;
    const int cy = y - Image1->Top() - (Image1->Height() - chart.Height()) / 2;
    const auto pixel = FindObjectPixel(chart, cx, cy, ui::RedOf(ColorSettings.StarsColor.get()),
                                       ui::RedOf(ColorSettings.MObjectColor.get()));
    if (!pixel) return;
    const auto entry = FindPlottedObject(Plotted, *pixel);
    if (!entry) return;
    // The panel goes to the half away from the click.
    const int left = cx < Geometry.MidX ? Window().ClientWidth() - (ObjInfoPanel->Width() + 5) : 5;
    if (ShowObjectInfo(*entry, left)) Mode.InfoShown = true;
}

bool TArdoMainForm::ShowObjectInfo(int entry, int left) {
    const PlottedObject& o = Plotted.PlottedObjects[std::size_t(entry)];
    // The constellation list has one line per constellation; the second part of
    // Serpens is Serpens.
    const auto constLine = [this](int con) { return ConHlp->Item(con == kSerpensCauda ? kSerpens : con); };
    InfoText lines;
    if (o.Kind == 'S') {
        const auto stars = LoadCatalogue<NamedStarRecord>(kStarNameFile, kNamedStarCount);
        if (o.Number < 1 || std::size_t(o.Number) > stars.size()) return false;
        const NamedStarRecord& star = stars[std::size_t(o.Number - 1)];
        lines = NamedStarInfo(star, constLine(star.Con));
    } else {
        const auto objects = LoadCatalogue<MessierRecord>(kMessierFile, kMessierCount);
        if (o.Number < 1 || std::size_t(o.Number) > objects.size()) return false;
        const MessierRecord& object = objects[std::size_t(o.Number - 1)];
        lines = MessierInfo(o.Number, object, constLine(object.Con));
    }
    DisableMenus();
    for (std::size_t i = 0; i < lines.size(); ++i) InfoLines[i]->SetCaption(lines[i]);
    ObjInfoPanel->SetLeft(left);
    ObjInfoPanel->SetTop(10);
    ObjInfoPanel->Show();
    return true;
}

void TArdoMainForm::ObjInfoButtonClick() {
    ObjInfoPanel->Hide();
    Mode.InfoShown = false;
    if (!NavGroupBox->Visible()) EnableMenus();  // the pad keeps its lock
}

}  // namespace ardow
