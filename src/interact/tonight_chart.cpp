// Tonight's sky in the chart image: the place and time it is worked out for,
// its keys, identification on it, and the What's Up list.
#include "interact/tonight_chart.h"

#include <cmath>

#include "chart/catalogue.h"
#include "settings/sky_setting.h"
#include "sky/zones.h"
#include "ui/dialogs.h"
#include "ui/panel_parts.h"

namespace ardow {

namespace {

constexpr const char* kCaption = "Tonight's Sky";

void Tell(const std::string& text) { ui::Dialogs().MessageBox(text, kCaption, ui::Buttons::Ok, ui::Icon::Warning); }

}  // namespace

TTonightChart::TTonightChart(ChartHost& host, const ChartScene& scene, TInfoPanel& info, const KeyedSettings& keyed)
    : host_(host), scene_(scene), info_(info), keyed_(keyed) {
    view_.CurrentConst = kNoConstellation;
    WhatsUpGroup = ui::MakeGroup(scene_.window, "What's Up", 8, 5, 321, 413);
    WhatsUpList = std::make_unique<ui::ListBox>(*WhatsUpGroup);
    WhatsUpList->SetBounds(8, 22, 305, 345);
    WhatsUpList->OnClick = [this](int index) { WhatsUpListClick(index); };
    WhatsUpList->OnEscape = [this] { WhatsUpCloseClick(); };
    WhatsUpCloseButton = std::make_unique<ui::Button>(*WhatsUpGroup, "Close", ui::Glyph::Cancel);
    WhatsUpCloseButton->SetBounds(118, 374, 85, 29);
    WhatsUpCloseButton->SetCancel(true);
    WhatsUpCloseButton->OnClick = [this] { WhatsUpCloseClick(); };
}

bool TTonightChart::TakeSetting() {
    std::vector<std::string> problems;
    const SkySetting setting = SkySettingOf(keyed_, problems);
    const TonightPlace place = PlaceShown(setting, "choose your place in File > Options > Location...", problems);
    const sky::UtcInstant when = InstantShown(setting, place, problems);
    std::string told;
    for (const std::string& p : problems) told += (told.empty() ? "" : "\n") + p;
    if (!told.empty()) Tell(told);
    const auto tonight = TonightSkyAt(place, when);
    if (!tonight.Ok()) {
        Tell(sky::SkyErrorText(tonight.Error));
        return false;
    }
    sky_ = tonight.Value;
    return true;
}

bool TTonightChart::StepTo(sky::UtcInstant when) {
    const auto tonight = TonightSkyAt(sky_.Place, when);
    if (!tonight.Ok()) {
        ui::Dialogs().ShowMessage(sky::SkyErrorText(tonight.Error));
        return false;
    }
    sky_ = tonight.Value;
    return true;
}

void TTonightChart::ChartTonightClick() {
    if (!TakeSetting()) return;
    scene_.mode.StarChartShown = false;
    scene_.mode.TonightShown = true;
    facing_ = HorizonView{};
    view_.CurrentConst = kNoConstellation;
    host_.LoadOptions(4);
    Redraw();
}

void TTonightChart::SettingChanged() {
    if (scene_.mode.TonightShown && TakeSetting()) Redraw();
}

void TTonightChart::Redraw() { host_.DrawChart(); }

void TTonightChart::Draw(ui::Canvas& canvas, const OptionRecord& options, PlottedTable& plotted) {
    drawn_ = DrawTonightChart(canvas, sky_, facing_, view_, scene_.geometry, options, scene_.colors, plotted,
                              ChartExtrasFrom(keyed_));
}

void TTonightChart::KeyDown(int key) {
    if (!scene_.mode.TonightShown) return;
    if (const auto step = TimeStepOf(ui::KeyText())) {
        const auto next = Stepped(sky_.Sky.Frame.When(), *step, sky_.Place.Zone);
        if (!next.Ok()) {
            ui::Dialogs().ShowMessage(sky::SkyErrorText(next.Error));
            return;
        }
        if (StepTo(next.Value)) Redraw();
        return;
    }
    if (key == 'N') {
        if (StepTo(sky::UtcNow())) Redraw();
        return;
    }
    if (!StepFacing(facing_, key)) return;
    if (facing_.IsZenithView()) view_.CurrentConst = kNoConstellation;
    Redraw();
}

void TTonightChart::IdentifyObject(int x, int y) {
    if (host_.OtherPanelOpen()) return;
    const Pixel c = ChartPixel(scene_.chart, x, y);
    std::optional<InfoText> lines;
    std::string commonName;
    sky::Target target;
    sky::Horizontal seen;
    // A star or Messier object as on the star chart, else the disk of a body
    // (the one drawn last, on top, first).
    const auto pixel = FindObjectPixel(scene_.chart.picture(), c.X, c.Y, ui::RedOf(scene_.colors.StarsColor.get()),
                                       ui::RedOf(scene_.colors.MObjectColor.get()));
    if (const auto entry = pixel ? FindPlottedObject(scene_.plotted, *pixel) : std::nullopt) {
        if (const auto facts = info_.FactsOf(*entry)) {
            lines = facts->lines;
            commonName = facts->commonName;
            target = facts->place;
            seen = sky_.Sky.Frame.SeeStar(facts->place).Observed;
        }
    }
    for (auto o = drawn_.rbegin(); !lines && o != drawn_.rend(); ++o) {
        const int dx = o->At.X - c.X, dy = o->At.Y - c.Y, reach = o->Radius + 2;
        if (!o->Body || dx * dx + dy * dy > reach * reach) continue;
        lines = BodyInfo(*o->Body, sky_.Sky);
        target = *o->Body;
        seen = o->Seen;
    }
    if (!lines) return;
    scene_.window.SetBusyCursor(true);
    const SkyText sky = SkyLines(target, seen, sky_);
    scene_.window.SetBusyCursor(false);
    info_.ShowLines(*lines, commonName, {sky.begin(), sky.end()}, info_.LeftAwayFrom(c.X));
    scene_.mode.InfoShown = true;
}

void TTonightChart::WhatsUpClick() {
    if (!scene_.mode.TonightShown) ChartTonightClick();
    if (!scene_.mode.TonightShown) return;
    std::vector<std::string> names;
    // The 88 constellations: every code below the second part of Serpens.
    for (int code = 0; code < kSerpensCauda; ++code) {
        std::string name = ConstellationFromLine(scene_.constList.Item(code)).Name;
        names.push_back(name.empty() ? ConstAbbrev[code] : name);
    }
    whatsUp_ = WhatsUp(sky_.Sky, ReadConstRecords(), names,
                       LoadCatalogue<MessierRecord>(kMessierFile, kMessierCount));
    WhatsUpList->Clear();
    for (const WhatsUpEntry& e : whatsUp_) WhatsUpList->AddItem(e.Text);
    WhatsUpGroup->Show();
    WhatsUpList->SetFocus();
    host_.DisableMenus();
}

void TTonightChart::WhatsUpListClick(int index) {
    WhatsUpCloseClick();
    if (index < 0 || std::size_t(index) >= whatsUp_.size()) return;
    facing_ = FacingOn(whatsUp_[std::size_t(index)].Seen);
    view_.CurrentConst = whatsUp_[std::size_t(index)].Constellation;
    Redraw();
}

void TTonightChart::WhatsUpCloseClick() {
    host_.HideAndRepaint(*WhatsUpGroup);
    host_.EnableMenus();
}

}  // namespace ardow
