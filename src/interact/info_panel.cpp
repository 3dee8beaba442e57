#include "interact/info_panel.h"

#include "chart/catalogue.h"
#include "interact/identify.h"

namespace ardow {

TInfoPanel::TInfoPanel(ChartHost& host, const ChartScene& scene) : host_(host), scene_(scene) {
    ObjInfoPanel = std::make_unique<ui::Panel>(scene_.window);
    ObjInfoPanel->SetButtonFaceColor();
    ObjInfoPanel->SetBounds(328, 136, 249, 225);
    ObjInfoPanel->Hide();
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

void TInfoPanel::IdentifyObject(int x, int y) {
    // A panel waiting for input keeps the chart under it out of play.
    if (host_.OtherPanelOpen()) return;
    // The chart bitmap is shown centred in Image1: the pixel under the mouse.
    const ui::Picture& chart = scene_.chart.picture();
    const int cx = x - scene_.chart.Left() - (scene_.chart.Width() - chart.Width()) / 2;
    const int cy = y - scene_.chart.Top() - (scene_.chart.Height() - chart.Height()) / 2;
    const auto pixel = FindObjectPixel(chart, cx, cy, ui::RedOf(scene_.colors.StarsColor.get()),
                                       ui::RedOf(scene_.colors.MObjectColor.get()));
    if (!pixel) return;
    const auto entry = FindPlottedObject(scene_.plotted, *pixel);
    if (!entry) return;
    // The panel goes to the half away from the click.
    const int left = cx < scene_.geometry.MidX ? scene_.window.ClientWidth() - (ObjInfoPanel->Width() + 5) : 5;
    if (ShowObjectInfo(*entry, left)) scene_.mode.InfoShown = true;
}

bool TInfoPanel::ShowObjectInfo(int entry, int left) {
    const PlottedObject& o = scene_.plotted.PlottedObjects[std::size_t(entry)];
    // The constellation list has one line per constellation; the second part of
    // Serpens is Serpens.
    const auto constLine = [this](int con) { return scene_.constList.Item(con == kSerpensCauda ? kSerpens : con); };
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
    host_.DisableMenus();
    for (std::size_t i = 0; i < lines.size(); ++i) InfoLines[i]->SetCaption(lines[i]);
    ObjInfoPanel->SetLeft(left);
    ObjInfoPanel->SetTop(10);
    ObjInfoPanel->Show();
    return true;
}

void TInfoPanel::ObjInfoButtonClick() {
    ObjInfoPanel->Hide();
    scene_.mode.InfoShown = false;
    if (!host_.NavigationPadOpen()) host_.EnableMenus();  // the pad keeps its lock
}

}  // namespace ardow
