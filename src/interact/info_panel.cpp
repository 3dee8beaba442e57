#include "interact/info_panel.h"

#include "chart/catalogue.h"
#include "interact/identify.h"

namespace ardow {

namespace {
constexpr int kPanelHeight = 225, kBevelHeight = 174, kButtonTop = 188, kLineStep = 24;
}  // namespace

TInfoPanel::TInfoPanel(ChartHost& host, const ChartScene& scene) : host_(host), scene_(scene) {
    ObjInfoPanel = std::make_unique<ui::Panel>(scene_.window);
    ObjInfoPanel->SetButtonFaceColor();
    ObjInfoPanel->SetBounds(328, 136, 249, kPanelHeight);
    ObjInfoPanel->Hide();
    ui::Panel& panel = *ObjInfoPanel;
    Bevel8 = std::make_unique<ui::Bevel>(panel);
    Bevel8->SetBounds(6, 6, 237, kBevelHeight);
    for (std::size_t i = 0; i < InfoLines.size(); ++i) {
        InfoLines[i] = std::make_unique<ui::Label>(panel);
        InfoLines[i]->SetBounds(12, 12 + kLineStep * int(i), 224, 15);
    }
    CommonNameLine = std::make_unique<ui::Label>(panel);
    CommonNameLine->SetBounds(12, 12 + kLineStep * int(InfoLines.size()), 224, 15);
    CommonNameLine->Hide();
    ObjInfoButton = std::make_unique<ui::Button>(panel, "OK", ui::Glyph::Ok);
    ObjInfoButton->SetBounds(82, kButtonTop, 85, 29);
    ObjInfoButton->SetDefault(true);
    ObjInfoButton->OnClick = [this] { ObjInfoButtonClick(); };
}

void TInfoPanel::IdentifyObject(int x, int y) {
    // A panel waiting for input keeps the chart under it out of play.
    if (host_.OtherPanelOpen()) return;
    const ui::Picture& chart = scene_.chart.picture();
    const Pixel at = ChartPixel(scene_.chart, x, y);
    const auto pixel = FindObjectPixel(chart, at.X, at.Y, ui::RedOf(scene_.colors.StarsColor.get()),
                                       ui::RedOf(scene_.colors.MObjectColor.get()));
    if (!pixel) return;
    if (const auto entry = FindPlottedObject(scene_.plotted, *pixel)) ShowAwayFrom(*entry, at.X);
}

bool TInfoPanel::ShowPlotted(char kind, int number) {
    for (int i = 0; i < scene_.plotted.PlottedCount; ++i)
        if (const PlottedObject& o = scene_.plotted.PlottedObjects[std::size_t(i)]; o.Kind == kind && o.Number == number)
            return ShowAwayFrom(i, o.X);
    return false;
}

bool TInfoPanel::ShowAwayFrom(int entry, int x) {
    // The panel goes to the half away from the object.
    const int left = x < scene_.geometry.MidX ? scene_.window.ClientWidth() - (ObjInfoPanel->Width() + 5) : 5;
    if (!ShowObjectInfo(entry, left)) return false;
    scene_.mode.InfoShown = true;
    return true;
}

void TInfoPanel::SetCommonName(const std::string& line) {
    // The Part's panel, and a line more when there is a name to show.
    const int extra = line.empty() ? 0 : kLineStep;
    ObjInfoPanel->SetHeight(kPanelHeight + extra);
    Bevel8->SetHeight(kBevelHeight + extra);
    ObjInfoButton->SetTop(kButtonTop + extra);
    CommonNameLine->SetCaption(line);
    CommonNameLine->SetVisible(!line.empty());
}

bool TInfoPanel::ShowObjectInfo(int entry, int left) {
    const PlottedObject& o = scene_.plotted.PlottedObjects[std::size_t(entry)];
    // The constellation list has one line per constellation; the second part of
    // Serpens is Serpens.
    const auto constLine = [this](int con) { return scene_.constList.Item(con == kSerpensCauda ? kSerpens : con); };
    InfoText lines;
    std::string commonName;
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
        commonName = CommonNameInfo(o.Number, LoadMessierNames());
    }
    host_.DisableMenus();
    for (std::size_t i = 0; i < lines.size(); ++i) InfoLines[i]->SetCaption(lines[i]);
    SetCommonName(commonName);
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
