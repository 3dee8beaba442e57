#include "interact/info_panel.h"

#include <algorithm>

#include "chart/catalogue.h"

namespace ardow {

namespace {
// The panel, its frame and its button as the star chart shows them; a common
// name and tonight's sky add rows below the frame's seven.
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
    for (auto& line : SkyLines) {
        line = std::make_unique<ui::Label>(panel);
        line->Hide();
    }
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

std::optional<int> TInfoPanel::PlottedEntry(char kind, int number) const {
    for (int i = 0; i < scene_.plotted.PlottedCount; ++i)
        if (const PlottedObject& o = scene_.plotted.PlottedObjects[std::size_t(i)]; o.Kind == kind && o.Number == number)
            return i;
    return std::nullopt;
}

bool TInfoPanel::ShowPlotted(char kind, int number) {
    const auto entry = PlottedEntry(kind, number);
    return entry && ShowAwayFrom(*entry, scene_.plotted.PlottedObjects[std::size_t(*entry)].X);
}

bool TInfoPanel::ShowAwayFrom(int entry, int x) {
    if (!ShowObjectInfo(entry, LeftAwayFrom(x))) return false;
    scene_.mode.InfoShown = true;
    return true;
}

int TInfoPanel::LeftAwayFrom(int chartX) const {
    // The panel goes to the half away from the object.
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
        return EntryFacts{NamedStarInfo(star, constLine(star.Con)), "",
                          {double(star.RA.get()), double(star.Dec.get())}};
    }
    const auto objects = LoadCatalogue<MessierRecord>(kMessierFile, kMessierCount);
    if (o.Number < 1 || std::size_t(o.Number) > objects.size()) return std::nullopt;
    const MessierRecord& object = objects[std::size_t(o.Number - 1)];
    return EntryFacts{MessierInfo(o.Number, object, constLine(object.Con)),
                      CommonNameInfo(o.Number, LoadMessierNames()),
                      {double(object.RA.get()), double(object.Dec.get())}};
}

bool TInfoPanel::ShowObjectInfo(int entry, int left) {
    const auto facts = FactsOf(entry);
    if (!facts) return false;
    ShowLines(facts->lines, facts->commonName, {}, left);
    return true;
}

void TInfoPanel::ShowLines(const InfoText& lines, const std::string& commonName,
                           const std::vector<std::string>& skyLines, int left) {
    host_.DisableMenus();
    for (std::size_t i = 0; i < lines.size(); ++i) InfoLines[i]->SetCaption(lines[i]);
    // The Part's panel, and a line more for each line there is to show.
    int row = int(InfoLines.size());
    CommonNameLine->SetCaption(commonName);
    CommonNameLine->SetVisible(!commonName.empty());
    if (!commonName.empty()) ++row;
    for (std::size_t i = 0; i < SkyLines.size(); ++i) {
        const bool shown = i < skyLines.size();
        SkyLines[i]->SetCaption(shown ? skyLines[i] : "");
        SkyLines[i]->SetVisible(shown);
        if (shown) SkyLines[i]->SetBounds(12, 12 + kLineStep * row++, 224, 15);
    }
    const int extra = (row - int(InfoLines.size())) * kLineStep;
    Bevel8->SetHeight(kBevelHeight + extra);
    ObjInfoButton->SetTop(kButtonTop + extra);
    ObjInfoPanel->SetBounds(left, 10, ObjInfoPanel->Width(), kPanelHeight + extra);
    ObjInfoPanel->Show();
}

void TInfoPanel::ObjInfoButtonClick() {
    ObjInfoPanel->Hide();
    scene_.mode.InfoShown = false;
    if (!host_.NavigationPadOpen()) host_.EnableMenus();  // the pad keeps its lock
}

}  // namespace ardow
