#include "interact/info_panel.h"

#include <algorithm>

#include "chart/catalogue.h"

namespace ardow {

namespace {

constexpr int kLineSpacing = 24;
// The panel, its frame and its button as the star chart shows them; tonight's
// chart adds rows below the frame's seven.
constexpr int kPanelHeight = 225, kBevelHeight = 174, kButtonTop = 188;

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
        InfoLines[i]->SetBounds(12, 12 + kLineSpacing * int(i), 224, 15);
    }
    for (std::size_t i = 0; i < SkyLines.size(); ++i) {
        SkyLines[i] = std::make_unique<ui::Label>(panel);
        SkyLines[i]->SetBounds(12, 12 + kLineSpacing * int(InfoLines.size() + i), 224, 15);
        SkyLines[i]->Hide();
    }
    ObjInfoButton = std::make_unique<ui::Button>(panel, "OK", ui::Glyph::Ok);
    ObjInfoButton->SetBounds(82, kButtonTop, 85, 29);
    ObjInfoButton->SetDefault(true);
    ObjInfoButton->OnClick = [this] { ObjInfoButtonClick(); };
}

void TInfoPanel::IdentifyObject(int x, int y) {
    // A panel waiting for input keeps the chart under it out of play.
    if (host_.OtherPanelOpen()) return;
    const Pixel c = ChartPixel(x, y);
    const auto pixel = FindObjectPixel(scene_.chart.picture(), c.X, c.Y, ui::RedOf(scene_.colors.StarsColor.get()),
                                       ui::RedOf(scene_.colors.MObjectColor.get()));
    if (!pixel) return;
    const auto entry = FindPlottedObject(scene_.plotted, *pixel);
    if (!entry) return;
    if (ShowObjectInfo(*entry, LeftAwayFrom(c.X))) scene_.mode.InfoShown = true;
}

Pixel TInfoPanel::ChartPixel(int x, int y) const {
    // The chart bitmap is shown centred in Image1: the pixel under the mouse.
    const ui::Picture& chart = scene_.chart.picture();
    return {int16_t(x - scene_.chart.Left() - (scene_.chart.Width() - chart.Width()) / 2),
            int16_t(y - scene_.chart.Top() - (scene_.chart.Height() - chart.Height()) / 2)};
}

int TInfoPanel::LeftAwayFrom(int chartX) const {
    return chartX < scene_.geometry.MidX ? scene_.window.ClientWidth() - (ObjInfoPanel->Width() + 5) : 5;
}

std::optional<TInfoPanel::EntryFacts> TInfoPanel::FactsOf(int entry) const {
    const PlottedObject& o = scene_.plotted.PlottedObjects[std::size_t(entry)];
    // The constellation list has one line per constellation; the second part of
    // Serpens is Serpens.
    const auto constLine = [this](int con) { return scene_.constList.Item(con == kSerpensCauda ? kSerpens : con); };
    if (o.Kind == 'S') {
        const auto stars = LoadCatalogue<NamedStarRecord>(kStarNameFile, kNamedStarCount);
        if (o.Number < 1 || std::size_t(o.Number) > stars.size()) return std::nullopt;
        const NamedStarRecord& star = stars[std::size_t(o.Number - 1)];
        return EntryFacts{NamedStarInfo(star, constLine(star.Con)), {double(star.RA.get()), double(star.Dec.get())}};
    }
    const auto objects = LoadCatalogue<MessierRecord>(kMessierFile, kMessierCount);
    if (o.Number < 1 || std::size_t(o.Number) > objects.size()) return std::nullopt;
    const MessierRecord& object = objects[std::size_t(o.Number - 1)];
    return EntryFacts{MessierInfo(o.Number, object, constLine(object.Con)),
                      {double(object.RA.get()), double(object.Dec.get())}};
}

bool TInfoPanel::ShowObjectInfo(int entry, int left) {
    const auto facts = FactsOf(entry);
    if (!facts) return false;
    ShowLines(facts->lines, {}, left);
    return true;
}

void TInfoPanel::ShowLines(const InfoText& lines, const std::vector<std::string>& skyLines, int left) {
    host_.DisableMenus();
    for (std::size_t i = 0; i < lines.size(); ++i) InfoLines[i]->SetCaption(lines[i]);
    const int rows = int(std::min(skyLines.size(), SkyLines.size()));
    for (std::size_t i = 0; i < SkyLines.size(); ++i) {
        SkyLines[i]->SetCaption(i < skyLines.size() ? skyLines[i] : "");
        SkyLines[i]->SetVisible(int(i) < rows);
    }
    const int grown = rows * kLineSpacing;
    Bevel8->SetHeight(kBevelHeight + grown);
    ObjInfoButton->SetTop(kButtonTop + grown);
    ObjInfoPanel->SetBounds(left, 10, ObjInfoPanel->Width(), kPanelHeight + grown);
    ObjInfoPanel->Show();
}

void TInfoPanel::ObjInfoButtonClick() {
    ObjInfoPanel->Hide();
    scene_.mode.InfoShown = false;
    if (!host_.NavigationPadOpen()) host_.EnableMenus();  // the pad keeps its lock
}

}  // namespace ardow
